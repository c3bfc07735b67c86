#pragma once
// What was read from a file (an archive's directory), kept while the file stays the same:
// its size and its time are looked at on every use, and a changed file is read again.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/utf8_path.h"

namespace qv {

struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    bool operator==(const FileStamp&) const = default;
};

inline std::optional<FileStamp> stampOf(const std::filesystem::path& path)
{
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    const auto size = std::filesystem::is_directory(path, error) ? 0 : std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    return FileStamp{size, time};
}

// The object `open(path, why)` made for the file at `path` (UTF-8), made again when the
// file changed; nullptr (and `why` set) when there is nothing there or `open` fails, which
// is kept too, so that a file that is not of the kind is looked into once. One store for
// each kind of object.
template <typename T, typename Open>
std::shared_ptr<T> keptWhileUnchanged(const std::string& path, Open open, std::string* why)
{
    struct Kept {
        FileStamp stamp;
        std::shared_ptr<T> object;
        std::string why;  // of a failed open
    };
    static std::mutex lock;
    static std::map<std::string, Kept> kept;
    const auto stamp = stampOf(pathFromUtf8(path));
    if (!stamp) {
        if (why)
            *why = path + ": no such file or folder";
        return nullptr;
    }
    const std::lock_guard guard(lock);
    auto it = kept.find(path);
    if (it == kept.end() || !(it->second.stamp == *stamp)) {
        std::string failure;
        std::shared_ptr<T> object = open(path, &failure);
        it = kept.insert_or_assign(path, Kept{*stamp, std::move(object), std::move(failure)}).first;
    }
    if (!it->second.object && why)
        *why = it->second.why;
    return it->second.object;
}

}  // namespace qv
