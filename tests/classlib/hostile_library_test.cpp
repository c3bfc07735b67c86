// Libraries made to hurt: hierarchies far deeper or wider than real ones, names of tens
// of thousands of characters, a library file that changes or is no file. Each gives its
// answer or one clear line, in time and memory in proportion to the input; the tests'
// timeout bounds the time.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "class_writer.h"
#include "error_text.h"
#include "hostile_libraries.h"
#include "image_builder.h"
#include "zip_writer.h"
#include "classlib/class_library.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::ClassDraft;
using test::writeClassChainJar;
using test::writeWideInterfacesJar;

const ClassDraft kObject{0x21, "java/lang/Object", "", {}, {{0x0001, "<init>", "()V", {}}, {0x0001, "hashCode", "()I", {}}}};

// A JDK of java.lang.Object alone, as a jar, and the jar given after it.
std::shared_ptr<ClassLibrary> withJar(const test::TempDir& dir, const fs::path& jar)
{
    test::writeZip(dir / "jdk.jar", {{"java/lang/Object.class", test::writeClass(kObject)}});
    return std::make_shared<ClassLibrary>(std::vector<ClassPathElement>{
        {dir / "jdk.jar", SourceKind::Zip, true, {}}, {jar, SourceKind::Zip, false, {}}});
}

std::string lookUpError(ClassLibrary& library, const std::string& name)
{
    return test::errorText<ClassLibraryError>([&] { library.forName(name); });
}

std::string notFoundReason(ClassLibrary& library, const std::string& name)
{
    try {
        library.forName(name);
    } catch (const ClassNotFoundError& e) {
        return e.what() == name ? e.reason() : "<not found as " + std::string(e.what()) + ">";
    }
    return "<found>";
}

// A chain looked up in steps that each stay under the depth limit is held to the same
// limit as one looked up at once: the height counts across look-ups.
TEST(HostileLibraries, AChainBuiltUpInStepsIsBoundedAsAWhole)
{
    test::TempDir dir;
    writeClassChainJar(dir / "chain.jar", 3000, 1);
    const auto library = withJar(dir, dir / "chain.jar");
    EXPECT_EQ(library->forName("h.C998")->getMethods().size(), 2u);  // m0 and hashCode
    EXPECT_EQ(library->forName("h.C999")->getName(), "h.C999");  // 1000 levels above Object
    const std::string tooDeep = (dir / "chain.jar").string() + ": h/C1000.class: supertypes nested more than 1000 levels deep";
    EXPECT_EQ(lookUpError(*library, "h.C1997"), tooDeep);
    EXPECT_EQ(lookUpError(*library, "h.C2996"), tooDeep);
    EXPECT_EQ(library->forName("h.C500")->getName(), "h.C500");
}

