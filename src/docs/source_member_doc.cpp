#include "docs/source_member_doc.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "docs/declaration.h"
#include "docs/entry_text.h"
#include "docs/source_loader.h"
#include "javasource/doc_comment.h"

namespace qv {
namespace {

// How far up a hierarchy documentation is followed: far beyond any real one, and a bound
// on a loop that broken sources may make.
constexpr int kMaxSupertypeDepth = 64;

std::optional<Declaration> declarationOf(const SourceMember& member, const SourceType& type)
{
    PageSignature signature = readPageSignature(member.signature);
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

// The method of `type` that `target` overrides or implements: same name, same parameters.
const SourceMember* overriddenIn(const SourceType& type, const Declaration& target)
{
    for (const SourceMember& member : type.members) {
        if (member.name != target.name || member.constructor)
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
};

// Calls `visit` for the methods `target` overrides, in the order javadoc looks for
// documentation to inherit: the superclass's (and what it inherits) first, then each
// interface's in the order they are declared; each supertype once. `visit` returns true
// to stop.
class Ancestors {
public:
    Ancestors(SourceLoader& loader, const Declaration& target) : loader_(loader), target_(target) {}

    void walk(const LoadedType& type, const std::function<bool(const Ancestor&)>& visit)
    {
        stopped_ = false;
        seen_.clear();
        walkFrom(type, visit, 0, true);
    }

private:
    void walkFrom(const LoadedType& type, const std::function<bool(const Ancestor&)>& visit, int depth,
                  bool superclassesOnly)
    {
        if (stopped_ || depth >= kMaxSupertypeDepth)
            return;
        std::vector<std::pair<std::string, bool>> supertypes;
        const bool isObject = type.name == "java.lang.Object";
        const bool isClass = type.type.kind != SourceType::Kind::Interface &&
                             type.type.kind != SourceType::Kind::Annotation;
        if (!type.type.superclass.empty())
            supertypes.emplace_back(type.type.superclass, true);
        else if (isClass && !isObject)
            supertypes.emplace_back("java.lang.Object", true);
        for (const std::string& written : type.type.interfaces)
            supertypes.emplace_back(written, false);
        for (const auto& [written, isSuperclass] : supertypes) {
            const LoadedType* super = loader_.resolve(type, written);
            if (!super || !seen_.insert(super->name).second)
                continue;
            const bool viaSuperclass = superclassesOnly && isSuperclass;
            if (const SourceMember* member = overriddenIn(super->type, target_))
                if (visit({super, member, written, viaSuperclass})) {
                    stopped_ = true;
                    return;
                }
            walkFrom(*super, visit, depth + 1, viaSuperclass);
            if (stopped_)
                return;
        }
    }

    SourceLoader& loader_;
    const Declaration& target_;
    std::set<std::string> seen_;
    bool stopped_ = false;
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
            const CommentParts inherited = commentParts(*ancestor.member, ancestor.owner->type);
            if (auto text = get(ancestor, inherited)) {
                found.emplace(std::move(*text), ancestor);
                return true;
            }
            return false;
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

    // Parameters by their place in the list: the overridden method may name them otherwise.
    std::vector<std::pair<std::string, std::string>> parameters;
    for (std::size_t i = 0; i < member.parameterNames.size(); ++i) {
        const std::string& name = member.parameterNames[i];
        const std::string* own = textOf(parts.parameters, name);
        if (own && own->find(kInheritDoc) == std::string::npos) {
            parameters.emplace_back(name, *own);
            continue;
        }
        const auto found = first([&](const Ancestor& a, const CommentParts& p) -> std::optional<std::string> {
            if (i >= a.member->parameterNames.size())
                return std::nullopt;
            const std::string* text = textOf(p.parameters, a.member->parameterNames[i]);
            return text ? std::optional<std::string>(*text) : std::nullopt;
        });
        if (own)
            parameters.emplace_back(name, withInherited(*own, found ? found->first : ""));
        else if (found)
            parameters.emplace_back(name, found->first);
    }
    // Tags for no parameter of the method are kept after the others.
    for (const auto& item : parts.parameters)
        if (std::find(member.parameterNames.begin(), member.parameterNames.end(), item.first) ==
            member.parameterNames.end())
            parameters.push_back(item);
    parts.parameters = std::move(parameters);

    if (member.returnsValue && (!parts.returns || parts.returns->find(kInheritDoc) != std::string::npos)) {
        const auto found = first([](const Ancestor&, const CommentParts& p) { return p.returns; });
        if (parts.returns)
            parts.returns = withInherited(std::move(*parts.returns), found ? found->first : "");
        else if (found)
            parts.returns = found->first;
    }

    for (const std::string& thrown : member.thrown) {
        std::string* own = nullptr;
        for (auto& [name, text] : parts.throws)
            if (simpleName(name) == thrown)
                own = &text;
        if (own && own->find(kInheritDoc) == std::string::npos)
            continue;
        const auto found = first([&](const Ancestor&, const CommentParts& p) -> std::optional<std::string> {
            for (const auto& [name, text] : p.throws)
                if (simpleName(name) == thrown)
                    return text;
            return std::nullopt;
        });
        if (own)
            *own = withInherited(std::move(*own), found ? found->first : "");
        else if (found)
            parts.throws.emplace_back(thrown, found->first);
    }

    // What the page says the method specifies and overrides.
    ancestors.walk(owner, [&](const Ancestor& ancestor) {
        const std::string where = member.name + (isInterface(ancestor.owner->type) ? " in interface " : " in class ") +
                                  withoutPackages(ancestor.written);
        if (isInterface(ancestor.owner->type))
            notes.specifiedBy.push_back(where);
        else if (ancestor.viaSuperclass && notes.overrides.empty() && ancestor.owner->type.isPublic)
            notes.overrides = where;
        return false;
    });
}

std::string entryText(SourceLoader& loader, const LoadedType& owner, const SourceMember& member,
                      const Declaration& target)
{
    CommentParts parts = commentParts(member, owner.type);
    EntryNotes notes;
    if (!member.constructor && member.implicit == SourceMember::Implicit::None)
        inheritDocumentation(loader, owner, member, target, parts, notes);
    EntryText text;
    for (const std::string& line : entryHtmlLines(member, parts, owner.type, notes))
        text.add(line);
    return text.take();
}

}  // namespace

std::string extractMemberDocFromSources(std::span<const std::string> trees, std::string_view className,
                                        std::string_view member, int count, std::string_view entry, std::string* why)
{
    const std::string_view name = simpleMemberName(member);
    std::optional<Declaration> wantedEntry;
    if (!entry.empty())
        wantedEntry = parseListEntry(entry);
    if (name.empty())
        return {};
    SourceLoader loader(std::vector<std::string>(trees.begin(), trees.end()));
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
