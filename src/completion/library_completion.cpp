/*
 * Orders the library's classes of a given name by package preference and picks the first as the
 * completion. The preference is a three-part key (package group, package-name length, class name),
 * so the same order serves both the sort and single comparisons.
 */
#include "completion/library_completion.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace qv {
namespace {

// The packages a Java programmer means first, in that order, then the groups after them.
constexpr std::array<std::string_view, 5> kFirstPackages = {"java.lang", "java.util", "java.io", "java.nio.file",
                                                            "java.time"};

// Groups are 0 to 4 for the listed packages, matched only exactly (java.util.concurrent is not
// java.util), then 5 for other java.* packages, 6 for javax.*, and 7 for the rest.
int preferenceGroup(std::string_view package)
{
    const auto first = std::find(kFirstPackages.begin(), kFirstPackages.end(), package);
    if (first != kFirstPackages.end())
        return static_cast<int>(first - kFirstPackages.begin());
    const int next = static_cast<int>(kFirstPackages.size());
    if (package.starts_with("java."))
        return next;
    if (package.starts_with("javax."))
        return next + 1;
    return next + 2;
}

}  // namespace

bool preferredBefore(const NamedClass& a, const NamedClass& b)
{
    const auto key = [](const NamedClass& c) {
        // For example, Context in javax.naming has the key (6, 12, ...) and Context in
        // org.omg.CORBA has (7, 13, ...), so javax.naming.Context sorts first.
        return std::make_tuple(preferenceGroup(c.packageName), c.packageName.size(), std::string_view(c.name));
    };
    return key(a) < key(b);
}

void sortByPreference(std::vector<NamedClass>& classes)
{
    std::sort(classes.begin(), classes.end(), preferredBefore);
}

std::vector<NamedClass> libraryCompletions(ClassReflection& library, std::string_view typed)
{
    std::vector<NamedClass> classes = library.classesNamed(typed);
    sortByPreference(classes);
    return classes;
}

std::optional<std::string> completeFromLibrary(ClassReflection& library, std::string_view typed)
{
    try {
        // A name that is already a class, or whose presence is not known to be absent, is left for
        // the look-up to answer as typed.
        if (classPresence(library, typed) != ClassPresence::Absent)
            return std::nullopt;
        // When there is no dot, `first` is the whole name, the size check fails, and no package
        // test is made.
        const std::string_view first = typed.substr(0, typed.find('.'));
        // For example, "java.util.Optionl" has the first part "java", a package root, so it is
        // taken as fully qualified and not completed; "Map.Entry" goes on.
        if (first.size() < typed.size() && library.isPackageRoot(first))
            return std::nullopt;
        const std::vector<NamedClass> classes = libraryCompletions(library, typed);
        if (classes.empty())
            return std::nullopt;
        return classes.front().name;
    } catch (const ClassLibraryError&) {
        return std::nullopt;
    }
}

}  // namespace qv
