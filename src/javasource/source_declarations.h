#pragma once
// The declarations of one type in a Java source file: its constructors and methods with
// their doc comments and their signatures as javadoc shows them, found without compiling.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "javasource/java_tokens.h"

namespace qv {

struct SourceMember {
    // Members the compiler makes, which javadoc documents with texts of its own.
    enum class Implicit { None, EnumValues, EnumValueOf, RecordAccessor };

    std::string name;
    bool constructor = false;
    // As javadoc shows it: documented annotations, modifiers (those javadoc leaves out
    // left out), type parameters, result, name, parameters with their names, throws
    // clause; simple type names.
    std::string signature;
    std::string_view doc;  // the doc comment, "/**" and "*/" left out; empty when none
    Implicit implicit = Implicit::None;
    std::vector<std::string> parameterNames;  // in order
    std::vector<std::string> thrown;          // the simple names after "throws"
    bool returnsValue = false;                // a method whose result is not void
};

struct SourceType {
    enum class Kind { Class, Interface, Enum, Record, Annotation };
    Kind kind = Kind::Class;
    std::string name;
    std::string_view doc;                      // the type's doc comment
    std::vector<std::string> typeVariables;    // of the type and of the types around it
    std::vector<std::string> typeParameters;   // the type's own, in order
    std::vector<SourceMember> members;         // in source order; implicit ones last
    std::vector<std::pair<std::string, std::string>> constants;  // field, its literal value
    bool isPublic = false;                     // public, or a member of an interface
    // The type's @Deprecated annotation as javadoc shows it, which its members share;
    // empty when it has none.
    std::string deprecation;
    // The supertypes as written, type arguments included ("AbstractList<E>",
    // "java.io.Serializable"): the class's superclass (none when it extends nothing),
    // then the interfaces it implements or, for an interface, extends.
    std::string superclass;
    std::vector<std::string> interfaces;
};

// What a file says of the names it uses: its package and its imports.
struct SourceFileHeader {
    std::string packageName;                   // dotted; empty for none
    std::vector<std::string> singleImports;    // java.util.List
    std::vector<std::string> onDemandImports;  // java.util (of java.util.*)
};
SourceFileHeader readFileHeader(const JavaTokens& file);

// The type `path` names in the file: {"Map"} for Map, {"Map", "Entry"} for Map.Entry.
// nullopt when the file does not declare it.
std::optional<SourceType> readSourceType(const JavaTokens& file, std::span<const std::string> path);

// The member types the file declares, with their outer types: "Map.Entry".
std::vector<std::string> nestedTypePaths(const JavaTokens& file);

// The names of the top-level types the file declares, in order.
std::vector<std::string> topLevelTypeNames(const JavaTokens& file);

// A member's signature without the annotations at its head ("@Deprecated(since=\"9\")
// public void f()" gives "public void f()"), whose arguments are no part of the declaration.
std::string_view withoutAnnotations(std::string_view signature);

}  // namespace qv
