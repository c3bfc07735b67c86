#include "docs/page_archive.h"

#include <algorithm>
#include <vector>

#include "docs/kept_while_unchanged.h"
#include "docs/page_choice.h"
#include "docs/zip_archive_cache.h"
#include "base/text_rules.h"
#include "classlib/formats/zip_archive.h"
#include "platform/utf8_path.h"

namespace qv {
namespace {

// The largest page read out of an archive: far beyond any page javadoc writes.
constexpr std::size_t kMaxArchivedPageBytes = 64u << 20;

// The files that mark the root of a javadoc tree, of one generation or another.
constexpr std::string_view kRootMarks[] = {"element-list", "package-list", "index.html", "allclasses-frame.html",
                                           "packages.html"};

}  // namespace

PageArchive::~PageArchive() = default;

std::shared_ptr<PageArchive> PageArchive::open(const std::string& path, std::string* why)
{
    std::shared_ptr<PageArchive> pages(new PageArchive);
    pages->path_ = path;
    std::error_code error;
    if (!std::filesystem::is_regular_file(pathFromUtf8(path), error))
        return nullptr;
    pages->archive_ = cachedZipArchive(path, why);
    if (!pages->archive_)
        return nullptr;
    // The tree's root: the shallowest folder with a mark of a javadoc root.
    std::vector<std::string> htmlNames;
    std::optional<std::string> prefix;
    pages->archive_->forEachName([&](std::string_view name) {
        const bool html = name.ends_with(".html");
        if (html)
            htmlNames.emplace_back(name);
        else if (!name.ends_with("-list"))
            return;  // no mark of a root: element-list, package-list and pages
        const std::size_t slash = name.rfind('/');
        const std::string_view file = name.substr(slash == std::string_view::npos ? 0 : slash + 1);
        if (std::find(std::begin(kRootMarks), std::end(kRootMarks), file) == std::end(kRootMarks))
            return;
        const std::string folder(name.substr(0, name.size() - file.size()));
        if (!prefix || folder.size() < prefix->size())
            prefix = folder;
    });
    if (htmlNames.empty()) {
        if (why)
            *why = path + ": holds no HTML pages";
        return nullptr;
    }
    pages->prefix_ = prefix.value_or("");
    for (std::string& name : htmlNames) {
        if (!name.starts_with(pages->prefix_))
            continue;
        const std::string below = name.substr(pages->prefix_.size());
        // A module folder's name has a dot in it (java.base); a package's first part has none.
        if (const std::size_t slash = below.find('/');
            slash != std::string::npos && below.substr(0, slash).find('.') != std::string::npos)
            pages->inModules_.emplace(below.substr(slash + 1), name);
        pages->pages_.emplace(below, std::move(name));
    }
    return pages;
}

std::string PageArchive::pageOf(std::string_view className) const
{
    if (!isPageClassName(className))
        return {};
    const auto find = [&](const std::string& below, bool modules) -> std::string {
        if (const auto it = pages_.find(below); it != pages_.end())
            return it->second;
        if (const auto it = inModules_.find(below); modules && it != inModules_.end())
            return it->second;
        return {};
    };
    // As spelled: flat, then nested.
    if (std::string page = find(std::string(className) + ".html", false); !page.empty())
        return page;
    if (std::string page = find(replaced(className, '.', '/') + ".html", false); !page.empty())
        return page;
    // Later javadoc: package folders, a nested class's page named Outer.Inner.html, module
    // folders; the longest package first.
    const std::string name = replaced(className, '$', '.');
    for (std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0; dot = name.rfind('.', dot - 1))
        if (std::string page = find(replaced(name.substr(0, dot), '.', '/') + "/" + name.substr(dot + 1) + ".html", true);
            !page.empty())
            return page;
    return {};
}

std::optional<PageReader> PageArchive::openPage(const std::string& entry, std::string* why) const
{
    try {
        const auto index = archive_->find(entry);
        if (!index)
            return std::nullopt;
        std::vector<std::uint8_t> bytes;
        archive_->read(*index, bytes);
        if (bytes.size() > kMaxArchivedPageBytes) {
            if (why)
                *why = path_ + ": " + entry + ": larger than a page can be";
            return std::nullopt;
        }
        return PageReader::fromBytes(bytes);
    } catch (const std::exception& e) {
        if (why)
            *why = path_ + ": " + entry + ": " + e.what();
        return std::nullopt;
    }
}

std::shared_ptr<PageArchive> cachedPageArchive(const std::string& path, std::string* why)
{
    return keptWhileUnchanged<PageArchive>(
        path, [](const std::string& p, std::string* w) { return PageArchive::open(p, w); }, why);
}

}  // namespace qv
