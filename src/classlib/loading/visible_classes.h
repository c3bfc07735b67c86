#pragma once
// The classes code outside the library may use (the rule of ClassReflection::classesNamed:
// public and not synthetic, with public outer classes they are members of, in a package
// their module exports), found by a glance at each class file rather than a load, so that
// all of a JDK's are listed in a moment. Given the method names a search wants, it also
// tells which classes may have such a method, so that only those are loaded.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "classlib/reflection/class_reflection.h"
#include "classlib/formats/class_glance.h"

namespace qv {

class ClassGraph;
class ClassSource;

struct VisibleClass {
    NamedClass named;          // as a user names it: java.util.Map.Entry
    std::string internalName;  // java/util/Map$Entry
    std::string simpleName;    // its innermost name: Entry
};

class VisibleClasses {
public:
    using Skipped = std::function<void(const std::string& line)>;
    using WantedName = std::function<bool(std::string_view name)>;

    // Lists the classes. A class file that cannot be read is told to `skipped`, a line
    // each, and left out. `wanted`, when given, is the test of a method's name that
    // mayHaveWanted answers for. Throws ClassLibraryError when an element cannot be listed.
    VisibleClasses(ClassGraph& graph, Skipped skipped, WantedName wanted = {});

    // Each visible class once, in no particular order.
    const std::vector<VisibleClass>& classes() const { return classes_; }

    bool isVisible(std::string_view internalName) const { return visible_.contains(internalName); }

    // Whether the class or one of its supertypes declares a public method whose name is
    // wanted (always, without a test of names); a supertype that cannot be read counts as
    // one that may.
    bool mayHaveWanted(std::string_view internalName);

private:
    struct Glanced {
        std::optional<ClassGlance> glance;  // none when no element holds the class or it is broken
        ClassSource* source = nullptr;
        bool declaresWanted = false;
        enum class Inherits : std::uint8_t { Unknown, Asking, No, Yes } inherits = Inherits::Unknown;
    };

    Glanced& glanced(const std::string& internalName);
    std::optional<VisibleClass> visibleClass(const std::string& internalName);
    bool mayHaveWanted(const std::string& internalName, int depth);

    ClassGraph& graph_;
    Skipped skipped_;
    WantedName wanted_;
    std::unordered_map<std::string, Glanced> glanced_;
    std::unordered_set<std::string> packages_;  // every package of the library, internal form
    std::vector<VisibleClass> classes_;
    std::unordered_set<std::string_view> visible_;  // views of classes_' internal names
};

}  // namespace qv
