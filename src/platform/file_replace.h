#pragma once
// Replacing a file's whole content so that a failure at any point leaves the old file as
// it was: the new bytes go to a temporary file beside it (created afresh, never through a
// link), are flushed to the disk, and the temporary file then takes the old one's place
// in one step.

#include <filesystem>
#include <string_view>

namespace qv {

// Replaces `file` (which need not exist) with `bytes`. Returns false on any failure,
// after removing the temporary file. A file the user may not write (on POSIX, for the
// superuser: one that grants nobody writing) is left as it is and the call fails. A file
// whose folder takes no new file is written where it stands; so is, on POSIX, what is no
// regular file (a device, a named pipe), which is never replaced. The new file keeps the
// old one's mode (on Windows its attributes), and its owner where the user may keep it.
bool replaceFileContent(const std::filesystem::path& file, std::string_view bytes);

}  // namespace qv
