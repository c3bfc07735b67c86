// Look-up by name, the class path's order, and the errors of broken libraries, on small
// libraries of hand-made class files.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "class_writer.h"
#include "error_text.h"
#include "classlib/class_library.h"
#include "platform/process_environment.h"
#include "classlib/formats/class_file.h"
#include "reflection_dump.h"
#include "support/temp_dir.h"
#include "zip_writer.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::ClassDraft;

// A short name for the public access flag used in the drafts below.
constexpr std::uint16_t kPublic = access::kPublic;

// Writes the class at the path of its internal name under root. For example, "a/Outer$Inner" under
// "base" becomes base/a/Outer$Inner.class, the layout a Directory element is read from.
void put(const test::TempDir& dir, const std::string& root, const ClassDraft& draft)
{
    dir.write(root + "/" + draft.name + ".class", test::writeClass(draft));
}

// A library of its own: java/lang/Object and a few classes, as a directory.
struct MiniLibrary {
    // Owns the temporary folder. Tests add more classes to it through a const MiniLibrary, since
    // put takes the TempDir by const reference.
    test::TempDir dir;
    MiniLibrary()
    {
        // java/lang/Object has an empty superName, so it is the root the other classes extend.
        // PackagePrivate's flags differ from the other classes' and its one method has flags 0,
        // yet it is still found (see below).
        put(dir, "base", {0x21, "java/lang/Object", "", {}, {{kPublic, "<init>", "()V", {}}, {kPublic, "hashCode", "()I", {}}}});
        put(dir, "base", {0x21, "a/Outer", "java/lang/Object", {}, {{kPublic, "<init>", "()V", {}}}});
        put(dir, "base", {0x21, "a/Outer$Inner", "java/lang/Object", {}, {{kPublic, "<init>", "(La/Outer;)V", {}}}});
        put(dir, "base", {0x21, "a/Outer$Inner$Deep", "java/lang/Object", {}, {}});
        put(dir, "base", {0x20, "a/PackagePrivate", "java/lang/Object", {}, {{0, "m", "()V", {}}}});
    }
    // The base folder comes first and is marked as the JDK library. The folders given are appended
    // in their order, which is the order the library searches.
    std::shared_ptr<ClassLibrary> open(std::vector<fs::path> more = {}) const
    {
        std::vector<ClassPathElement> elements{{dir / "base", SourceKind::Directory, true, {}}};
        for (const auto& p : more)
            elements.push_back({p, SourceKind::Directory, false, {}});
        return std::make_shared<ClassLibrary>(elements);
    }
};

// Runs one look-up and returns the text of the ClassLibraryError it throws.
std::string libraryError(ClassLibrary& library, const std::string& name)
{
    return test::errorText<ClassLibraryError>([&] { library.forName(name); });
}

TEST(ClassLibrary, FindsBinaryNamesAndTheDottedFormOfNestedClasses)
{
    const MiniLibrary mini;
    const auto library = mini.open();
    EXPECT_EQ(library->forName("a.Outer$Inner")->getName(), "a.Outer$Inner");
    // Dots after the outer class's name stand for '$', so the dotted and binary forms of a nested
    // class find the same file. Mixed forms resolve as well.
    EXPECT_EQ(library->forName("a.Outer.Inner")->getName(), "a.Outer$Inner");
    EXPECT_EQ(library->forName("a.Outer.Inner.Deep")->getName(), "a.Outer$Inner$Deep");
    EXPECT_EQ(library->forName("a.Outer$Inner.Deep")->getName(), "a.Outer$Inner$Deep");
    EXPECT_EQ(library->forName("a.PackagePrivate")->getName(), "a.PackagePrivate");  // access does not matter
    // The reflected texts hold the class's public constructor and the public hashCode it inherits
    // from java/lang/Object.
    EXPECT_EQ(test::reflectedTexts(*library, "a.Outer.Inner"),
              (std::vector<std::string>{"public a.Outer$Inner(a.Outer)", "public int java.lang.Object.hashCode()"}));
    // Rejected forms include slashes, dots at either end or doubled, the empty name, a primitive,
    // an array of the dotted nested form, and one level deeper than exists.
    for (const char* absent : {"a.Outer.Missing", "Outer", "a/Outer", "a.Outer.", ".a.Outer", "a..Outer", "",
                               "[La.Outer.Inner;", "int", "a.Outer.Inner.Deep.More"})
        EXPECT_THROW(library->forName(absent), ClassNotFoundError) << absent;
    EXPECT_EQ(library->forName("[La.Outer;")->getName(), "[La.Outer;");  // an array class
#ifdef _WIN32
    // Windows file names ignore case: a/outer.class opens a/Outer.class, whose class has
    // another name, as the JVM finds too.
    EXPECT_EQ(libraryError(*library, "a.outer"),
              (mini.dir / "base/a/outer.class").make_preferred().string() + ": holds class a.Outer, not a.outer");
#else
    // On a file system that tells case apart, no file a/outer.class exists, so the name is simply
    // not found.
    EXPECT_THROW(library->forName("a.outer"), ClassNotFoundError);
#endif
}

