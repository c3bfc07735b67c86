#include "docs/source_member_doc.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "docs/declaration.h"
#include "docs/entry_text.h"
#include "docs/inheritance_order.h"
#include "docs/source_loader.h"
#include "base/text_rules.h"
#include "javasource/doc_comment.h"

namespace qv {
namespace {

// Names and what they stand for: type variables and their arguments, nested types and
// their qualified names.
using Names = std::map<std::string, std::string, std::less<>>;

// `text` with each name that `names` holds replaced, where it is not the part of a
// qualified name after a ".".
std::string withWordsReplaced(std::string_view text, const Names& names)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_' ||
                                     text[end] == '$'))
            ++end;
        if (end == i) {
            out += text[i++];
            continue;
        }
        const std::string_view word = text.substr(i, end - i);
        const auto it = names.find(word);
        const bool qualified = i > 0 && text[i - 1] == '.';
        out += it != names.end() && !qualified ? std::string_view(it->second) : word;
        i = end;
    }
    return out;
}

std::optional<Declaration> declarationOf(const SourceMember& member, const SourceType& type)
{
    PageSignature signature = readPageSignature(withoutAnnotations(member.signature));
    if (signature.status != PageSignature::Status::Whole)
        return std::nullopt;
    Declaration& declaration = signature.declaration;
    declaration.typeVariables.insert(declaration.typeVariables.end(), type.typeVariables.begin(),
                                     type.typeVariables.end());
    return std::move(declaration);
}

// The member of `type` that the list entry or the comma count names.
const SourceMember* wantedMember(const SourceType& type, std::string_view name, const std::optional<Declaration>& entry,
                                 int count)
{
    for (const SourceMember& member : type.members) {
        if (member.name != name)
            continue;
        const std::optional<Declaration> declaration = declarationOf(member, type);
        if (declaration && (entry ? documentsEntry(*declaration, *entry) : listCommaCount(*declaration) == count))
            return &member;
    }
    return nullptr;
}

// Whether code outside the package sees the method: public or protected, or of an interface.
bool isVisible(const SourceMember& member, const SourceType& type)
{
    if (type.kind == SourceType::Kind::Interface || type.kind == SourceType::Kind::Annotation)
        return true;
    const std::string_view declared = withoutAnnotations(member.signature);
    const std::string_view head = declared.substr(0, declared.find('('));
    return head.starts_with("public ") || head.starts_with("protected ") || head.find(" public ") != std::string_view::npos ||
           head.find(" protected ") != std::string_view::npos;
}

// The method of `type` that `target` overrides or implements: same name, same parameters,
// and visible to a subclass elsewhere.
const SourceMember* overriddenIn(const SourceType& type, const Declaration& target)
{
    for (const SourceMember& member : type.members) {
        if (member.name != target.name || member.constructor || !isVisible(member, type))
            continue;
        const std::optional<Declaration> declaration = declarationOf(member, type);
        if (declaration && documentsEntry(*declaration, target))
            return &member;
    }
    return nullptr;
}

// A method the picked one overrides or implements, found in a supertype.
struct Ancestor {
    const LoadedType* owner;
    const SourceMember* member;
    std::string written;  // the supertype as the subtype's declaration writes it
    bool viaSuperclass;   // reached through superclasses only
    CommentParts parts;   // of the method's own comment, read once for every search
};

// Calls `visit` for the methods `target` overrides, in the order javadoc looks for
// documentation to inherit: the superclasses', nearest first, then the interfaces' (of
// the class and of its superclasses); each supertype once. `visit` returns true to stop.
class Ancestors {
public:
    Ancestors(SourceLoader& loader, const Declaration& target) : loader_(loader), target_(target) {}

    void walk(const LoadedType& type, const std::function<bool(const Ancestor&)>& visit)
    {
        if (!collected_ || collectedFor_ != type.name) {
            found_.clear();
            collect(type);
            collected_ = true;
            collectedFor_ = type.name;
        }
        for (const Ancestor& ancestor : found_)
            if (visit(ancestor))
                return;
    }

private:
    using Bindings = Names;

    // `written` with the type variables that `bindings` give replaced ("Vector<E>" with E
    // bound to Byte is "Vector<Byte>").
    static std::string substituted(std::string_view written, const Bindings& bindings)
    {
        return withWordsReplaced(written, bindings);
    }

