#pragma once
// A member's documentation entry, cut out of its class's HTML page under the
// documentation root and turned into indented plain text.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The class whose page is read: the label of the selected group (the choice's item,
// trimmed) when a group other than the first is selected, else the class-name field's
// text exactly as typed.
std::string pageClassName(int selectedIndex, std::string_view selectedItem, std::string_view classNameField);

// The documentation entry of a member from the page of `className` under `root`: its
// signature, description, parameters, result and exceptions, up to its "See Also" list.
// `member` is the name the member list gives (a method's name, a constructor's class name,
// "Outer$name" in a nested class). `entry` is the member's list entry
// ("int indexOf(String,int)"): the overload whose parameter types are the entry's is
// shown. Without an entry, the first overload whose signature has `count` commas after its
// "(" (at most 6) is shown. "" when the page cannot be read or does not document the
// member. The page is read from its start on every call, only up to the end of the entry,
// and closed before returning.
// When there is no page to open under the root, `root` may be an archive of pages (a
// -javadoc.jar, a zip of a javadoc tree) that holds the class's page, or hold sources (a
// folder, src.zip, a -sources.jar) that declare the class: the member's doc comment is then
// read from its source. Failing that, what came with the class's library is looked at the
// same way: `librarySources` gives it (src.zip, -sources.jar, -javadoc.jar), asked for only
// then. `why` then says what was looked at when nothing was found.
// `origin`, when given, gets where the text was read.
using LibrarySources = std::function<std::vector<std::string>()>;
struct DocOrigin {
    std::string kind;   // "page", "page archive" or "source"
    std::string path;   // the page; the archive; the source tree (folder, src.zip, -sources.jar)
    std::string entry;  // the page in the archive, or the source file in the tree; else empty
};
std::string extractMemberDoc(std::string_view root, std::string_view className, std::string_view member, int count,
                             std::string_view entry = {}, const LibrarySources& librarySources = {},
                             std::string* why = nullptr, DocOrigin* origin = nullptr);

// For a member that the page of `className` under `root` (or archived there) lists
// without an entry of its own, such as an override that javadoc documents only where the
// overridden method is: the entry on the page of the first supertype that has one, in the
// order javadoc looks for documentation to inherit, with a line saying where it was
// copied from ("Description copied from interface: Map"). `supertypesOf` gives a class's
// direct supertypes. nullopt when the class has no page there, or no supertype's page
// has the entry.
struct DirectSupertypes {
    std::string superclass;  // binary names; empty for java.lang.Object and interfaces
    std::vector<std::string> interfaces;
};
using SupertypesOf = std::function<std::optional<DirectSupertypes>(std::string_view className)>;
std::optional<std::string> extractInheritedMemberDoc(std::string_view root, std::string_view className,
                                                     std::string_view member, int count, std::string_view entry,
                                                     const SupertypesOf& supertypesOf, DocOrigin* origin = nullptr);

// The same, from the page at `pagePath`.
std::string extractMemberDocFromPage(std::string_view pagePath, std::string_view member, int count,
                                     std::string_view entry = {});

}  // namespace qv
