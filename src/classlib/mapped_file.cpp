/*
 * Maps a whole file read-only for MappedFile, turning a failure to open, size or map it into a
 * ClassLibraryError whose text names the file, the step that failed and the system's message.
 */
#include "classlib/mapped_file.h"

#include "classlib/ClassReflection.h"
#include "platform/utf8_path.h"

namespace qv {
namespace {

[[noreturn]] void fail(const std::filesystem::path& file, const char* what, const std::error_code& error)
{
    throw ClassLibraryError(utf8Of(file) + ": " + what + ": " + error.message());
}

MappedRegion mapWhole(const std::filesystem::path& file)
{
    std::error_code error;
    const auto opened = ReadOnlyFile::open(file, error);
    // A directory or an invalid argument is reported as "not a regular file"; any other failure to
    // open is reported as "cannot open".
    if (!opened)
        fail(file,
             error == std::errc::is_a_directory || error == std::errc::invalid_argument ? "not a regular file"
                                                                                       : "cannot open",
             error);
    const auto size = opened->size();
    // The size query gives no error code of its own, so the message carries the standard I/O error
    // code.
    if (!size)
        fail(file, "cannot read", std::make_error_code(std::errc::io_error));
    auto region = MappedRegion::map(*opened, *size, error);
    if (!region)
        fail(file, "cannot map", error);
    return std::move(*region);
}

}  // namespace

MappedFile::MappedFile(const std::filesystem::path& file) : region_(mapWhole(file)) {}

}  // namespace qv