    // What the supertype's own type parameters stand for, from its written arguments.
    static Bindings bindingsFor(const SourceType& super, std::string_view written)
    {
        Bindings bindings;
        const std::size_t open = written.find('<');
        if (open == std::string_view::npos || written.back() != '>')
            return bindings;
        const std::vector<std::string_view> arguments = splitTopLevel(written.substr(open + 1, written.size() - open - 2));
        for (std::size_t i = 0; i < super.typeParameters.size() && i < arguments.size(); ++i)
            bindings[super.typeParameters[i]] = std::string(trim(arguments[i]));
        return bindings;
    }

    // A supertype as the walk reaches it: as the type it is reached from writes it, with
    // the type variables of those below substituted, and what its own stand for.
    struct Reached {
        const LoadedType* type;
        std::string written;
        Bindings bindings;
    };

    // Every supertype's method that the target overrides, in javadoc's order. Above a
    // class with no superclass written is Object, as above an interface.
    void collect(const LoadedType& type)
    {
        const auto reach = [this](const Reached& from, const std::string& asWritten) -> std::optional<Reached> {
            const LoadedType* super = loader_.resolve(*from.type, asWritten);
            if (!super)
                return std::nullopt;
            std::string written = substituted(asWritten, from.bindings);
            Bindings bindings = bindingsFor(super->type, written);
            return Reached{super, std::move(written), std::move(bindings)};
        };
        SupertypeGraph<Reached> graph;
        graph.superclass = [&](const Reached& from) -> std::optional<Reached> {
            if (!from.type->type.superclass.empty())
                return reach(from, from.type->type.superclass);
            if (from.type->name == "java.lang.Object")
                return std::nullopt;
            return reach(from, "java.lang.Object");
        };
        graph.interfaces = [&](const Reached& from) {
            std::vector<Reached> interfaces;
            for (const std::string& written : from.type->type.interfaces)
                if (std::optional<Reached> interface = reach(from, written))
                    interfaces.push_back(std::move(*interface));
            return interfaces;
        };
        graph.name = [](const Reached& reached) { return reached.type->name; };
        walkSupertypes(Reached{&type, {}, {}}, graph, [&](const Reached& super, bool viaSuperclass) {
            if (const SourceMember* member = overriddenIn(super.type->type, target_))
                found_.push_back(
                    {super.type, member, super.written, viaSuperclass, commentParts(*member, super.type->type)});
            return false;
        });
    }

    SourceLoader& loader_;
    const Declaration& target_;
    std::vector<Ancestor> found_;
    bool collected_ = false;
    std::string collectedFor_;
};

std::string simpleName(std::string_view name)
{
    const std::size_t last = name.find_last_of(".$");
    return std::string(last == std::string_view::npos ? name : name.substr(last + 1));
}

bool isInterface(const SourceType& type)
{
    return type.kind == SourceType::Kind::Interface || type.kind == SourceType::Kind::Annotation;
}

constexpr std::string_view kInheritDoc = "{@inheritDoc}";

// The method's own type parameters: T of "<T> T get()".
std::vector<std::string> typeParameterNames(const SourceMember& member)
{
    const PageSignature signature = readPageSignature(withoutAnnotations(member.signature));
    return signature.declaration.typeVariables;
}

// Replaces each {@inheritDoc} in `text` by `inherited`.
std::string withInherited(std::string text, std::string_view inherited)
{
    for (std::size_t at = text.find(kInheritDoc); at != std::string::npos;
         at = text.find(kInheritDoc, at + inherited.size()))
        text.replace(at, kInheritDoc.size(), inherited);
    return text;
}

const std::string* textOf(const std::vector<std::pair<std::string, std::string>>& items, std::string_view name)
{
    for (const auto& [itemName, text] : items)
        if (itemName == name)
            return &text;
    return nullptr;
}

bool isAbstract(const SourceMember& member)
{
    const std::string_view s = withoutAnnotations(member.signature);
    return s.substr(0, s.find('(')).find("abstract ") != std::string_view::npos;
}

