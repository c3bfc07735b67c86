// Arbitrary bytes as Quorvane.cfg: the reader never crashes or hangs, a root it reads is
// the file's first line, and what it saves reads back the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/config_file.h"
#include "support/scratch_file.h"

namespace {

const std::string& configPath()
{
    static const std::string path = qv::fuzz::scratchPath("Quorvane.cfg");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qv::fuzz::writeScratch(configPath(), data, size);

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const qv::ConfigReadResult read = qv::readConfigFile(configPath());
    if (read.status == qv::ConfigStatus::Read) {
        // The root is the start of the file, up to its first line end.
        if (!bytes.starts_with(read.root) || read.root.find_first_of("\r\n") != std::string::npos)
            __builtin_trap();
        // Saved and read again, it is the same root.
        if (qv::writeConfigFile(configPath(), read.root)) {
            const qv::ConfigReadResult again = qv::readConfigFile(configPath());
            if (read.root.empty() ? again.status == qv::ConfigStatus::Read && !again.root.empty()
                                  : again.status != qv::ConfigStatus::Read || again.root != read.root)
                __builtin_trap();
        }
    }
    return 0;
}
