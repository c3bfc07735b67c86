// On POSIX a path is bytes: UTF-8 passes unchanged.

#include "platform/utf8_path.h"

namespace qv {

std::filesystem::path pathFromUtf8(std::string_view text) { return std::filesystem::path(std::string(text)); }

std::string utf8Of(const std::filesystem::path& path) { return path.native(); }

std::string genericUtf8Of(const std::filesystem::path& path) { return path.generic_string(); }

}  // namespace qv
