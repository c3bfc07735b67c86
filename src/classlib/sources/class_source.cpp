// Opening a class path element by its kind, and the sources that stand in for an element
// that is skipped or cannot be opened.

#include "classlib/sources/store_readers.h"

namespace qv {
namespace {

// Stands in for an element that is skipped: read always finds nothing, forEachClass visits
// nothing, and describe gives the same `where` for any class. It keeps ClassStore's defaults, so
// it owns no package, exports all and seals none.
class EmptyStore : public ClassStore {
public:
    explicit EmptyStore(std::string where) : where_(std::move(where)) {}
    bool read(std::string_view, ClassBytes&) override { return false; }
    void forEachClass(const std::function<void(std::string_view)>&) override {}
    std::string describe(std::string_view) const override { return where_; }

private:
    std::string where_;
};

// Stands in for a library that could not be opened, so the failure is thrown when a class is read
// or listed rather than when the store is made. describe still answers, with the message itself.
class FailingStore : public ClassStore {
public:
    explicit FailingStore(std::string message) : message_(std::move(message)) {}
    bool read(std::string_view, ClassBytes&) override { throw ClassLibraryError(message_); }
    void forEachClass(const std::function<void(std::string_view)>&) override { throw ClassLibraryError(message_); }
    std::string describe(std::string_view) const override { return message_; }

private:
    std::string message_;
};

}  // namespace

std::unique_ptr<ClassStore> openClassStore(const std::filesystem::path& path, SourceKind kind, int releaseVersion)
{
    switch (kind) {
    case SourceKind::RuntimeImage:
        return sources::openImageStore(path);
    case SourceKind::Jmod:
        // A jmod's classes sit under "classes/" in the archive, and it is opened with release 0,
        // so no versioned entries are served from it.
        return sources::openArchiveStore(path, "classes/", 0);
    case SourceKind::Zip:
        return sources::openArchiveStore(path, "", releaseVersion);
    case SourceKind::Directory:
        return sources::openDirectoryStore(path);
    }
    // Only a value outside the four enumerators reaches here; the caller then gets a null store.
    return nullptr;
}

std::unique_ptr<ClassStore> emptyClassStore(std::string where)
{
    return std::make_unique<EmptyStore>(std::move(where));
}

std::unique_ptr<ClassStore> failingClassStore(std::string message)
{
    return std::make_unique<FailingStore>(std::move(message));
}

}  // namespace qv
