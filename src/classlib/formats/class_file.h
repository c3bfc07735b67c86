#pragma once
// The parts of a class file that public-member reflection needs: access flags, the class,
// its superclass and interfaces, and its public methods and constructors with their
// descriptors and declared exceptions. Everything else is skipped unread.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "classlib/formats/byte_reader.h"
#include "classlib/formats/string_pool.h"

namespace qv {

namespace access {
constexpr std::uint16_t kPublic = 0x0001;
constexpr std::uint16_t kPrivate = 0x0002;
constexpr std::uint16_t kProtected = 0x0004;
constexpr std::uint16_t kStatic = 0x0008;
constexpr std::uint16_t kFinal = 0x0010;
constexpr std::uint16_t kSynchronized = 0x0020;
constexpr std::uint16_t kBridge = 0x0040;
constexpr std::uint16_t kVarargs = 0x0080;
constexpr std::uint16_t kNative = 0x0100;
constexpr std::uint16_t kInterface = 0x0200;
constexpr std::uint16_t kAbstract = 0x0400;
constexpr std::uint16_t kStrict = 0x0800;
constexpr std::uint16_t kSynthetic = 0x1000;
constexpr std::uint16_t kModule = 0x8000;
}  // namespace access

// A public method or constructor. All texts are UTF-8 views into the StringPool the
// class was parsed with, each interned: equal texts have equal addresses.
struct MethodInfo {
    std::uint16_t flags = 0;
    std::string_view name;         // "<init>" for a constructor
    std::string_view parameters;   // the descriptor's parameter part, "(I[Ljava/lang/String;)"
    std::string_view returnType;   // the descriptor's return part, "V"
    std::uint32_t firstException = 0;  // range in ClassFileInfo::thrown
    std::uint16_t exceptionCount = 0;

    bool isConstructor() const { return name == "<init>"; }
};

struct ClassFileInfo {
    std::uint16_t majorVersion = 0;  // 61 for Java 17
    std::uint16_t minorVersion = 0;  // 0xFFFF for preview features
    std::uint16_t flags = 0;
    std::string_view name;       // internal form: java/util/Map$Entry
    std::string_view superName;  // empty for java/lang/Object and module-info
    std::vector<std::string_view> interfaces;
    std::vector<MethodInfo> methods;       // public ones only, in class-file order
    std::vector<std::string_view> thrown;  // the Exceptions attributes of `methods`, internal names
    bool sealed = false;                   // a PermittedSubclasses attribute (Java 17 class files on)
    std::vector<std::string_view> permittedSubclasses;
    // The InnerClasses entry that describes the class itself; absent for a top-level class.
    struct Nesting {
        std::string_view outerName;   // empty for a local or anonymous class
        std::string_view simpleName;  // empty for an anonymous class
        std::uint16_t flags = 0;      // as declared in the outer class (public, static, ...)
    };
    std::optional<Nesting> nesting;

    bool isInterface() const { return (flags & access::kInterface) != 0; }
    std::span<const std::string_view> exceptionsOf(const MethodInfo& m) const
    {
        return std::span<const std::string_view>(thrown).subspan(m.firstException, m.exceptionCount);
    }
};

// Parses a class file, read to its end as the JVM reads it. Throws FormatError naming
// what the JVM would refuse too: bad magic, truncation or bytes after the end,
// constant-pool indices out of range or of the wrong kind, illegal modified UTF-8 in any
// string, a constant the version does not have, a module-info (ACC_MODULE), illegal
// class modifiers (of the class or a nested class), an interface whose superclass is not
// Object, a duplicate interface, field or method, illegal field or method modifiers, a
// malformed constructor, a Code attribute missing or misplaced, malformed descriptors,
// a static field's constant of another type, an invokedynamic without its bootstrap
// method, and the attributes the JVM reads where they stand, malformed.
ClassFileInfo parseClassFile(Bytes bytes, StringPool& pool);

// The packages a module-info class file exports to everyone (internal form: java/lang),
// from its Module attribute. Throws FormatError.
std::vector<std::string> moduleExports(Bytes moduleInfo);

}  // namespace qv