// Whether the exception `name`, as written in `context`, is one of `thrown` (simple names)
// or a subclass of one.
bool isThrownBy(SourceLoader& loader, const LoadedType& context, std::string_view name,
                const std::vector<std::string>& thrown)
{
    const auto named = [&](std::string_view n) {
        return std::find(thrown.begin(), thrown.end(), simpleName(n)) != thrown.end();
    };
    if (named(name))
        return true;
    const LoadedType* type = loader.resolve(context, name);
    for (int depth = 0; type && depth < kMaxSupertypeDepth && !type->type.superclass.empty(); ++depth) {
        if (named(type->type.superclass))
            return true;
        type = loader.resolve(*type, type->type.superclass);
    }
    return false;
}

// The comment of the picked member completed as javadoc completes it from the methods it
// overrides: a missing description (then said where from), {@inheritDoc}, and the
// @param, @return and @throws it lacks.
void inheritDocumentation(SourceLoader& loader, const LoadedType& owner, const SourceMember& member,
                          const Declaration& target, CommentParts& parts, EntryNotes& notes)
{
    Ancestors ancestors(loader, target);
    // The first method up the hierarchy whose own comment gives `get` something.
    const auto first = [&](const std::function<std::optional<std::string>(const Ancestor&, const CommentParts&)>& get)
        -> std::optional<std::pair<std::string, Ancestor>> {
        std::optional<std::pair<std::string, Ancestor>> found;
        ancestors.walk(owner, [&](const Ancestor& ancestor) {
            auto text = get(ancestor, ancestor.parts);
            if (!text)
                return false;
            // A text that inherits in turn takes what the next method up gives.
            if (found)
                found->first = withInherited(std::move(found->first), *text);
            else
                found.emplace(std::move(*text), ancestor);
            return found->first.find(kInheritDoc) == std::string::npos;
        });
        return found;
    };
    const auto description = [](const Ancestor&, const CommentParts& p) -> std::optional<std::string> {
        if (p.description.empty())
            return std::nullopt;
        return p.description;
    };
    if (parts.description.empty()) {
        if (auto found = first(description)) {
            parts.description = std::move(found->first);
            notes.copiedFrom = std::string(isInterface(found->second.owner->type) ? "interface: " : "class: ") +
                               simpleName(found->second.owner->name);
        }
    } else if (parts.description.find(kInheritDoc) != std::string::npos) {
        const auto found = first(description);
        parts.description = withInherited(std::move(parts.description), found ? found->first : "");
    }

    // Parameters and type parameters by their place in the list: the overridden method
    // may name them otherwise. The method's own tags come in the comment's order; those
    // of parameters it leaves out follow, inherited, in the parameters' order.
    const auto inheritNamed = [&](std::vector<std::pair<std::string, std::string>>& items,
                                  const std::vector<std::string>& names,
                                  std::vector<std::pair<std::string, std::string>> CommentParts::*list,
                                  std::vector<std::string> (*namesOf)(const SourceMember&)) {
        const auto inherited = [&](std::size_t i) {
            return first([&](const Ancestor& a, const CommentParts& p) -> std::optional<std::string> {
                const std::vector<std::string> theirs = namesOf(*a.member);
                if (i >= theirs.size())
                    return std::nullopt;
                const std::string* text = textOf(p.*list, theirs[i]);
                return text ? std::optional<std::string>(*text) : std::nullopt;
            });
        };
        std::vector<std::pair<std::string, std::string>> complete;
        for (const auto& [name, text] : items) {
            const auto place = std::find(names.begin(), names.end(), name);
            if (place == names.end() || text.find(kInheritDoc) == std::string::npos) {
                complete.emplace_back(name, text);
                continue;
            }
            const auto found = inherited(static_cast<std::size_t>(place - names.begin()));
            complete.emplace_back(name, withInherited(text, found ? found->first : ""));
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (textOf(items, names[i]))
                continue;
            if (const auto found = inherited(i))
                complete.emplace_back(names[i], found->first);
        }
        items = std::move(complete);
    };
    inheritNamed(parts.parameters, member.parameterNames, &CommentParts::parameters,
                 [](const SourceMember& m) { return m.parameterNames; });
    inheritNamed(parts.typeParameters, typeParameterNames(member), &CommentParts::typeParameters, &typeParameterNames);

    if (member.returnsValue && (!parts.returns || parts.returns->find(kInheritDoc) != std::string::npos)) {
        const auto found = first([](const Ancestor&, const CommentParts& p) { return p.returns; });
        if (parts.returns)
            parts.returns = withInherited(std::move(*parts.returns), found ? found->first : "");
        else if (found)
            parts.returns = found->first;
    }

    // @throws by the exception's simple name: those that inherit, then those of the throws
    // clause that the comment leaves out.
    const auto inheritedThrows = [&](const std::string& thrown) {
        return first([&](const Ancestor&, const CommentParts& p) -> std::optional<std::string> {
            for (const auto& [name, text] : p.throws)
                if (simpleName(name) == thrown)
                    return text;
            return std::nullopt;
        });
    };
    for (auto& [name, text] : parts.throws)
        if (text.find(kInheritDoc) != std::string::npos) {
            const auto found = inheritedThrows(simpleName(name));
            text = withInherited(std::move(text), found ? found->first : "");
        }
    // The exceptions of the throws clause, and those of the overridden method's @throws
    // that are among them or subclasses of them, as javadoc inherits them.
    const auto documented = [&](std::string_view thrown) {
        return std::any_of(parts.throws.begin(), parts.throws.end(),
                           [&](const auto& item) { return simpleName(item.first) == thrown; });
    };
    std::vector<std::string> undocumented;
    for (const std::string& thrown : member.thrown)
        if (!documented(thrown))
            undocumented.push_back(thrown);
    if (!undocumented.empty()) {
        ancestors.walk(owner, [&](const Ancestor& ancestor) {
            bool any = false;
            for (const auto& [name, text] : ancestor.parts.throws) {
                if (documented(simpleName(name)) || text.find(kInheritDoc) != std::string::npos)
                    continue;
                if (isThrownBy(loader, *ancestor.owner, name, undocumented)) {
                    parts.throws.emplace_back(name, text);
                    any = true;
                }
            }
            return any;
        });
    }
    // The exceptions of the throws clause that no comment documents are listed by name.
    for (const std::string& thrown : member.thrown)
        if (!documented(thrown))
            parts.throws.emplace_back(thrown, "");

    // What the page says the method specifies and overrides: the interfaces' methods, by
    // the interfaces' names, and the nearest superclass's, when that class is documented
    // (public).
    bool nearestSuperclassSeen = false;
    std::vector<std::pair<std::string, std::string>> specified;  // interface name, note
    ancestors.walk(owner, [&](const Ancestor& ancestor) {
        const std::string where = member.name + (isInterface(ancestor.owner->type) ? " in interface " : " in class ") +
                                  withoutPackages(ancestor.written);
        if (isInterface(ancestor.owner->type)) {
            specified.emplace_back(simpleName(ancestor.owner->name), where);
        } else if (ancestor.viaSuperclass && !nearestSuperclassSeen) {
            nearestSuperclassSeen = true;
            // Implementing an abstract method specifies it; any other overrides.
            if (ancestor.owner->type.isPublic && isAbstract(*ancestor.member))
                notes.specifiedBy.push_back(where);
            else if (ancestor.owner->type.isPublic)
                notes.overrides = where;
        }
        return false;
    });
    // A class that names no interface of its own lists none for a method that overrides no
    // superclass's: its pages leave "Specified by" out although the interface comes
    // through the superclass (ThreadPoolExecutor.shutdown, SimpleElementVisitor6).
    if (!isInterface(owner.type) && owner.type.interfaces.empty() && !nearestSuperclassSeen)
        specified.clear();
    std::stable_sort(specified.begin(), specified.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& item : specified)
        notes.specifiedBy.push_back(std::move(item.second));
}

