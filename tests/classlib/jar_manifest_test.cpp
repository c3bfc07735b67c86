/*
 * Tests the JAR manifest reader. parseJarManifest is checked for the main section's Multi-Release,
 * Sealed and Class-Path attributes and for the named sections after it. signatureFiles is checked
 * for pairing signature files with their blocks, and classPathUrlToPath for turning Class-Path
 * URLs into file paths.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "classlib/formats/jar_manifest.h"

namespace qv {
namespace {

using testing::ElementsAre;
using testing::Pair;

// The main section's attributes, whatever the line ends, the case of the names or the
// continuation lines.
TEST(JarManifest, ReadsTheMainSection)
{
    // Each pass builds the same manifest with one kind of line end, so LF, CR LF and a lone CR
    // must all split lines the same way.
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(end == "\n" ? "LF" : end == "\r" ? "CR" : "CR LF");
        // The line starting with a space continues the one before it with no separator, so "lib/b"
        // and "c.jar" join into "lib/bc.jar". The line without a colon must not disturb the
        // attributes around it. "SEALED:  true " shows that names match in any case and that the
        // value's spaces are trimmed.
        const JarManifest manifest = parseJarManifest("Manifest-Version: 1.0" + end + "multi-release: TRUE" + end +
                                                      "Class-Path: lib/a.jar  lib/b" + end + " c.jar file:/x%20y.jar" +
                                                      end + "No colon here" + end + "SEALED:  true " + end);
        EXPECT_TRUE(manifest.multiRelease);
        EXPECT_TRUE(manifest.sealed);
        // Class-Path splits on runs of spaces, so the double space gives no empty entry. The %20
        // escape stays as written here and is only decoded by classPathUrlToPath.
        EXPECT_THAT(manifest.classPath, ElementsAre("lib/a.jar", "lib/bc.jar", "file:/x%20y.jar"));
    }
    // Only "true", in any case, counts as set, so "false" and "yes" both leave the flags false.
    const JarManifest plain = parseJarManifest("Multi-Release: false\nSealed: yes\n");
    EXPECT_FALSE(plain.multiRelease);
    EXPECT_FALSE(plain.sealed);
    EXPECT_TRUE(plain.classPath.empty());
}

// Sections after the main one: packages sealed or not, entries' digests, and no section
// without a name.
TEST(JarManifest, ReadsTheSectionsOfPackagesAndEntries)
{
    // Blank lines end a section, and several in a row start no empty one. The trailing "Sealed:
    // false" has no Name line, so it must not unseal anything or add a section.
    const JarManifest manifest = parseJarManifest("Manifest-Version: 1.0\nSealed: true\n\n"
                                                  "Name: p/open/\nSealed: false\n\n\n"
                                                  "Name: p/A.class\nSHA-256-Digest: abc=\nsha1-digest: de\n f=\n\n"
                                                  "Sealed: false\n");
    EXPECT_THAT(manifest.sectionNames, ElementsAre("p/open/", "p/A.class"));
    EXPECT_FALSE(manifest.seals("p/open"));
    EXPECT_TRUE(manifest.seals("p"));        // the main section's
    // The section for "p/open/" applies to package "p/open" alone, so its subpackage falls back to
    // the main section's Sealed: true.
    EXPECT_TRUE(manifest.seals("p/open/q"));  // a section seals its own package only
    ASSERT_TRUE(manifest.entryDigests.contains("p/A.class"));
    // The "-Digest" suffix is cut from the attribute name, and the rest is uppercased ("sha1"
    // becomes "SHA1"). The value joins its continuation, so "de" and "f=" become "def=".
    EXPECT_THAT(manifest.entryDigests.at("p/A.class"), ElementsAre(Pair("SHA-256", "abc="), Pair("SHA1", "def=")));
}

TEST(JarManifest, SignatureFilesHaveABlockBesideThem)
{
    // A .SF file is listed only when a block (.RSA, .DSA or .EC) with the same base name exists,
    // matched without regard to case. The .SF keeps its own spelling. OTHER.SF has no block and
    // LONE.DSA has no .SF, so neither is listed.
    EXPECT_THAT(signatureFiles({"MANIFEST.MF", "SIGNER.SF", "signer.rsa", "OTHER.SF", "THIRD.sf", "THIRD.EC", "LONE.DSA"}),
                ElementsAre("SIGNER.SF", "THIRD.sf"));
}

TEST(JarManifest, ClassPathUrlsAsPaths)
{
    const struct {
        const char* url;
        const char* path;
    } cases[] = {
        {"lib/a.jar", "lib/a.jar"},
        {"../x%20y.jar", "../x y.jar"},
        {"file:/opt/a.jar", "/opt/a.jar"},
        {"FILE:lib/a.jar", "lib/a.jar"},
        {"file://localhost/opt/a.jar", "/opt/a.jar"},
        {"http://example.invalid/a.jar", ""},
        {"100%.jar", "100%.jar"},  // no escape: kept as written
        {"a%4", "a%4"},
    };
    // Relative paths and file: URLs become paths with %XX decoded. The scheme matches in any case,
    // and a "localhost" authority is dropped. Other schemes give an empty path. A % that is not
    // followed by two hex digits is kept literally.
    for (const auto& c : cases)
        EXPECT_EQ(classPathUrlToPath(c.url), c.path) << c.url;
}

}  // namespace
}  // namespace qv
