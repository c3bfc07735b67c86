#pragma once
// The main section of a jar's manifest (META-INF/MANIFEST.MF), as the JVM's class loader
// reads it: whether the jar is multi-release, and the jars its Class-Path adds.
//
// A manifest is lines of "Name: value"; a line that starts with one space continues the
// one before; the main section ends at the first empty line. Names are case-insensitive.

#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct JarManifest {
    bool multiRelease = false;           // Multi-Release: true (any case)
    std::vector<std::string> classPath;  // the Class-Path's URLs, space-separated, as written
};

JarManifest parseJarManifest(std::string_view text);

// The file path a Class-Path URL names, relative to the folder of the jar (a relative
// URL, or a file: URL), with %XX escapes decoded. Empty for URLs of other schemes.
std::string classPathUrlToPath(std::string_view url);

}  // namespace qv