TEST(ClassLibrary, TheFirstElementThatHoldsAClassWins)
{
    const MiniLibrary mini;
    // b/X exists in both folders, and b/Y in the second extends it. Because "first" comes before
    // "second", the X that Y inherits from is the one with fromFirst.
    put(mini.dir, "first", {0x21, "b/X", "java/lang/Object", {}, {{kPublic, "fromFirst", "()V", {}}}});
    put(mini.dir, "second", {0x21, "b/X", "java/lang/Object", {}, {{kPublic, "fromSecond", "()V", {}}}});
    put(mini.dir, "second", {0x21, "b/Y", "b/X", {}, {}});
    const auto library = mini.open({mini.dir / "first", mini.dir / "second"});
    EXPECT_EQ(test::reflectedTexts(*library, "b.Y"),
              (std::vector<std::string>{"public void b.X.fromFirst()", "public int java.lang.Object.hashCode()"}));
}

TEST(ClassLibrary, BrokenHierarchiesAreErrorsOfTheirLookUp)
{
    const MiniLibrary mini;
    // Builds the expected file path with the platform's separators, as the messages print it.
    const auto at = [&](const char* file) { return (mini.dir / "lib" / file).make_preferred().string(); };
    put(mini.dir, "lib", {0x21, "c/NoSuper", "c/Missing", {}, {}});
    put(mini.dir, "lib", {0x21, "c/NoInterface", "java/lang/Object", {"c/MissingI"}, {}});
    put(mini.dir, "lib", {0x21, "c/Child", "c/NoSuper", {}, {}});
    put(mini.dir, "lib", {0x21, "c/A", "c/B", {}, {}});
    put(mini.dir, "lib", {0x21, "c/B", "c/A", {}, {}});
    put(mini.dir, "lib", {0x601, "c/I", "java/lang/Object", {"c/I"}, {}});
    put(mini.dir, "lib", {0x21, "c/Real", "java/lang/Object", {}, {}});
    mini.dir.write("lib/c/Renamed.class", test::writeClass({0x21, "c/Real", "java/lang/Object", {}, {}}));
    mini.dir.write("lib/c/Garbage.class", "this is no class file");
    const auto library = mini.open({mini.dir / "lib"});
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"c.NoSuper", at("c/NoSuper.class") + ": superclass c.Missing not found"},
        {"c.Child", at("c/NoSuper.class") + ": superclass c.Missing not found"},
        {"c.NoInterface", at("c/NoInterface.class") + ": interface c.MissingI not found"},
        {"c.A", at("c/A.class") + ": class c.A is its own supertype (a cycle of superclasses or interfaces)"},
        {"c.B", at("c/A.class") + ": class c.A is its own supertype (a cycle of superclasses or interfaces)"},
        {"c.I", at("c/I.class") + ": class c.I is its own supertype (a cycle of superclasses or interfaces)"},
        {"c.Renamed", at("c/Renamed.class") + ": holds class c.Real, not c.Renamed"},
        {"c.Garbage", at("c/Garbage.class") + ": not a class file (bad magic)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(libraryError(*library, c.name), c.message) << c.name;
        // A second request for the same broken class gives the same message again.
        EXPECT_EQ(libraryError(*library, c.name), c.message) << c.name << ", asked again";
    }
    // The library goes on answering.
    EXPECT_EQ(library->forName("c.Real")->getName(), "c.Real");
}

