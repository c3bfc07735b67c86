#pragma once
// The zip archives the documentation reads, each opened once: its directory is read and
// kept while the file stays the same, and an archive's pages and sources share it.

#include <memory>
#include <string>

namespace qv {

class ZipArchive;

// The zip archive at `path` (UTF-8); nullptr, and `why` set, when it cannot be opened.
std::shared_ptr<const ZipArchive> cachedZipArchive(const std::string& path, std::string* why = nullptr);

}  // namespace qv
