#include "config/config_file.h"

#include <cstdint>
#include <ostream>
#include <system_error>

#include "platform/file_replace.h"
#include "platform/read_only_file.h"

namespace qv {
namespace {

// A root longer than this is no directory path; reading stops there so that a strange
// file cannot make start-up read gigabytes.
constexpr std::size_t kMaxLineBytes = 1 << 20;

// Writing through a symbolic link replaces the file it points to, not the link.
std::filesystem::path replacementTarget(const std::filesystem::path& file)
{
    std::error_code ec;
    if (std::filesystem::is_symlink(file, ec)) {
        auto target = std::filesystem::weakly_canonical(file, ec);
        if (!ec)
            return target;
    }
    return file;
}

}  // namespace

ConfigReadResult readConfigFile(const std::filesystem::path& file)
{
    ConfigReadResult result;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // A path that cannot even be examined is there but unreadable.
        result.status = ec ? ConfigStatus::Unreadable : ConfigStatus::Missing;
        return result;
    }
    result.status = ConfigStatus::Unreadable;
    // Only a regular file can be read: a directory fails at opening, and so does a named
    // pipe, which could otherwise hold up start-up for good.
    std::error_code openError;
    auto opened = ReadOnlyFile::open(file, openError);
    if (!opened)
        return result;
    result.opened = true;

    std::string line;
    bool sawAnything = false;
    std::uint8_t buffer[4096];
    for (;;) {
        const std::ptrdiff_t n = opened->read(buffer);
        if (n < 0)
            return result;
        if (n == 0)
            break;
        sawAnything = true;
        const std::string_view chunk(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
        const std::size_t end = chunk.find_first_of("\r\n");
        line.append(chunk.substr(0, end));
        if (line.size() > kMaxLineBytes)
            return result;
        if (end != std::string_view::npos)
            break;
    }
    if (!sawAnything)
        return result;  // a file without a single line
    result.status = ConfigStatus::Read;
    result.root = std::move(line);
    return result;
}

bool writeConfigFile(const std::filesystem::path& file, std::string_view root)
{
    return replaceFileContent(replacementTarget(file), root);
}

void loadConfig(std::string& docpath, std::ostream& out, std::ostream& err, const std::filesystem::path& file)
{
    const ConfigReadResult read = readConfigFile(file);
    switch (read.status) {
    case ConfigStatus::Missing:
        return;
    case ConfigStatus::Read:
        docpath = read.root;
        out << "Doc Path :  " << docpath << '\n' << std::flush;
        return;
    case ConfigStatus::Unreadable:
        if (read.opened)
            docpath.clear();
        err << "Unable to read config file\n\n" << '\n' << std::flush;
        return;
    }
}

void saveConfig(std::string_view docpath, const std::filesystem::path& file)
{
    writeConfigFile(file, docpath);
}

}  // namespace qv
