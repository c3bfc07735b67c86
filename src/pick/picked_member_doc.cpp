/*
 * Finds the documentation text for a picked member, asking the class library only when the pages
 * under the root give nothing. The first extractMemberDoc call gets the library's sources through
 * a lambda, so the library is opened only if that call needs them. An empty result then tries the
 * entry of the method a matching bridge method bridges to, and after that the supertypes' pages.
 * Any exception from reflection is swallowed, leaving the text as the docs give it.
 */
#include "pick/picked_member_doc.h"

#include <optional>
#include <vector>

#include "base/text_rules.h"
#include "docs/member_doc.h"
#include "model/strip_qualifiers.h"
#include "model/member_model.h"

namespace qv {
namespace {

std::shared_ptr<const ReflectedClass> classNamed(ClassReflection& library, std::string_view name)
{
    try {
        return library.forName(name);
    } catch (const std::exception&) {
        return nullptr;  // no class, no help: the text stays as the docs give it
    }
}

// A member's entry as the member list shows it.
std::string listEntry(const std::string& signature)
{
    // Stripping comes first, so the entry matches the unqualified form the list shows.
    return memberEntry(StripQualifiers::strip(signature));
}

// The entry of the method that the bridge method `entry` of the class bridges to;
// nullopt when `entry` names no bridge.
std::optional<std::string> bridgedEntry(const ReflectedClass& cls, std::string_view entry)
{
    try {
        // The first bridge method whose entry matches once both sides are passed through
        // entryWithoutName wins.
        for (const ReflectedMember& method : cls.getMethods())
            if (!method.bridgedTo().empty() && entryWithoutName(listEntry(method.toString())) == entryWithoutName(entry))
                return listEntry(method.bridgedTo());
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

std::string pickedMemberDoc(const LibraryAccess& library, std::string_view root, std::string_view className,
                            std::string_view member, int count, std::string_view entry, std::string* why,
                            DocOrigin* origin)
{
    const auto librarySources = [&] {
        ClassReflection* open = library ? library() : nullptr;
        return open ? open->documentationSourcesFor(className) : std::vector<std::string>();
    };
    std::string text = extractMemberDoc(root, className, member, count, entry, librarySources, why, origin);
    // A non-empty text returns here without opening the library.
    ClassReflection* open = text.empty() && library ? library() : nullptr;
    if (!open)
        return text;
    // When a bridge is found, wanted becomes the bridged entry, so the supertype search below
    // looks for that method and not the bridge.
    std::string wanted(entry);
    if (const auto cls = entry.empty() ? nullptr : classNamed(*open, className))
        if (std::optional<std::string> bridged = bridgedEntry(*cls, entry)) {
            wanted = std::move(*bridged);
            text = extractMemberDoc(root, className, member, count, wanted, librarySources, why, origin);
            if (!text.empty())
                return text;
        }
    // A supertype the library cannot load yields nullopt.
    const SupertypesOf supertypesOf = [&](std::string_view name) -> std::optional<DirectSupertypes> {
        const auto cls = classNamed(*open, name);
        if (!cls)
            return std::nullopt;
        ReflectedSupertypes reflected = cls->getSupertypes();
        return DirectSupertypes{std::move(reflected.superclass), std::move(reflected.interfaces)};
    };
    if (std::optional<std::string> inherited =
            extractInheritedMemberDoc(root, className, member, count, wanted, supertypesOf, origin))
        return std::move(*inherited);
    // Every path that reaches here has found no text, so this returns an empty string.
    return text;
}

}  // namespace qv