// Hierarchies whose merge once took time in proportion to the square of their size (or
// memory to their depth times their methods). Each lists what the JVM lists, in its order.
TEST(HostileLibraries, HugeHierarchiesMergeInLinearTime)
{
    const struct {
        const char* label;
        std::function<void(const fs::path&)> write;
        const char* className;
        std::size_t methods;
        std::vector<std::pair<std::size_t, std::string>> samples;  // index, signature text
    } cases[] = {
        {"a 900-deep chain whose top and root declare the same 20,000 methods: the top's override the root's",
         [](const fs::path& jar) { writeClassChainJar(jar, 900, 20000); }, "h.C899", 20001,
         {{0, "public void h.C899.m0()"}, {19999, "public void h.C899.m19999()"},
          {20000, "public int java.lang.Object.hashCode()"}}},
        {"10,000 unrelated interfaces of the same 3 methods each keep theirs, in the order they are named",
         [](const fs::path& jar) { writeWideInterfacesJar(jar, 10000, 3); }, "h.Wide", 30001,
         {{0, "public int java.lang.Object.hashCode()"}, {1, "public abstract void h.I0.m0()"},
          {30000, "public abstract void h.I9999.m2()"}}},
        {"16,000 pairs of interfaces of two heights, where a height alone cannot tell them unrelated",
         [](const fs::path& jar) { test::writeMixedInterfacesJar(jar, 16000, 1); }, "h.Mixed", 32001,
         {{1, "public abstract void h.P0.m0()"}, {2, "public abstract void h.Q0.m0()"},
          {32000, "public abstract void h.Q15999.m0()"}}},
        {"a chain of 900 interfaces of the same 2,000 methods: each level overrides the one below",
         [](const fs::path& jar) { test::writeInterfaceChainJar(jar, 900, 2000); }, "h.Deep", 2001,
         {{1, "public abstract void h.J899.m0()"}, {2000, "public abstract void h.J899.m1999()"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempDir dir;
        c.write(dir / "hostile.jar");
        const auto methods = withJar(dir, dir / "hostile.jar")->forName(c.className)->getMethods();
        ASSERT_EQ(methods.size(), c.methods);
        for (const auto& [index, text] : c.samples)
            EXPECT_EQ(methods[index].toString(), text) << index;
    }
}

TEST(HostileLibraries, LongNamesAreNotFoundInTimeInProportionToTheirLength)
{
    test::TempDir dir;
    writeClassChainJar(dir / "chain.jar", 2, 0);
    const auto library = withJar(dir, dir / "chain.jar");
    std::string dotted = "a";
    while (dotted.size() < 32767)
        dotted += ".a";
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(notFoundReason(*library, dotted), "");
    const std::string tooLong(70000, 'x');
    EXPECT_EQ(notFoundReason(*library, tooLong), "a class name is at most 65535 bytes long");
    // Nesting deeper than any real class is not tried.
    std::string nested = "h.C1";
    for (int i = 0; i < 100; ++i)
        nested += ".X";
    EXPECT_EQ(notFoundReason(*library, nested), "");
    EXPECT_EQ(library->forName("h.C1")->getName(), "h.C1");
}

#ifndef _WIN32
TEST(HostileLibraries, AClassWhosePathIsTooLongSaysSo)
{
    test::TempDir dir;
    dir.write("jdk/java/lang/Object.class", test::writeClass(kObject));
    fs::create_directories(dir / "classes" / "p");
    ClassLibrary library({{dir / "jdk", SourceKind::Directory, true, {}}, {dir / "classes", SourceKind::Directory, false, {}}});
    const std::string name = "p." + std::string(300, 'N');
    EXPECT_EQ(notFoundReason(library, name),
              (dir / "classes").string() + ": the path of p/" + std::string(300, 'N') +
                  ".class in it is longer than the system allows");
}
#endif

std::string imageOf(const std::vector<ClassDraft>& classes)
{
    test::ImageBuilder builder;
    for (const ClassDraft& draft : classes)
        builder.addClass("java.base", draft.name, test::writeClass(draft));
    return builder.build();
}

// A library file cut short under the library gives a clear line at the next read (a
// mapped file would fault), and reads again once it is whole.
TEST(HostileLibraries, AnImageCutShortUnderTheLibraryGivesAClearLine)
{
    test::TempDir dir;
    const std::string whole = imageOf({kObject, {0x21, "java/lang/A", "java/lang/Object", {}, {}},
                                       {0x21, "java/lang/B", "java/lang/Object", {}, {}}});
    const fs::path file = dir.write("lib/modules", whole);
    ClassLibrary library({{file, SourceKind::RuntimeImage, true, {}}});
    EXPECT_EQ(library.forName("java.lang.A")->getName(), "java.lang.A");

    const std::string cut = file.string() + ": java/lang/B.class: cannot read the resource at 202: the file is "
                                            "shorter than when it was opened, or unreadable";
    for (const std::size_t size : {whole.size() / 2, std::size_t{0}}) {
        fs::resize_file(file, size);
        EXPECT_EQ(lookUpError(library, "java.lang.B"), cut) << size;
    }
    fs::resize_file(file, whole.size());
    {
        std::fstream rewrite(file, std::ios::in | std::ios::out | std::ios::binary);
        rewrite.write(whole.data(), static_cast<std::streamsize>(whole.size()));
    }
    EXPECT_EQ(library.forName("java.lang.B")->getName(), "java.lang.B");
    EXPECT_EQ(library.forName("java.lang.A")->getName(), "java.lang.A");
}

// A library in which not even java.lang.Object can be found is broken, not a library in
// which the class happens to be missing.
TEST(HostileLibraries, AJdkLibraryWithoutObjectIsBroken)
{
    test::TempDir dir;
    const fs::path file = dir.write("lib/modules", imageOf({{0x21, "java/lang/A", "java/lang/Object", {}, {}}}));
    ClassLibrary library({{file, SourceKind::RuntimeImage, true, {}}});
    const std::string broken = file.string() + ": java/lang/Object.class: not found; a class library without "
                                               "java.lang.Object is broken";
    EXPECT_EQ(lookUpError(library, "java.lang.String"), broken);
    EXPECT_EQ(lookUpError(library, "java.lang.Missing"), broken);

    // An Object that cannot be read breaks every look-up alike, a miss too.
    test::TempDir other;
    test::ImageBuilder builder;
    builder.addClass("java.base", "java/lang/Object", "no class file");
    const fs::path corrupt = other.write("corrupt/lib/modules", builder.build());
    ClassLibrary corruptLibrary({{corrupt, SourceKind::RuntimeImage, true, {}}});
    const std::string unreadable = corrupt.string() + ": java/lang/Object.class: not a class file (bad magic)";
    for (const char* name : {"java.lang.Missing", "java.lang.Other", "java.lang.Object"})
        EXPECT_EQ(lookUpError(corruptLibrary, name), unreadable) << name;
}

#ifndef _WIN32
TEST(HostileLibraries, AJavaHomeWhoseLibraryIsNoFileSaysWhatItIs)
{
    test::TempDir dir;
    const fs::path modules = dir / "lib" / "modules";
    fs::create_directories(dir / "lib");
    const auto errorOf = [&] {
        JavaEnvironment environment;
        environment.javaHome = dir.path().string();
        const auto elements = defaultLibrary(environment);
        return elements.size() == 1 ? elements.front().error : "<" + std::to_string(elements.size()) + " elements>";
    };
    const auto expected = [&](const std::string& what) {
        return modules.string() + ": " + what + ", not a Java class library file (from JAVA_HOME)";
    };
    ASSERT_EQ(::mkfifo(modules.c_str(), 0600), 0);
    EXPECT_EQ(errorOf(), expected("a named pipe"));
    fs::remove(modules);
    fs::create_directory(modules);
    EXPECT_EQ(errorOf(), expected("a directory"));
    fs::remove(modules);
    fs::create_symlink("modules", modules);
    EXPECT_EQ(errorOf(), expected("a loop of symbolic links"));
    fs::remove(modules);
    fs::create_symlink("/dev/null", modules);
    EXPECT_EQ(errorOf(), expected("a device"));
}
#endif

}  // namespace
}  // namespace qv
