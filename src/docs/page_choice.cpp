/*
 * Finds the HTML page of a class under a documentation root. choosePagePath tries the flat and
 * then the nested spelled-out path and, for a non-empty root, goes on to laterJavadocPagePath.
 * That function splits the dotted name at each dot, longest package first, and tries the package
 * folder and then each folder ModuleDirectories gives for that package. A ModuleDirectories object
 * reads element-list, or lists the root's folders, at most once, so one search reads each at most
 * once. choosePagePath and laterJavadocPagePath both check the name with isPageClassName first.
 */
#include "docs/page_choice.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "docs/page_reader.h"
#include "base/text_rules.h"
#include "platform/utf8_path.h"

namespace qv {
namespace {

// What a UTF-8 path names, links followed; empty when nothing can be found there.
std::optional<std::filesystem::file_status> statusOf(const std::string& path)
{
    // A path with an embedded NUL cannot be passed whole to the system, so it is reported as
    // naming nothing.
    if (path.find('\0') != std::string::npos)
        return std::nullopt;
    std::error_code error;
    const auto status = std::filesystem::status(pathFromUtf8(path), error);
    // An error and a not_found status both count as nothing being there; a dangling link counts as
    // nothing, since links are followed.
    if (error || !std::filesystem::exists(status))
        return std::nullopt;
    return status;
}

bool exists(const std::string& path)
{
    return statusOf(path).has_value();
}

bool isRegularFile(const std::string& path)
{
    const auto status = statusOf(path);
    return status && std::filesystem::is_regular_file(*status);
}

std::string replaceAll(std::string_view text, char from, char to)
{
    std::string out(text);
    std::replace(out.begin(), out.end(), from, to);
    return out;
}

// The module directories that may hold a package's pages. The tree's element-list
// names the module of each package ("module:NAME" lines, each followed by its
// packages); a tree without one has every directory of the root tried.
class ModuleDirectories {
public:
    explicit ModuleDirectories(std::string_view root) : root_(root) {}

    std::vector<std::string> forPackage(std::string_view package)
    {
        loadElementList();
        if (hasElementList_) {
            const auto it = std::find_if(packages_.begin(), packages_.end(),
                                         [&](const auto& entry) { return entry.first == package; });
            if (it == packages_.end() || it->second.empty())
                return {};
            // With an element-list of "module:java.base" followed by "java.lang", the package
            // java.lang gets {"java.base"}.
            return {it->second};
        }
        loadDirectories();
        return directories_;
    }

private:
    void loadElementList()
    {
        if (elementListLoaded_)
            return;
        elementListLoaded_ = true;
        auto reader = PageReader::open(root_ + "/element-list");
        if (!reader)
            return;
        hasElementList_ = true;
        std::string module;
        std::string line;
        // Packages listed before any "module:" line keep an empty module.
        while (reader->next(line) == PageReader::Status::Line) {
            const std::string_view entry = trim(line);
            if (entry.starts_with("module:"))
                module = std::string(trim(entry.substr(7)));
            else if (!entry.empty())
                packages_.emplace_back(std::string(entry), module);
        }
    }

    void loadDirectories()
    {
        if (directoriesLoaded_)
            return;
        directoriesLoaded_ = true;
        std::error_code ec;
        // The root used unchanged with "/" after it, as the spelled-out paths use it.
        for (std::filesystem::directory_iterator it(pathFromUtf8(root_ + "/"), ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (it->is_directory(typeError))
                directories_.push_back(utf8Of(it->path().filename()));
        }
        // Sorted, so the folders are tried in the same order whatever order the listing gives.
        std::sort(directories_.begin(), directories_.end());
    }

    std::string root_;
    bool elementListLoaded_ = false;
    bool hasElementList_ = false;
    std::vector<std::pair<std::string, std::string>> packages_;  // package, module
    bool directoriesLoaded_ = false;
    std::vector<std::string> directories_;
};

}  // namespace

bool isPageClassName(std::string_view className)
{
    if (className.empty() || className.size() > kMaxPageClassNameBytes)
        return false;
    // Starting from '.' makes a leading dot fail as ".." does, and the check at the end rejects a
    // trailing one: "java..lang", ".x" and "x." all fail.
    char previous = '.';
    for (const char c : className) {
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || (c == '.' && previous == '.'))
            return false;
        previous = c;
    }
    return previous != '.';
}

std::string laterJavadocPagePath(std::string_view root, std::string_view className)
{
    if (!isPageClassName(className))
        return {};
    const std::string name = replaceAll(className, '$', '.');
    const std::string base = std::string(root) + "/";
    ModuleDirectories modules(root);
    // Split at each "." into package and page name, the longest package first.
    for (std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0; dot = name.rfind('.', dot - 1)) {
        const std::string_view package = std::string_view(name).substr(0, dot);
        const std::string page = replaceAll(package, '.', '/') + "/" + name.substr(dot + 1) + ".html";
        if (const std::string plain = base + page; isRegularFile(plain))
            return plain;
        // Called once per split, but the module list behind it is loaded only on the first call.
        for (const std::string& module : modules.forPackage(package))
            if (const std::string inModule = base + module + "/" + page; isRegularFile(inModule))
                return inModule;
    }
    return {};
}

std::vector<std::string> spelledOutPagePaths(std::string_view root, std::string_view className)
{
    const std::string base = std::string(root) + "/";
    std::vector<std::string> paths{base + std::string(className) + ".html"};
    // For a name without dots both spellings are the same path, so only one is kept.
    if (std::string nested = base + replaceAll(className, '.', '/') + ".html"; nested != paths.front())
        paths.push_back(std::move(nested));
    return paths;
}

std::string choosePagePath(std::string_view root, std::string_view className)
{
    if (!isPageClassName(className))
        return {};
    std::vector<std::string> spelled = spelledOutPagePaths(root, className);
    for (const std::string& path : spelled)
        if (exists(path))
            return path;
    // Without a root there is no documentation tree to look through: the later layouts
    // would search the file system's own root.
    if (root.empty())
        return std::move(spelled.back());
    if (std::string later = laterJavadocPagePath(root, className); !later.empty())
        return later;
    return std::move(spelled.back());
}

}  // namespace qv
