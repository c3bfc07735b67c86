#pragma once
// The class reflection seam: find a class of a Java class library by name and list its
// public members as the platform's reflection would (Class.forName, getMethods,
// getConstructors, Method.toString). The class-file reader implements it for real class
// libraries; tests use a table-driven double (tests/support/fake_class_reflection.h).

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// No class of that name exists in the library. The message is the name; the reason,
// when there is one beyond the class's absence, says why it could not be found.
class ClassNotFoundError : public std::runtime_error {
public:
    explicit ClassNotFoundError(const std::string& name, std::string reason = {})
        : std::runtime_error(name), reason_(std::move(reason))
    {
    }
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// The library, or a class file the look-up needed, is missing, unreadable or broken.
// The message is one line naming the file and the problem.
class ClassLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A public method or constructor of a class.
class ReflectedMember {
public:
    explicit ReflectedMember(std::string signature, std::string bridgedTo = {})
        : signature_(std::move(signature)), bridgedTo_(std::move(bridgedTo))
    {
    }
    // The member's signature text, as Method.toString() or Constructor.toString() writes it.
    const std::string& toString() const { return signature_; }
    // For a bridge method (Method.isBridge()), the signature text of the method of its
    // class that it bridges to; else empty.
    const std::string& bridgedTo() const { return bridgedTo_; }

private:
    std::string signature_;
    std::string bridgedTo_;
};

// The direct supertypes of a class by binary name, as Class.getSuperclass() and
// getInterfaces() give them.
struct ReflectedSupertypes {
    std::string superclass;               // empty for java.lang.Object and for interfaces
    std::vector<std::string> interfaces;  // in the order the class declares them
};

class ReflectedClass {
public:
    virtual ~ReflectedClass() = default;
    // The binary name (java.util.Map$Entry).
    virtual std::string getName() const = 0;
    // Public methods, inherited ones included, each once. May throw ClassLibraryError.
    virtual std::vector<ReflectedMember> getMethods() const = 0;
    // The class's own public constructors. May throw ClassLibraryError.
    virtual std::vector<ReflectedMember> getConstructors() const = 0;
    // Its direct supertypes; none where the library does not know them.
    virtual ReflectedSupertypes getSupertypes() const { return {}; }
};

// A class found by the name a user writes for it.
struct NamedClass {
    std::string packageName;  // dotted; empty for a class of no package
    std::string name;         // what forName takes for it, as source writes it: java.util.Map.Entry
    bool operator==(const NamedClass&) const = default;
};

class ClassReflection {
public:
    virtual ~ClassReflection() = default;
    // Finds a class by its binary name or the dotted form of a nested class
    // (java.util.Map.Entry). Throws ClassNotFoundError when there is none and
    // ClassLibraryError when the library is broken.
    virtual std::shared_ptr<const ReflectedClass> forName(std::string_view name) = 0;

    // The classes a user may name as `name`, in no particular order: a simple name names a
    // top-level or nested class (Entry gives java.util.Map.Entry), and dotted simple names
    // a nested class by its outer classes (Map.Entry). Only what code outside the library
    // may use counts: public classes with public outer classes, not synthetic, anonymous
    // or local, in packages their module exports. Throws ClassLibraryError.
    virtual std::vector<NamedClass> classesNamed(std::string_view /*name*/) { return {}; }
    // Whether `name` is the first part of a package of the library (java for java.util).
    virtual bool isPackageRoot(std::string_view /*name*/) { return false; }
    // Where the documentation of the class `name` may be read when the documentation root
    // has none (UTF-8 paths): the sources or javadoc archives that belong to where the
    // class was found. Empty when there are none or the class cannot be found.
    virtual std::vector<std::string> documentationSourcesFor(std::string_view /*name*/) { return {}; }
};

// The signature texts of a class's public constructors, then of its public methods, in
// the order the library lists them.
std::vector<std::string> signatureTexts(const ReflectedClass& cls);
std::vector<std::string> signatureTexts(const std::vector<ReflectedMember>& constructors,
                                        const std::vector<ReflectedMember>& methods);

// Whether a library holds a class; Unknown when asking failed for another reason.
enum class ClassPresence { Present, Absent, Unknown };

ClassPresence classPresence(ClassReflection& library, std::string_view name);

}  // namespace qv
