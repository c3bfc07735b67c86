// Arbitrary bytes as Quorvane.cfg: the reader never crashes or hangs, a root it reads is
// the file's first line, and what it saves reads back the same.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "config/config_file.h"

namespace {

const std::string& configPath()
{
    static const std::string path = [] {
        char name[] = "/tmp/quorvane-cfg-fuzz-XXXXXX";
        if (::mkdtemp(name) == nullptr)
            __builtin_trap();
        return std::string(name) + "/Quorvane.cfg";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(configPath().c_str(), "wb");
    if (!file)
        __builtin_trap();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        __builtin_trap();
    std::fclose(file);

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