TEST(ClassLibrary, AnElementThatCannotBeUsedIsSkippedWithOneWarning)
{
    const MiniLibrary mini;
    put(mini.dir, "after", {0x21, "z/After", "java/lang/Object", {}, {}});
    std::vector<ClassPathElement> elements{{mini.dir / "base", SourceKind::Directory, true, {}},
                                           {mini.dir / "broken.jar", SourceKind::Zip, false, {}},
                                           {mini.dir / "empty.jar", SourceKind::Zip, false, {}},
                                           {mini.dir / "missing.jar", SourceKind::Directory, false, "missing.jar: gone"},
                                           {mini.dir / "after", SourceKind::Directory, false, {}}};
    mini.dir.write("broken.jar", "PK\x03\x04 but no end of central directory anywhere");
    mini.dir.write("empty.jar", "");
    std::vector<std::string> warnings;
    // The second argument collects each warning line instead of printing it.
    ClassLibrary library(elements, [&](const std::string& line) { warnings.push_back(line); });
    // The class is found in the first element, so the broken elements after it are not yet read
    // and nothing is warned.
    EXPECT_EQ(library.forName("a.Outer")->getName(), "a.Outer");  // found before the broken element
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(library.forName("z.After")->getName(), "z.After");  // found after them
    // The failed look-up crosses every element again, but the warnings below still appear only
    // once each.
    EXPECT_THROW(library.forName("z.Elsewhere"), ClassNotFoundError);
    // Warnings follow the class path's order. An element that came with an error already is
    // reported as that error followed by " (skipped)".
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            (mini.dir / "broken.jar").string() + ": not a zip archive (no end of central directory) (skipped)",
                            (mini.dir / "empty.jar").string() + ": not a zip archive (too short) (skipped)",
                            "missing.jar: gone (skipped)"}));  // each once
}

TEST(DefaultLibrary, NoneFoundMakesEveryLookUpNameWhereItLooked)
{
    JavaEnvironment environment;
    environment.javaHome = "/nonexistent/jdk";
    ClassLibrary library(defaultLibrary(environment));
    // The message lists the four places a home may keep its classes, and says where the home came
    // from.
    const std::string expected = "no Java class library found: looked for lib/modules, jre/lib/rt.jar, lib/rt.jar "
                                 "and lib/classes.zip in /nonexistent/jdk (from JAVA_HOME)";
    EXPECT_EQ(libraryError(library, "java.lang.String"), expected);
    EXPECT_EQ(libraryError(library, "java.lang.Object"), expected);
    // Listing the class names fails the same way as a look-up.
    EXPECT_THROW(library.listClassNames(), ClassLibraryError);
}

