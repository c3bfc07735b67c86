#pragma once
// A jar's manifest (META-INF/MANIFEST.MF), as the JVM's class loader reads it: whether
// the jar is multi-release, the jars its Class-Path adds, and the packages it seals.
//
// A manifest is lines of "Name: value"; a line that starts with one space continues the
// one before; sections are separated by empty lines, the first being the main section
// and each other one naming an entry or a package ("Name: p/q/"). Names of attributes
// are case-insensitive.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct JarManifest {
    bool multiRelease = false;           // Multi-Release: true (any case)
    std::vector<std::string> classPath;  // the Class-Path's URLs, space-separated, as written
    bool sealed = false;                 // the main section's Sealed: true
    std::vector<std::pair<std::string, bool>> sealedSections;  // "p/q/" and its own Sealed value
    std::vector<std::string> sectionNames;  // the Name of every section after the main one
    // Per entry, its digests: the algorithm ("SHA-256", "SHA1") and the base64 value.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>, std::less<>> entryDigests;

    // Whether the package (internal form, p/q) is sealed: its section's Sealed, else the
    // main section's.
    bool seals(std::string_view packagePath) const;
};

JarManifest parseJarManifest(std::string_view text);

// The signature files of a signed jar, of the names of the entries right in META-INF/:
// each NAME.SF beside its signature block NAME.RSA, NAME.DSA or NAME.EC (the names'
// case aside).
std::vector<std::string> signatureFiles(const std::vector<std::string>& metaInfNames);

// The file path a Class-Path URL names, relative to the folder of the jar (a relative
// URL, or a file: URL), with %XX escapes decoded. Empty for URLs of other schemes.
std::string classPathUrlToPath(std::string_view url);

}  // namespace qv
