#pragma once
// The classes of a class path, parsed on first use and kept for the life of the graph:
// a class is read from the first element that holds it, parsed, and linked to its
// superclass and interfaces, which are loaded the same way.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "classlib/reflection/class_reflection.h"
#include "classlib/loading/class_node.h"
#include "classlib/sources/class_source.h"
#include "classlib/formats/string_pool.h"

namespace qv {

// How deep a dotted name's classes are taken to nest, at most: no real class is nested
// deeper, and a name of many dots then costs time in proportion to its length.
constexpr int kMaxNestingLevels = 64;

// Real hierarchies are a few dozen levels deep at most; a deeper one is a broken or
// hostile library and would otherwise exhaust the stack or the time of every walk.
constexpr int kMaxHierarchyDepth = 1000;

class ClassGraph {
public:
    explicit ClassGraph(std::vector<std::unique_ptr<ClassSource>> sources);

    // The linked class of that internal name (java/util/Map$Entry), or nullptr when no
    // element holds it. Throws ClassLibraryError when its file or one of its supertypes
    // is broken or missing, or its supertypes form a cycle.
    const ClassNode* find(std::string_view internalName);

    // The linked class a dotted name (java.util.Map.Entry) names, as Class.forName finds it:
    // the name with its dots as "/", then with one more of its last dots as "$" each time
    // (java/util/Map$Entry), up to kMaxNestingLevels of them; nullptr when no element holds
    // any. `whyMissed`, when given, gets the first missReason() of the tries. Throws as find.
    const ClassNode* findDotted(std::string_view dottedName, std::string* whyMissed = nullptr);

    // Reads the class file of that internal name from the element a look-up takes it
    // from (the first that holds it, the JDK's library alone for the JDK's packages) into
    // `out`; that element, or nullptr when none holds it. Throws ClassLibraryError when an
    // element cannot be read.
    ClassSource* readFirstHeld(std::string_view internalName, ClassBytes& out);

    // Why the last find() found nothing, when an element could not look for the class
    // (its path too long); else empty.
    const std::string& missReason() const { return missReason_; }

    // Empty when the JDK's library holds java.lang.Object (or there is no JDK library);
    // else one line saying the library is broken. Worked out once.
    std::string missingObjectProblem();

    // The internal names of all classes, each once, sorted.
    std::vector<std::string> classNames();
    // Calls `visit` with each element, in search order, the elements a jar brings along
    // included. An element outlives the graph's use of it.
    void forEachSource(const std::function<void(ClassSource&)>& visit);

    // Where the class came from, for messages.
    std::string describe(const ClassNode& node) const;

    // The class-file versions the library's JVM reads, as its own java.lang.Object tells
    // (up to 61 for Java 17); 0 when the library has no Object to tell. Worked out once.
    int supportedMajorVersion();

private:
    ClassNode* load(std::string_view internalName);
    // Puts the elements that source `index` brings along right after it.
    void insertFollowers(std::size_t index);
    bool jdkOwnsPackage(std::string_view internalName);
    void checkSealing(ClassSource& source, std::string_view internalName);
    void link(ClassNode& node, int depth);
    ClassLibraryError tooDeep(const ClassNode& node) const;
    const ClassNode& resolve(const ClassNode& from, std::string_view name, const char* role, int depth);

    std::vector<std::unique_ptr<ClassSource>> sources_;
    StringPool strings_;
    std::unordered_map<std::string_view, std::unique_ptr<ClassNode>> nodes_;
    ClassBytes scratch_;
    std::optional<int> supportedMajor_;
    std::string missReason_;
    std::optional<std::string> missingObjectProblem_;
    struct PackageDefinition {
        ClassSource* source;  // the element that held its first class
        bool sealed;
    };
    std::unordered_map<std::string, PackageDefinition> packages_;
};

// The package of an internal name (java/lang of java/lang/String); empty for a class of
// no package.
std::string_view packageOf(std::string_view internalName);

// A well-formed internal name: non-empty segments between "/", none of them "." or "..".
bool isValidInternalName(std::string_view name);

}  // namespace qv
