#pragma once
// Class path elements and the JDK's own class library: where a JDK home keeps its
// classes, which home is the default, and how a list of paths is read. Paths are taken and
// given in UTF-8; a list's separator is the platform's (':', or ';' on Windows, as for java).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/sources/class_source.h"

namespace qv {

struct ClassPathElement {
    std::filesystem::path path;
    SourceKind kind = SourceKind::Directory;
    bool isJdkLibrary = false;  // the JDK's own classes: an image, rt.jar, classes.zip, java.base.jmod
    std::string error;          // set when the element cannot be used; every look-up reports it
};

// The class library of a JDK or JRE home: lib/modules; else the jars of jre/lib or lib
// (rt.jar first, the others by name); else lib/classes.zip. Empty when there is none.
std::vector<ClassPathElement> jdkLibraryOf(const std::filesystem::path& home);

// The environment the default library is chosen from (the process's own by default).
struct JavaEnvironment {
    std::optional<std::string> javaHome;  // JAVA_HOME
    std::optional<std::string> path;      // PATH
    std::optional<std::string> programFiles;  // ProgramFiles, set on Windows
    static JavaEnvironment current();
};

// The items of a list of paths, split at the platform's separator. Empty items are left
// out, or kept (a class path's empty item is the current folder); an empty list has none.
enum class EmptyItems { Drop, Keep };
std::vector<std::string> splitPathList(std::string_view list, EmptyItems empty = EmptyItems::Drop);

// The home of the JDK this machine uses: JAVA_HOME if set; else the `java` (java.exe) on
// PATH with its links resolved (its home is the parent of its bin directory); else, where
// ProgramFiles is set, the newest JDK under its Java, Eclipse Adoptium and Microsoft
// folders; else /usr/lib/jvm/default-java. `how` tells which rule chose it.
std::filesystem::path defaultJavaHome(const JavaEnvironment& environment, std::string* how = nullptr);

// The Java sources a JDK home keeps, those of them that are there: lib/src.zip (JDK 9 and
// later), src.zip (JDK 8 and earlier). UTF-8 paths.
std::vector<std::string> jdkSourceArchives(const std::filesystem::path& home);

// The default library's elements; a single element with `error` set when none is found.
std::vector<ClassPathElement> defaultLibrary(const JavaEnvironment& environment);

// The newest JDK or JRE home (one with a class library) right inside any of `folders`, by
// the version numbers of its folder's name.
std::optional<std::filesystem::path> newestJdkUnder(const std::vector<std::filesystem::path>& folders);

// The elements of a list of JDK homes, images, jmods, jars, zips and directories, read
// as the java launcher reads a class path: an empty item is the current folder, and
// DIR/* stands for every .jar and .JAR in DIR. An rt.jar or classes.zip is the JDK's
// own library only when it holds java.lang.Object. When no element holds the JDK's own
// classes, the default library goes in front, as the JVM puts its own classes first.
std::vector<ClassPathElement> parseClassPath(std::string_view list, const JavaEnvironment& environment);

// Whether the file holds a zip archive, as the JVM's zip reader finds one: an end record
// at its end that fits the file, whatever stands in front of the zip (a launch script).
bool holdsZipArchive(const std::filesystem::path& file);

}  // namespace qv