#ifndef _WIN32  // an executable bit and a link to the program
TEST(DefaultLibrary, JavaHomeThenTheJavaOnPathThenTheSystemDefault)
{
    const test::TempDir dir;
    // A fake java launcher, reached through a symbolic link. notexec/java is not executable, and
    // the PATH below holds an empty item between the two folders; both must be passed over.
    dir.write("jdk/bin/java", "#!/bin/sh\n");
    ::chmod((dir / "jdk/bin/java").c_str(), 0755);
    fs::create_directories(dir / "links");
    fs::create_symlink(dir / "jdk/bin/java", dir / "links/java");
    dir.write("notexec/java", "");

    JavaEnvironment environment;
    environment.path = (dir / "notexec").string() + "::" + (dir / "links").string();
    std::string how;
    // The link is followed to the real file, and the home is the parent of its bin folder, in
    // canonical form.
    EXPECT_EQ(defaultJavaHome(environment, &how), fs::canonical(dir / "jdk"));
    EXPECT_EQ(how, "from " + fs::canonical(dir / "jdk/bin/java").string());
    environment.javaHome = "/opt/some-jdk";
    EXPECT_EQ(defaultJavaHome(environment), "/opt/some-jdk");
    // With neither JAVA_HOME nor a java on PATH, the fixed system path is the answer, and how says
    // why.
    EXPECT_EQ(defaultJavaHome(JavaEnvironment{}, &how), "/usr/lib/jvm/default-java");
    EXPECT_EQ(how, "JAVA_HOME is not set and no java is on PATH");
}
#else
TEST(DefaultLibrary, JavaHomeThenTheJavaExeOnPath)
{
    const test::TempDir dir;
    dir.write("jdk/bin/java.exe", "MZ");
    dir.write("other/java", "");  // no .exe: not the program
    JavaEnvironment environment;
    // On Windows the PATH items are separated by ';'. The first folder holds a java without .exe,
    // so it is skipped.
    environment.path = (dir / "other").string() + ";;" + (dir / "jdk/bin").string();
    std::string how;
    EXPECT_EQ(defaultJavaHome(environment, &how), fs::canonical(dir / "jdk"));
    EXPECT_EQ(how, "from " + fs::canonical(dir / "jdk/bin/java.exe").string());
    environment.javaHome = "C:\\Program Files\\Java\\jdk-17";
    // Compared as paths, so the backslashes of the given home match forward slashes.
    EXPECT_EQ(defaultJavaHome(environment), fs::path("C:/Program Files/Java/jdk-17"));
}
#endif

TEST(DefaultLibrary, TheNewestJdkOfTheVendorFolders)
{
    const test::TempDir dir;
    // Candidate homes under three vendor folders. jdk-21-no-library has only bin/java and no class
    // library, so it must not be chosen.
    for (const char* home : {"Java/jdk1.8.0_301/jre/lib/rt.jar", "Java/jdk-17.0.2/lib/modules",
                             "Eclipse Adoptium/jdk-17.0.10.7-hotspot/lib/modules", "Microsoft/jdk-11.0.21/lib/modules",
                             "Java/jdk-21-no-library/bin/java", "Java/jdk-9.0.4/lib/modules"})
        dir.write(home, "");
    EXPECT_EQ(newestJdkUnder({dir / "Java", dir / "Eclipse Adoptium", dir / "Microsoft"}),
              dir / "Eclipse Adoptium/jdk-17.0.10.7-hotspot");
    EXPECT_EQ(newestJdkUnder({dir / "Java"}), dir / "Java/jdk-17.0.2");
    EXPECT_EQ(newestJdkUnder({dir / "Microsoft", dir / "nothing"}), dir / "Microsoft/jdk-11.0.21");
    EXPECT_EQ(newestJdkUnder({dir / "nothing"}), std::nullopt);

    // ProgramFiles comes after JAVA_HOME and PATH, and says where it looked when it finds none.
    JavaEnvironment environment;
    environment.programFiles = dir.path().string();
    std::string how;
    EXPECT_EQ(defaultJavaHome(environment, &how), dir / "Eclipse Adoptium/jdk-17.0.10.7-hotspot");
    EXPECT_EQ(how, "the newest JDK under " + dir.path().string());
    // A java on PATH whose home holds no library (a launcher folder) comes after them.
    const std::string java = "javapath/bin/java" + std::string(kExecutableSuffix);
    dir.write(java, "");
    // Owner permissions make the file count as an executable java.
    fs::permissions(dir / java, fs::perms::owner_all);
    environment.path = (dir / "javapath/bin").string();
    // The java on PATH has a home without a library, so the JDK found under ProgramFiles is
    // preferred.
    EXPECT_EQ(defaultJavaHome(environment), dir / "Eclipse Adoptium/jdk-17.0.10.7-hotspot");
    environment.programFiles = (dir / "empty").string();
    // When ProgramFiles holds no JDK, the PATH java's home is used even though it has no library.
    EXPECT_EQ(defaultJavaHome(environment), fs::canonical(dir / "javapath"));
    environment.path.reset();
    // With neither a PATH nor a JDK under ProgramFiles, the answer is ProgramFiles/Java, and how
    // explains that nothing was found.
    EXPECT_EQ(defaultJavaHome(environment, &how), dir / "empty/Java");
    EXPECT_THAT(how, testing::HasSubstr("no JDK is under"));
}