bool isStatic(const SourceMember& member)
{
    const std::string_view s = withoutAnnotations(member.signature);
    const std::size_t open = s.find('(');
    return s.substr(0, open).starts_with("static ") || s.substr(0, open).find(" static ") != std::string_view::npos;
}

// Nested types by their simple names, as javadoc names them: with their outer types
// ("Map.Entry"). Those of the file, those it imports by name, and those its supertypes'
// files declare (inherited into its scope).
Names nestedTypeNames(SourceLoader& loader, const LoadedType& owner)
{
    Names names;
    for (const std::string& path : nestedTypePaths(*owner.tokens))
        names.emplace(simpleName(path), path);
    for (const std::string& import : owner.header.singleImports) {
        const std::string shown = withoutPackages(import);
        if (shown.find('.') != std::string::npos)
            names.emplace(simpleName(shown), shown);
    }
    std::set<std::string> seen{owner.name};
    std::vector<const LoadedType*> pending{&owner};
    for (std::size_t i = 0; i < pending.size() && i < static_cast<std::size_t>(kMaxSupertypeDepth); ++i) {
        std::vector<std::string> supertypes = pending[i]->type.interfaces;
        if (!pending[i]->type.superclass.empty())
            supertypes.push_back(pending[i]->type.superclass);
        for (const std::string& written : supertypes) {
            const LoadedType* super = loader.resolve(*pending[i], written);
            if (!super || !seen.insert(super->name).second)
                continue;
            // The member types of the supertype itself, not all of its file's.
            const std::string prefix = withoutPackages(super->name) + ".";
            for (const std::string& path : nestedTypePaths(*super->tokens))
                if (path.starts_with(prefix) && path.find('.', prefix.size()) == std::string::npos)
                    names.emplace(simpleName(path), path);
            pending.push_back(super);
        }
    }
    return names;
}

