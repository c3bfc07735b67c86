#pragma once
// What a process gets from its platform: its arguments and environment as UTF-8, the
// form of its standard streams, and the conventions of lists of paths and of programs.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

#ifdef _WIN32
inline constexpr char kPathListSeparator = ';';
inline constexpr std::string_view kExecutableSuffix = ".exe";
#else
inline constexpr char kPathListSeparator = ':';
inline constexpr std::string_view kExecutableSuffix = "";
#endif

// The value of an environment variable in UTF-8; empty when it is not set.
std::optional<std::string> environmentVariable(const char* name);

// The program's arguments after its name, in UTF-8 (on Windows from the wide command
// line, since `argv` there is in the ANSI code page).
std::vector<std::string> programArguments(int argc, char** argv);

// Standard output and error pass bytes unchanged: LF stays LF on every platform, so the
// output is the same everywhere; a Windows console is told to show UTF-8.
void useByteExactStandardStreams();

// Whether `file` is a regular file that may be run (on Windows, every regular file).
bool isExecutableFile(const std::filesystem::path& file);

}  // namespace qv