TEST(DefaultLibrary, WhereAHomeKeepsItsClasses)
{
    const test::TempDir dir;
    dir.write("nine/lib/modules", "");
    dir.write("nine/jre/lib/rt.jar", "");  // the image comes first
    dir.write("eight/jre/lib/rt.jar", "");
    dir.write("eight/jre/lib/charsets.jar", "");
    dir.write("eight/jre/lib/jce.jar", "");
    dir.write("eight/jre/lib/notes.txt", "");
    dir.write("eight/lib/tools.jar", "");
    dir.write("jre8/lib/rt.jar", "");
    dir.write("one/lib/classes.zip", "");
    const auto paths = [](const std::vector<ClassPathElement>& elements) {
        std::vector<fs::path> out;
        for (const auto& e : elements)
            out.push_back(e.path);
        return out;
    };
    // The modules image alone is the library when it exists, even though jre/lib/rt.jar is also
    // present.
    EXPECT_EQ(paths(jdkLibraryOf(dir / "nine")), (std::vector<fs::path>{dir / "nine/lib/modules"}));
    // A JDK 8 home gives rt.jar, then charsets.jar and jce.jar. The text file and lib/tools.jar
    // are not included.
    EXPECT_EQ(paths(jdkLibraryOf(dir / "eight")),
              (std::vector<fs::path>{dir / "eight/jre/lib/rt.jar", dir / "eight/jre/lib/charsets.jar",
                                     dir / "eight/jre/lib/jce.jar"}));
    EXPECT_EQ(paths(jdkLibraryOf(dir / "jre8")), (std::vector<fs::path>{dir / "jre8/lib/rt.jar"}));
    EXPECT_EQ(paths(jdkLibraryOf(dir / "one")), (std::vector<fs::path>{dir / "one/lib/classes.zip"}));
    EXPECT_TRUE(jdkLibraryOf(dir / "nothing").empty());
}