// The names of `text` that are nested types, written with their outer types.
std::string withNestedTypesQualified(std::string_view text, const Names& names)
{
    return withWordsReplaced(text, names);
}

std::string entryText(SourceLoader& loader, const LoadedType& owner, const SourceMember& declared,
                      const Declaration& target)
{
    const auto nested = nestedTypeNames(loader, owner);
    SourceMember member = declared;
    // The member's own name stays as it is: a nested class's constructor is named Inner.
    if (const std::size_t at = member.signature.find(member.name + "("); at != std::string::npos)
        member.signature = withNestedTypesQualified(std::string_view(member.signature).substr(0, at), nested) +
                           member.name +
                           withNestedTypesQualified(std::string_view(member.signature).substr(at + member.name.size()),
                                                    nested);
    CommentParts parts = commentParts(declared, owner.type);
    EntryNotes notes;
    // Constructors and static methods override nothing.
    if (!member.constructor && !isStatic(member) && member.implicit == SourceMember::Implicit::None)
        inheritDocumentation(loader, owner, declared, target, parts, notes);
    for (auto& [name, text] : parts.throws)
        name = withNestedTypesQualified(name, nested);
    // A reference to another class's member without its parameters gets those of the
    // first member of that name there.
    const OtherMemberParameters others = [&](std::string_view ownerName,
                                             std::string_view name) -> std::optional<std::string> {
        if (const LoadedType* other = loader.resolve(owner, ownerName))
            for (const SourceMember& candidate : other->type.members)
                if (candidate.name == name)
                    return parameterTypesOf(candidate);
        return std::nullopt;
    };
    EntryText text;
    for (const std::string& line : entryHtmlLines(member, parts, owner.type, notes, others))
        text.add(line);
    return text.take();
}

}  // namespace

std::string extractMemberDocFromSources(SourceLoader& loader, std::string_view className, std::string_view member,
                                        int count, std::string_view entry, std::string* why)
{
    const std::string_view name = simpleMemberName(member);
    std::optional<Declaration> wantedEntry;
    if (!entry.empty())
        wantedEntry = parseListEntry(entry);
    if (name.empty())
        return {};
    const LoadedType* owner = loader.load(className, true);
    if (!owner) {
        if (why)
            *why = loader.whyNotFound();
        return {};
    }
    const SourceMember* declared = wantedMember(owner->type, name, wantedEntry, count);
    const LoadedType* declaredIn = owner;
    // A public method of a superclass that is not public itself is documented as the
    // class's own: look for it up the superclasses.
    for (int depth = 0; !declared && depth < kMaxSupertypeDepth && !declaredIn->type.superclass.empty(); ++depth) {
        const LoadedType* super = loader.resolve(*declaredIn, declaredIn->type.superclass);
        if (!super || super->type.isPublic)
            break;
        declaredIn = super;
        declared = wantedMember(super->type, name, wantedEntry, count);
    }
    if (!declared) {
        if (why)
            *why = "no declaration of " + std::string(member) + " with " + std::to_string(count) +
                   (count == 1 ? " comma in " : " commas in ") + owner->treePath + ": " + owner->file;
        return {};
    }
    const std::optional<Declaration> target = wantedEntry ? wantedEntry : declarationOf(*declared, declaredIn->type);
    if (!target)
        return {};
    return entryText(loader, *declaredIn, *declared, *target);
}

}  // namespace qv
