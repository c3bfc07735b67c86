#pragma once
// An HTML javadoc tree kept in an archive: a library's -javadoc.jar, or a zip of a JDK's
// docs whose tree sits at its root or under one top folder (docs/api/). Its pages are read
// out of the archive and cut like any page.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "docs/page_reader.h"

namespace qv {

class ZipArchive;

class PageArchive {
public:
    // The archive at `path` when it is a zip that holds HTML pages; else nullptr, and `why`
    // says so.
    static std::shared_ptr<PageArchive> open(const std::string& path, std::string* why = nullptr);
    ~PageArchive();

    // The entry of the class's page, in the layouts of every javadoc generation: flat
    // (java.lang.String.html), nested (java/lang/String.html), in a module folder, and a
    // nested class's page (Map.Entry.html). Empty when the archive has none.
    std::string pageOf(std::string_view className) const;

    // The page's lines. nullopt when the entry cannot be read; `why` says why.
    std::optional<PageReader> openPage(const std::string& entry, std::string* why = nullptr) const;

    const std::string& path() const { return path_; }

private:
    PageArchive() = default;

    std::string path_;
    std::shared_ptr<const ZipArchive> archive_;
    std::string prefix_;  // the tree's folder in the archive ("docs/api/"), or ""
    // Each page by its path below the tree's root, and below a module folder too.
    std::unordered_map<std::string, std::string> pages_;
    std::unordered_map<std::string, std::string> inModules_;
};

// The archive at `path`, opened once and kept while the file's size and time stay the same.
std::shared_ptr<PageArchive> cachedPageArchive(const std::string& path, std::string* why = nullptr);

}  // namespace qv