TEST(ClassPath, TheDefaultLibraryGoesInFrontOfAListWithoutOne)
{
    const test::TempDir dir;
    dir.write("home/lib/modules", "\xDA\xDA\xFE\xCA");  // the image magic, little-endian
    dir.write("classes/a/A.class", "");
    dir.write("my.jar", "PK");
    test::writeZip(dir / "rt.jar", {{"java/lang/Object.class", "", false}});
    fs::create_directories(dir / "other");
    test::writeZip(dir / "other/rt.jar", {{"p/NotObject.class", "", false}});  // a jar like any other
    dir.write("mods/java.base.jmod", std::string("JM\x01\x00", 4));
    dir.write("mods/other.jmod", std::string("JM\x01\x00", 4));
    dir.write("lib/b.jar", "PK");
    dir.write("lib/a.JAR", "PK");
    dir.write("lib/notes.txt", "");
    JavaEnvironment environment;
    environment.javaHome = (dir / "home").string();
    // describe prints each element relative to the folder. "*" marks the JDK library and "!" an
    // element that came with an error.
    const auto describe = [&](std::string_view list) {
        std::string out;
        for (const auto& e : parseClassPath(list, environment))
            out += (e.path.is_absolute() ? e.path.lexically_relative(dir.path()) : e.path).generic_string() +
                   (e.isJdkLibrary ? "*" : "") + (e.error.empty() ? "" : "!") + " ";
        return out;
    };
    const std::string d = dir.path().string();
    const std::string sep(1, kPathListSeparator);
    // No element of this list is a JDK library, so the default home's modules image is put in
    // front.
    EXPECT_EQ(describe(d + "/my.jar" + sep + d + "/classes"), "home/lib/modules* my.jar classes ");
    // An rt.jar that holds java/lang/Object counts as the JDK library, so nothing is added in
    // front. other/rt.jar lacks that class and does not count.
    EXPECT_EQ(describe(d + "/rt.jar"), "rt.jar* ");
    EXPECT_EQ(describe(d + "/other/rt.jar"), "home/lib/modules* other/rt.jar ");
    EXPECT_EQ(describe(d + "/home/lib/modules"), "home/lib/modules* ");
    // A list containing java.base.jmod already has its JDK library.
    EXPECT_EQ(describe(d + "/mods/java.base.jmod" + sep + d + "/mods/other.jmod"), "mods/java.base.jmod* mods/other.jmod ");
    EXPECT_EQ(describe(d + "/mods/other.jmod"), "home/lib/modules* mods/other.jmod ");
    // A missing file stays in the list, with an error, rather than being dropped.
    EXPECT_EQ(describe(d + "/missing.jar"), "home/lib/modules* missing.jar! ");
#ifndef _WIN32
    EXPECT_EQ(parseClassPath("/dev/null", environment).back().error, "/dev/null: a device, not a regular file or directory");
#endif
    // An empty list still gets the default library.
    EXPECT_EQ(describe(""), "home/lib/modules* ");
    // The launcher's forms: an empty item is the current folder; DIR/* the jars in DIR.
    EXPECT_EQ(describe(d + "/my.jar" + sep + sep + d + "/home"), "my.jar . home/lib/modules* ");
    EXPECT_EQ(describe(sep + d + "/home"), ". home/lib/modules* ");
    EXPECT_EQ(describe(d + "/lib/*" + sep + d + "/home"), "lib/a.JAR lib/b.jar home/lib/modules* ");
    // A wildcard over a missing folder adds nothing.
    EXPECT_EQ(describe(d + "/nothing/*"), "home/lib/modules* ");
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Where a class's documentation may be read without a documentation root: the JDK's
// src.zip for its own classes, a jar's -sources.jar and -javadoc.jar beside it.
TEST(DocumentationSources, TheSourcesThatCameWithWhereTheClassWasFound)
{
    const test::TempDir dir;
    fs::create_directories(dir / "jdk8/jre/lib");
    fs::create_directories(dir / "libs");
    // A JDK 8 home: jre/lib/rt.jar, src.zip in the home.
    test::writeZip(dir / "jdk8/jre/lib/rt.jar",
                   {{"java/lang/Object.class", test::writeClass({0x21, "java/lang/Object", "", {}, {}})}});
    dir.write("jdk8/src.zip", "");
    test::writeZip(dir / "libs/lib-1.0.jar", {{"p/C.class", test::writeClass({0x21, "p/C", "java/lang/Object", {}, {}})}});
    dir.write("libs/lib-1.0-sources.jar", "");
    dir.write("libs/lib-1.0-javadoc.jar", "");
    test::writeZip(dir / "libs/bare.jar", {{"q/D.class", test::writeClass({0x21, "q/D", "java/lang/Object", {}, {}})}});
    dir.write("classes/r/E.class", test::writeClass({0x21, "r/E", "java/lang/Object", {}, {}}));
    // The JDK 8 rt.jar comes first and is marked as the JDK library, followed by two library jars
    // and a class folder.
    ClassLibrary library({{dir / "jdk8/jre/lib/rt.jar", SourceKind::Zip, true, {}},
                          {dir / "libs/lib-1.0.jar", SourceKind::Zip, false, {}},
                          {dir / "libs/bare.jar", SourceKind::Zip, false, {}},
                          {dir / "classes", SourceKind::Directory, false, {}}});
    // For a JDK 8 layout, src.zip is looked for in the home, two levels above jre/lib.
    EXPECT_EQ(library.documentationSourcesFor("java.lang.Object"),
              std::vector<std::string>{(dir / "jdk8" / "src.zip").string()});
    // The two companion files share the jar's name up to its extension: -sources.jar first, then
    // -javadoc.jar.
    EXPECT_EQ(library.documentationSourcesFor("p.C"),
              (std::vector<std::string>{(dir / "libs" / "lib-1.0-sources.jar").string(),
                                        (dir / "libs" / "lib-1.0-javadoc.jar").string()}));
    // A jar with no companions, a class folder, and a class that does not exist all give an empty
    // list rather than an error.
    EXPECT_TRUE(library.documentationSourcesFor("q.D").empty());
    EXPECT_TRUE(library.documentationSourcesFor("r.E").empty());
    EXPECT_TRUE(library.documentationSourcesFor("no.Such").empty());
}

}  // namespace
}  // namespace qv
