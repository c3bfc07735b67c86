// The classes of a folder of class files.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "classlib/sources/store_readers.h"
#include "classlib/formats/format_limits.h"
#include "platform/read_only_file.h"
#include "platform/utf8_path.h"

namespace qv::sources {
namespace {

// Maps an internal name to DIRECTORY/name.class and reads each class file whole into the caller's
// buffer; nothing is opened or checked until the first read or listing.
class DirectoryStore : public ClassStore {
public:
    explicit DirectoryStore(const std::filesystem::path& directory) : directory_(directory) {}

    bool read(std::string_view internalName, ClassBytes& out) override
    {
        const auto file = fileOf(internalName);
        std::error_code error;
        const auto status = std::filesystem::status(file, error);
        // Only an over-long path throws ClassOutOfReach, so that the other elements are still
        // searched. Any other status failure, a missing file, or a folder of that name leaves
        // is_regular_file false, and the class is simply absent here.
        if (error == std::errc::filename_too_long)
            throw ClassOutOfReach(utf8Of(directory_) + ": the path of " + std::string(internalName) +
                                  ".class in it is longer than the system allows");
        if (!std::filesystem::is_regular_file(status))
            return false;
        const auto opened = ReadOnlyFile::open(file, error);
        if (!opened)
            throw ClassLibraryError(utf8Of(file) + ": cannot read: " + error.message());
        const auto size = opened->size();
        // An unknown size is a read failure. A size above kMaxEntrySize is refused before anything
        // is allocated.
        if (!size)
            throw ClassLibraryError(utf8Of(file) + ": cannot read");
        if (*size > kMaxEntrySize)
            throw ClassLibraryError(utf8Of(file) + ": class file too large (" + std::to_string(*size) + " bytes)");
        out.buffer.resize(static_cast<std::size_t>(*size));
        if (!opened->readFullyAt(0, out.buffer))
            throw ClassLibraryError(utf8Of(file) + ": cannot read");
        // out.bytes views out.buffer, so it stays valid only while the caller leaves that buffer
        // alone.
        out.bytes = out.buffer;
        return true;
    }

    void forEachClass(const std::function<void(std::string_view)>& visit) override
    {
        // A folder whose name holds a dot is no package (.git, build.d), and one the user
        // may not read holds no class anyone can load: neither is walked.
        std::error_code error;
        // Unreadable folders are skipped by the option. Any other listing error stops the loop and
        // is thrown after it.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 directory_, std::filesystem::directory_options::skip_permission_denied, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            std::error_code typeError;
            // An entry whose type cannot be read counts as no folder. The is_regular_file check
            // below then fails for it too, so it is passed over.
            if (it->is_directory(typeError)) {
                if (genericUtf8Of(it->path().filename()).find('.') != std::string::npos)
                    it.disable_recursion_pending();
                continue;
            }
            // The path is taken in generic form, so the separators are "/":
            // "java/lang/String.class" is visited as "java/lang/String". module-info.class and
            // files without the suffix are left out by isClassEntry.
            const std::string relative = genericUtf8Of(it->path().lexically_relative(directory_));
            if (isClassEntry(relative) && it->is_regular_file(typeError))
                visit(std::string_view(relative).substr(0, relative.size() - kClassSuffix.size()));
        }
        if (error)
            throw ClassLibraryError(utf8Of(directory_) + ": cannot list: " + error.message());
    }

    std::string describe(std::string_view internalName) const override { return utf8Of(fileOf(internalName)); }

private:
    std::filesystem::path fileOf(std::string_view internalName) const
    {
        std::string relative(internalName);
        relative += kClassSuffix;
        // "a/B" becomes DIRECTORY/a/B.class, with separators made native.
        return (directory_ / pathFromUtf8(relative)).make_preferred();
    }

    std::filesystem::path directory_;
};

}  // namespace

std::unique_ptr<ClassStore> openDirectoryStore(const std::filesystem::path& directory)
{
    return std::make_unique<DirectoryStore>(directory);
}

}  // namespace qv::sources
