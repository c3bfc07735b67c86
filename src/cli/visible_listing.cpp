/*
 * Checks PATTERN's length, narrows classes to a package tree and sorts them by completion
 * preference, and reports skipped class files while keeping their lines.
 */
#include "cli/visible_listing.h"

#include <algorithm>
#include <iostream>

#include "cli/cli_args.h"
#include "completion/library_completion.h"

namespace qv::cli {

std::string patternProblem(std::string_view pattern)
{
    if (pattern.size() > kMaxPatternBytes)
        return "PATTERN is " + std::to_string(pattern.size()) + " bytes long; a name is at most " +
               std::to_string(kMaxPatternBytes);
    return {};
}

std::vector<VisibleClass> inListingOrder(std::vector<VisibleClass> classes,
                                         const std::optional<std::string>& packagePrefix)
{
    if (packagePrefix) {
        std::string_view wanted = *packagePrefix;
        // A trailing dot is dropped, so "java.util." filters the same as "java.util".
        if (wanted.ends_with('.'))
            wanted.remove_suffix(1);
        // A class is kept when its package equals the prefix or continues with '.' right after it:
        // "java.util" keeps java.util.concurrent but not a package named java.utilx. An empty
        // prefix, or "." alone, keeps every class.
        std::erase_if(classes, [&](const VisibleClass& c) {
            const std::string_view package = c.named.packageName;
            return !(package.starts_with(wanted) &&
                     (package.size() == wanted.size() || wanted.empty() || package[wanted.size()] == '.'));
        });
    }
    std::sort(classes.begin(), classes.end(),
              [](const VisibleClass& a, const VisibleClass& b) { return preferredBefore(a.named, b.named); });
    return classes;
}

void SkippedClasses::operator()(const std::string& line)
{
    lines_.push_back(line);
    // Standard output is flushed first so that the skip notice appears after the listing lines
    // already written.
    std::cout.flush();
    std::cerr << "quorvane-cli: skipped " << line << '\n';
}

}  // namespace qv::cli
