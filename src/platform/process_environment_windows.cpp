// The Windows side of the process's environment: the wide command line and environment
// turned into UTF-8, and standard streams in binary mode.

#include "platform/process_environment.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "platform/windows_text.h"

namespace qv {

std::optional<std::string> environmentVariable(const char* name)
{
    const std::wstring wideName = windows::wideFromUtf8(name);
    ::SetLastError(ERROR_SUCCESS);
    const DWORD size = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0)
        return ::GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt : std::optional<std::string>(std::string());
    std::wstring value(size, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    value.resize(length < size ? length : 0);
    return windows::utf8FromWide(value);
}

std::vector<std::string> programArguments(int, char**)
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(windows::utf8FromWide(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void useByteExactStandardStreams()
{
    // A process started without standard streams has no file numbers for them.
    for (FILE* stream : {stdout, stderr})
        if (const int number = ::_fileno(stream); number >= 0)
            ::_setmode(number, _O_BINARY);
    ::SetConsoleOutputCP(CP_UTF8);
}

bool isExecutableFile(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

}  // namespace qv
