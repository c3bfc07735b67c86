#pragma once
// The class path's elements, by role:
// - ClassStore: where class files are stored by internal name (java/lang/String), and
//   what the store says of its packages (module exports, a jar's manifest); one reader per
//   kind of store;
// - NameIndex: a store's own index of its names (a runtime image's strings);
// - ClassSource: an element of the class path: its store, opened when first used, and
//   what the class path makes of it (the JDK's own library, the jars a manifest brings
//   along, where its documentation lies).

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

// The bytes of one class file: a view into bytes the store holds, or into `buffer`.
struct ClassBytes {
    Bytes bytes;
    std::vector<std::uint8_t> buffer;
};

// Thrown by ClassStore::read when the store cannot look for the class at all (its
// file's path is longer than the system allows). The other elements are searched on.
class ClassOutOfReach : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A store's index of its names, which answers without listing every class.
class NameIndex {
public:
    virtual ~NameIndex() = default;
    // Calls `visit` with the internal name of every class whose last part, after its last
    // "/" or "$", is `lastName`.
    virtual void forEachClassEndingIn(std::string_view lastName, const std::function<void(std::string_view)>& visit) = 0;
    // Whether a package the store holds classes of is `first` or starts with `first` + "/".
    virtual bool holdsPackageUnder(std::string_view first) = 0;
};

class ClassStore {
public:
    virtual ~ClassStore() = default;
    // Reads the class file of `internalName` into `out`; false when this store has no
    // such class. Throws ClassLibraryError naming the file and the problem.
    virtual bool read(std::string_view internalName, ClassBytes& out) = 0;
    // Calls `visit` with the internal name of every class the store holds.
    virtual void forEachClass(const std::function<void(std::string_view)>& visit) = 0;
    // Where a class of this store comes from, for messages: the file, and the entry in it.
    virtual std::string describe(std::string_view internalName) const = 0;
    // The store's own index of names, where it keeps one; the names of the others are
    // listed once.
    virtual NameIndex* nameIndex() { return nullptr; }
    // Whether a package (internal form: java/lang) is one of the store's modules'.
    virtual bool ownsPackage(std::string_view /*packagePath*/) { return false; }
    // Whether code outside the JDK may use the package's public classes: its module
    // exports it to everyone (a store without modules exports all).
    virtual bool exportsPackage(std::string_view /*packagePath*/) { return true; }
    // Whether a jar's manifest seals the package: then every class of the package must
    // come from this jar.
    virtual bool sealsPackage(std::string_view /*packagePath*/) { return false; }
    // The URLs of a jar's manifest Class-Path, as written.
    virtual std::vector<std::string> manifestClassPath() const { return {}; }
};

class ClassSource {
public:
    virtual ~ClassSource() = default;
    // The element's store, opened on first use. Throws ClassLibraryError for the JDK's own
    // library when it cannot be opened; any other element that cannot be is skipped
    // (an empty store).
    virtual ClassStore& store() = 0;
    // Where a class of this element comes from, for messages, also before it is opened.
    virtual std::string describe(std::string_view internalName) const = 0;
    // The class path elements this one brings along (a jar's manifest Class-Path), handed
    // over once, after the element was first used; they are searched right after it.
    virtual std::vector<std::unique_ptr<ClassSource>> takeFollowers() { return {}; }
    // Whether this is the JDK's own library: a class path class in a package it owns is
    // not loaded.
    virtual bool isJdkLibrary() const { return false; }
    // Where the documentation of this element's classes may be read when the
    // documentation root has none (UTF-8 paths): the JDK's src.zip for its own library, a
    // jar's -sources.jar and -javadoc.jar beside it.
    virtual std::vector<std::string> documentationSources() const { return {}; }
};

enum class SourceKind { RuntimeImage, Jmod, Zip, Directory };

// Opens the store of a class path element of the given kind. A jar whose manifest says
// Multi-Release serves its classes of META-INF/versions/N for the highest N up to
// `releaseVersion` (the Java release of the JDK searched; below 9, none). Throws
// ClassLibraryError.
std::unique_ptr<ClassStore> openClassStore(const std::filesystem::path& path, SourceKind kind, int releaseVersion = 0);

// A store that holds nothing (an element that is skipped); `where` names it.
std::unique_ptr<ClassStore> emptyClassStore(std::string where);

// A store whose every use throws ClassLibraryError with `message` (a library that could
// not be found or opened).
std::unique_ptr<ClassStore> failingClassStore(std::string message);

}  // namespace qv
