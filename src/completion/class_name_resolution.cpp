/*
 * Resolves what the Search field holds for typed text. The page table is tried first and its
 * result is then checked against the library, with the Swing package rule applied first when
 * asked; failing that, the library's own best match is used; failing that, the text as typed. A
 * single PresenceOnce per resolution shares the library's presence answers between the Swing rule
 * and the fallback check.
 */
#include "completion/class_name_resolution.h"

#include <algorithm>

#include "base/text_rules.h"
#include "completion/library_completion.h"

namespace qv {

std::optional<std::string> completeClassName(const PathsData& pages, std::string_view name)
{
    // Built by appending: "/" + string trips a false -Wrestrict of MinGW's GCC 12.
    std::string key(1, '/');
    (key += name) += '.';
    for (int i = 0; i < static_cast<int>(kPathCount); ++i) {
        std::string path = pages.getString(i);
        if (!contains(path, key))
            continue;
        // For example, "java/lang/String.html" loses ".html" and its slashes become dots, giving
        // "java.lang.String"; "java/util/Map.Entry.html" gives "java.util.Map.Entry".
        path.resize(path.size() - 5);  // ".html"
        std::replace(path.begin(), path.end(), '/', '.');
        return path;
    }
    return std::nullopt;
}

std::string swingPackageName(const std::string& completed,
                             const std::function<ClassPresence(std::string_view)>& presence)
{
    // "javax" is looked for anywhere in the name, but the rewrite always replaces the first five
    // characters.
    if (!contains(completed, "javax"))
        return completed;
    // For example, "javax.swing.JButton" becomes "com.sun.java" + ".swing.JButton", which is
    // "com.sun.java.swing.JButton".
    std::string rewritten = "com.sun.java";
    rewritten += std::string_view(completed).substr(std::min<std::size_t>(5, completed.size()));
    // The rewritten name is asked about first; the javax name is asked about only when the
    // rewritten one is present.
    if (presence(rewritten) == ClassPresence::Present && presence(completed) == ClassPresence::Absent)
        return rewritten;
    return completed;
}

ClassPresence PresenceOnce::operator()(std::string_view name)
{
    // This is a linear scan, and Absent answers are cached too, so a name is never asked about
    // twice.
    for (const auto& [asked, presence] : asked_)
        if (asked == name)
            return presence;
    const ClassPresence presence = classPresence(library_, name);
    asked_.emplace_back(std::string(name), presence);
    return presence;
}

std::string presentOrLibraryClass(const std::string& tableName, std::string_view typed, PresenceOnce& presence)
{
    // Only a definite Absent gives way to the library; any other answer keeps the table's name.
    if (presence(tableName) != ClassPresence::Absent)
        return tableName;
    // When the library has no completion either, the table's name still stands.
    return completeFromLibrary(presence.library(), typed).value_or(tableName);
}

SearchFieldText resolveSearchField(const std::optional<std::string>& tableName, std::string_view typed,
                                   ClassReflection* library, SwingRule swingRule)
{
    // Without a library nothing can be checked, so the table's name, or the typed text, is used as
    // it stands.
    if (!library) {
        if (!tableName)
            return {std::string(typed), false};
        return {*tableName, true};
    }
    if (!tableName) {
        if (auto fromLibrary = completeFromLibrary(*library, typed))
            return {std::move(*fromLibrary), true};
        return {std::string(typed), false};
    }
    // This single cache serves both steps, so when the Swing rule keeps the javax name,
    // presentOrLibraryClass reuses the answer already obtained for that name.
    PresenceOnce presence(*library);
    const std::string name = swingRule == SwingRule::Apply ? swingPackageName(*tableName, std::ref(presence)) : *tableName;
    return {presentOrLibraryClass(name, typed, presence), true};
}

SearchFieldText searchFieldText(const PathsData& pages, std::string_view typed, ClassReflection* library,
                                SwingRule swingRule)
{
    return resolveSearchField(completeClassName(pages, typed), typed, library, swingRule);
}

}  // namespace qv
