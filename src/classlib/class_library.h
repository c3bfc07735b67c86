#pragma once
// The class reflection facility over a real Java class library, read without a JVM: a
// class path of runtime images, jmods, jars, zips and directories of class files.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/reflection/class_reflection.h"
#include "classlib/path/class_path.h"
#include "classlib/loading/visible_classes.h"

namespace qv {

class ClassGraph;
class MemberSearch;
class SimpleNameIndex;

class ClassLibrary : public ClassReflection {
public:
    // Told, one line each, of the class path elements that are skipped.
    using Warn = std::function<void(const std::string&)>;

    // Elements are opened on first use, in order; the first that holds a class wins. A
    // jar's manifest Class-Path adds its jars right after it. An element other than the
    // JDK's library that cannot be used is skipped, with a line to `warn`.
    explicit ClassLibrary(std::vector<ClassPathElement> elements, Warn warn = {});
    ~ClassLibrary() override;

    // Binary names (java.util.Map$Entry); when the plain name is absent, its last dots are
    // turned into "$" one at a time (up to 64 of them), so that java.util.Map.Entry is
    // found too. Throws ClassLibraryError when the JDK's library lacks java.lang.Object.
    std::shared_ptr<const ReflectedClass> forName(std::string_view name) override;

    // The names of every class are collected at the first call of these two, once.
    std::vector<NamedClass> classesNamed(std::string_view name) override;
    bool isPackageRoot(std::string_view name) override;

    std::vector<std::string> documentationSourcesFor(std::string_view name) override;

    // The binary names of every class of the library, each once, sorted.
    std::vector<std::string> listClassNames();

    // Every class code outside the library may use (the rule of classesNamed), each once,
    // in no particular order, read by a glance at each class file. A class file that
    // cannot be read is told to `skipped`, a line each, and left out. Throws
    // ClassLibraryError when an element cannot be listed.
    std::vector<VisibleClass> visibleClasses(const Warn& skipped);

    // A search for the public members whose names `wanted` accepts (see MemberSearch).
    std::unique_ptr<MemberSearch> searchMembers(std::function<bool(std::string_view)> wanted, Warn skipped);

private:
    const SimpleNameIndex& simpleNames();

    std::shared_ptr<ClassGraph> graph_;  // shared with the ReflectedClass objects handed out
    std::unique_ptr<SimpleNameIndex> simpleNames_;
};

// The JDK this machine uses (see defaultJavaHome). When it has no class library, every
// look-up throws a ClassLibraryError naming where it looked.
std::shared_ptr<ClassLibrary> openDefaultClassLibrary();

// A ':'-separated list of JDK homes, images, jmods, jars, zips and directories. A list
// that holds no JDK class library (no image, rt.jar, classes.zip or java.base.jmod) gets
// the default library in front of it.
std::shared_ptr<ClassLibrary> openClassPath(std::string_view pathList, ClassLibrary::Warn warn = {});

// The library `java` searches when given no class path: the CLASSPATH environment
// variable's list (behind the JDK's library) when it is set and not empty, else the JDK's.
std::shared_ptr<ClassLibrary> openUserClassLibrary(ClassLibrary::Warn warn = {});

}  // namespace qv
