#pragma once
// What the class source readers share: the class files' suffix, and errors that name
// where they happened.

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "classlib/reflection/class_reflection.h"
#include "classlib/sources/class_source.h"

namespace qv::sources {

inline constexpr std::string_view kClassSuffix = ".class";

// Throws ClassLibraryError: where, then what went wrong.
[[noreturn]] inline void failIn(const std::string& where, const std::exception& e)
{
    throw ClassLibraryError(where + ": " + e.what());
}

// A class file's entry, module-info aside.
inline bool isClassEntry(std::string_view name)
{
    return name.ends_with(kClassSuffix) && !name.ends_with("module-info.class");
}

// The readers, each in a file of its own.
std::unique_ptr<ClassStore> openImageStore(const std::filesystem::path& file);
// A jar or zip (`entryPrefix` empty), or a jmod ("classes/").
std::unique_ptr<ClassStore> openArchiveStore(const std::filesystem::path& file, std::string_view entryPrefix,
                                               int releaseVersion);
std::unique_ptr<ClassStore> openDirectoryStore(const std::filesystem::path& directory);

}  // namespace qv::sources
