// Opening a class path element by its kind, and the sources that stand in for an element
// that is skipped or cannot be opened.

#include "classlib/sources/source_readers.h"

namespace qv {
namespace {

class EmptySource : public ClassSource {
public:
    explicit EmptySource(std::string where) : where_(std::move(where)) {}
    bool read(std::string_view, ClassBytes&) override { return false; }
    void forEachClass(const std::function<void(std::string_view)>&) override {}
    std::string describe(std::string_view) const override { return where_; }

private:
    std::string where_;
};

class FailingSource : public ClassSource {
public:
    explicit FailingSource(std::string message) : message_(std::move(message)) {}
    bool read(std::string_view, ClassBytes&) override { throw ClassLibraryError(message_); }
    void forEachClass(const std::function<void(std::string_view)>&) override { throw ClassLibraryError(message_); }
    std::string describe(std::string_view) const override { return message_; }

private:
    std::string message_;
};

}  // namespace

std::unique_ptr<ClassSource> openClassSource(const std::filesystem::path& path, SourceKind kind, int releaseVersion)
{
    switch (kind) {
    case SourceKind::RuntimeImage:
        return sources::openImageSource(path);
    case SourceKind::Jmod:
        return sources::openArchiveSource(path, "classes/", 0);
    case SourceKind::Zip:
        return sources::openArchiveSource(path, "", releaseVersion);
    case SourceKind::Directory:
        return sources::openDirectorySource(path);
    }
    return nullptr;
}

std::unique_ptr<ClassSource> emptyClassSource(std::string where)
{
    return std::make_unique<EmptySource>(std::move(where));
}

std::unique_ptr<ClassSource> failingClassSource(std::string message)
{
    return std::make_unique<FailingSource>(std::move(message));
}

}  // namespace qv
