/*
 * Opens each zip archive through keptWhileUnchanged, keyed by its path. Any exception thrown while
 * opening becomes a nullptr, with the exception's message written to `why` when `why` is given.
 */
#include "docs/zip_archive_cache.h"

#include "docs/kept_while_unchanged.h"
#include "classlib/formats/zip_archive.h"
#include "platform/utf8_path.h"

namespace qv {

std::shared_ptr<const ZipArchive> cachedZipArchive(const std::string& path, std::string* why)
{
    return keptWhileUnchanged<const ZipArchive>(
        path,
        [](const std::string& p, std::string* w) -> std::shared_ptr<const ZipArchive> {
            try {
                return std::make_shared<const ZipArchive>(ZipArchive::openFile(pathFromUtf8(p)));
            } catch (const std::exception& e) {
                if (w)
                    *w = e.what();
                return nullptr;
            }
        },
        why);
}

}  // namespace qv
