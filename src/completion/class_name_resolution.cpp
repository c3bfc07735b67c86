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
        path.resize(path.size() - 5);  // ".html"
        std::replace(path.begin(), path.end(), '/', '.');
        return path;
    }
    return std::nullopt;
}

std::string swingPackageName(const std::string& completed,
                             const std::function<ClassPresence(std::string_view)>& presence)
{
    if (!contains(completed, "javax"))
        return completed;
    std::string rewritten = "com.sun.java";
    rewritten += std::string_view(completed).substr(std::min<std::size_t>(5, completed.size()));
    if (presence(rewritten) == ClassPresence::Present && presence(completed) == ClassPresence::Absent)
        return rewritten;
    return completed;
}

std::string presentOrLibraryClass(const std::string& tableName, std::string_view typed, ClassReflection& library)
{
    if (classPresence(library, tableName) != ClassPresence::Absent)
        return tableName;
    return completeFromLibrary(library, typed).value_or(tableName);
}

std::string searchedClassName(const std::string& tableName, std::string_view typed, ClassReflection& library)
{
    const auto presence = [&](std::string_view name) { return classPresence(library, name); };
    return presentOrLibraryClass(swingPackageName(tableName, presence), typed, library);
}

SearchFieldText searchFieldText(const PathsData& pages, std::string_view typed, ClassReflection& library)
{
    std::optional<std::string> completed = completeClassName(pages, typed);
    if (!completed) {
        if (auto fromLibrary = completeFromLibrary(library, typed))
            return {std::move(*fromLibrary), true};
        return {std::string(typed), false};
    }
    return {searchedClassName(*completed, typed, library), true};
}

}  // namespace qv
