#pragma once
// Finding classes by the names a user writes in source: a simple name (Entry), or the
// simple names of nested classes joined by dots (Map.Entry).

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/reflection/class_reflection.h"

namespace qv {

class ClassGraph;
class ClassSource;
class NameIndex;

// The names of every class of a library: the elements that keep an index of their own
// (a runtime image) are asked; the names of the others are listed once, with the first
// parts of their packages (java, javax, org, ...).
class SimpleNameIndex {
public:
    // Throws ClassLibraryError when an element cannot be listed.
    explicit SimpleNameIndex(ClassGraph& graph);

    // The internal names whose innermost names, split at "/" and "$", end with `parts`
    // (java/util/Map$Entry for {"Entry"} and for {"Map", "Entry"}), each once. Whether
    // the class really is nested that way is for its class file to tell.
    std::vector<std::string> candidates(std::span<const std::string_view> parts) const;

    // Whether `first` is the first part of a package of the library (java for java.util).
    bool isPackageRoot(std::string_view first) const;

private:
    void add(std::string_view name);

    struct Entry {
        std::uint32_t start;      // in names_
        std::uint32_t length;
        std::uint32_t lastStart;  // of the part after the last "/" or "$"
    };
    std::vector<NameIndex*> indexedSources_;  // the stores that index their own names
    std::string names_;  // the listed names one after the other
    std::vector<Entry> entries_;
    std::set<std::string, std::less<>> packageRoots_;  // of the listed names
};

// What decides whether code outside the library may name a class, level by level up its
// outer classes: the class is public, not synthetic, in a package its element exports;
// a nested one is a public member of its outer class (not local or anonymous).
bool isUsableFromOutside(std::uint16_t flags, ClassSource& source, std::string_view internalName);
bool isPublicMemberClass(std::string_view outerName, std::string_view simpleName, std::uint16_t flags);

// A class's name as source writes it: its package (dotted), then the simple names of its
// outer classes and its own (given innermost first), joined by "."; with `nesting` '$',
// the nested ones are joined by "$" instead (java.util.Map$Entry).
std::string spelledClassName(std::string_view package, std::span<const std::string_view> innermostFirst, char nesting);

// The classes of the library a user may name as `parts` (see ClassReflection::classesNamed),
// among the candidates of `index`, in no particular order.
std::vector<NamedClass> classesNamed(ClassGraph& graph, const SimpleNameIndex& index,
                                     std::span<const std::string_view> parts);

}  // namespace qv
