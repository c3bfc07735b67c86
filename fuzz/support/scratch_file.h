#pragma once
// A file of the fuzz run's own, rewritten with each input, for the code under test that
// reads files by name (documentation pages, Quorvane.cfg).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace qv::fuzz {

// `name` in a fresh folder made once for the whole run.
inline std::string scratchPath(const char* name)
{
    char folder[] = "/tmp/quorvane-fuzz-XXXXXX";
    if (::mkdtemp(folder) == nullptr)
        __builtin_trap();
    return std::string(folder) + "/" + name;
}

// Replaces the file's content with the input.
inline void writeScratch(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        __builtin_trap();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        __builtin_trap();
    std::fclose(file);
}

}  // namespace qv::fuzz
