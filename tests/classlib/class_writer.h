#pragma once
// Writes minimal class files for tests: a name, a superclass, interfaces and methods,
// nothing else. Lets a test make what javac will not: cycles, missing supertypes, odd
// flags, and corrupt variants made by changing single bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace qv::test {

// An attribute of any name: a constant-pool index for each of `refs` ("utf8:TEXT" or
// "class:NAME"), then the `raw` bytes.
struct AttributeDraft {
    std::string name;
    std::vector<std::string> refs;
    std::string raw;
};

struct MethodDraft {
    std::uint16_t flags;
    std::string name;
    std::string descriptor;
    std::vector<std::string> exceptions;  // internal names
    bool codeAnyway = false;               // a Code attribute whatever the flags say
    std::vector<AttributeDraft> attributes = {};  // after Code and Exceptions
};

struct ClassDraft {
    std::uint16_t flags = 0x0021;  // public, super
    std::string name;               // internal name
    std::string superName = "java/lang/Object";  // empty: none
    std::vector<std::string> interfaces;
    std::vector<MethodDraft> methods;
    std::vector<AttributeDraft> attributes = {};
};

// Class-file version 52.0 (Java 8) unless given. Methods that are neither abstract nor
// native get a Code attribute of one "return".
std::string writeClass(const ClassDraft& draft);
std::string writeClass(const ClassDraft& draft, std::uint16_t majorVersion, std::uint16_t minorVersion = 0);

}  // namespace qv::test
