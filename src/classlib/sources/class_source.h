#pragma once
// One element of a class path: something that holds class files by internal name
// (java/lang/String). Each kind of holder has its own reader behind this interface.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/formats/byte_reader.h"

namespace qv {

// The bytes of one class file: a view into bytes the source holds, or into `buffer`.
struct ClassBytes {
    Bytes bytes;
    std::vector<std::uint8_t> buffer;
};

// Thrown by ClassSource::read when the source cannot look for the class at all (its
// file's path is longer than the system allows). The other elements are searched on.
class ClassOutOfReach : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ClassSource {
public:
    virtual ~ClassSource() = default;
    // Reads the class file of `internalName` into `out`; false when this source has no
    // such class. Throws ClassLibraryError naming the file and the problem.
    virtual bool read(std::string_view internalName, ClassBytes& out) = 0;
    // Calls `visit` with the internal name of every class the source holds.
    virtual void forEachClass(const std::function<void(std::string_view)>& visit) = 0;
    // Whether the source keeps an index of its names that answers the two below without
    // listing every class (a runtime image); the names of the others are listed once.
    virtual bool indexesNames() { return false; }
    // Calls `visit` with the internal name of every class whose last part, after its last
    // "/" or "$", is `lastName`.
    virtual void forEachClassEndingIn(std::string_view /*lastName*/, const std::function<void(std::string_view)>& /*visit*/) {}
    // Whether a package the source holds classes of is `first` or starts with `first` + "/".
    virtual bool holdsPackageUnder(std::string_view /*first*/) { return false; }
    // Where a class of this source comes from, for messages: the file, and the entry in it.
    virtual std::string describe(std::string_view internalName) const = 0;
    // The class path elements this one brings along (a jar's manifest Class-Path), handed
    // over once, after the source was first used; they are searched right after it.
    virtual std::vector<std::unique_ptr<ClassSource>> takeFollowers() { return {}; }
    // Whether this is the JDK's own library, and whether it owns a package (java/lang):
    // a class path class in such a package is not loaded.
    virtual bool isJdkLibrary() const { return false; }
    virtual bool ownsPackage(std::string_view /*packagePath*/) { return false; }
    // Whether code outside the JDK may use the package's public classes: its module
    // exports it to everyone (a library without modules exports all).
    virtual bool exportsPackage(std::string_view /*packagePath*/) { return true; }
    // Whether a jar's manifest seals the package (internal form): then every class of the
    // package must come from this jar.
    virtual bool sealsPackage(std::string_view /*packagePath*/) { return false; }
    // The URLs of a jar's manifest Class-Path, as written.
    virtual std::vector<std::string> manifestClassPath() const { return {}; }
    // Where the documentation of this element's classes may be read when the
    // documentation root has none (UTF-8 paths): the JDK's src.zip for its own library, a
    // jar's -sources.jar and -javadoc.jar beside it.
    virtual std::vector<std::string> documentationSources() const { return {}; }
};

enum class SourceKind { RuntimeImage, Jmod, Zip, Directory };

// Opens a class path element of the given kind. A jar whose manifest says Multi-Release
// serves its classes of META-INF/versions/N for the highest N up to `releaseVersion`
// (the Java release of the JDK searched; below 9, none). Throws ClassLibraryError.
std::unique_ptr<ClassSource> openClassSource(const std::filesystem::path& path, SourceKind kind,
                                             int releaseVersion = 0);

// A source that holds nothing (an element that is skipped); `where` names it.
std::unique_ptr<ClassSource> emptyClassSource(std::string where);

// A source whose every use throws ClassLibraryError with `message` (a library that could
// not be found or opened).
std::unique_ptr<ClassSource> failingClassSource(std::string message);

}  // namespace qv
