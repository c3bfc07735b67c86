// Completing names through the classes of real libraries: the JDK on the machine, against
// its own reflection, and a jar of javac-compiled fixture classes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "classlib/class_library.h"
#include "completion/class_name_resolution.h"
#include "completion/library_completion.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "class_writer.h"
#include "zip_writer.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesOf(const std::vector<NamedClass>& classes)
{
    std::vector<std::string> names;
    for (const NamedClass& c : classes)
        names.push_back(c.name);
    return names;
}

// What the JDK's reflection says code outside the JDK may name, by simple name.
struct VisibleClasses {
    std::string javaHome;
    std::map<std::string, std::vector<NamedClass>> bySimpleName;
    std::size_t count = 0;
};

const VisibleClasses& visibleClasses()
{
    static const VisibleClasses visible = [] {
        // ALL-SYSTEM: the incubator modules, which the library reader sees as well.
        const std::string output = test::runCommand(std::string("'") + QV_JAVA + "' --add-modules ALL-SYSTEM '" +
                                                    QV_TESTS_DIR + "/classlib/ReflectionDump.java' visible 2>/dev/null");
        VisibleClasses v;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("@home ")) {
                v.javaHome = line.substr(6);
                continue;
            }
            const std::size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
            v.bySimpleName[line.substr(tab2 + 1)].push_back({line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1)});
            ++v.count;
        }
        return v;
    }();
    return visible;
}

class JdkCompletion : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_FALSE(visibleClasses().javaHome.empty());
        library_ = openClassPath(visibleClasses().javaHome);
    }
    static void TearDownTestSuite() { library_.reset(); }

    std::string searchField(const std::string& typed) { return searchFieldText(pages_, typed, library_.get()).text; }

    static inline std::shared_ptr<ClassLibrary> library_;
    PathsData pages_;
};

TEST_F(JdkCompletion, TheTableFirstThenTheLibrary)
{
    struct Case {
        const char* typed;
        const char* field;
    };
    const Case cases[] = {
        // The table's names, as before.
        {"String", "java.lang.String"},
        {"Map.Entry", "java.util.Map.Entry"},
        {"List", "java.awt.List"},  // the table's first page, though java.util.List is preferred
        {"JButton", "javax.swing.JButton"},
        // Names only the library has.
        {"Optional", "java.util.Optional"},
        {"Stream", "java.util.stream.Stream"},
        {"Path", "java.nio.file.Path"},
        {"LocalDate", "java.time.LocalDate"},
        {"CompletableFuture", "java.util.concurrent.CompletableFuture"},
        {"Entry", "java.util.Map.Entry"},
        {"UnicodeScript", "java.lang.Character.UnicodeScript"},
        {"Character.UnicodeScript", "java.lang.Character.UnicodeScript"},
        {"Builder", "java.util.Calendar.Builder"},
        {"Stream.Builder", "java.util.stream.Stream.Builder"},
        // As typed: a class already, a package of the library first, or no class at all.
        {"java.util.Optional", "java.util.Optional"},
        {"java.util.Optionl", "java.util.Optionl"},
        {"SharedSecrets", "SharedSecrets"},  // jdk.internal.access, which java.base does not export
        {"HashMap.Node", "HashMap.Node"},    // not public
        // Pages of 1.2 whose classes have left the JDK: the library's class of that name.
        {"Context", "javax.naming.Context"},  // not org.omg.CORBA.Context
        {"Group", "javax.swing.GroupLayout.Group"},  // not java.security.acl.Group
        {"Map$Entry", "Map$Entry"},
        {" Optional", " Optional"},
        {"Optional.", "Optional."},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(searchField(c.typed), c.field) << '"' << c.typed << '"';
}

TEST_F(JdkCompletion, SeveralClassesOfOneNameComeInTheDocumentedOrder)
{
    const auto builders = namesOf(libraryCompletions(*library_, "Builder"));
    ASSERT_GE(builders.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(builders.begin(), builders.begin() + 3),
              (std::vector<std::string>{"java.util.Calendar.Builder", "java.util.Locale.Builder",
                                        "java.net.http.HttpClient.Builder"}));
    EXPECT_EQ(builders.back().substr(0, 4), "jdk.");

    const auto entries = namesOf(libraryCompletions(*library_, "Entry"));
    EXPECT_EQ(entries, (std::vector<std::string>{"java.util.Map.Entry", "java.security.KeyStore.Entry",
                                                  "javax.swing.RowFilter.Entry"}));
}

// Every simple name of a class the JDK lets code outside it use gives exactly the classes
// of that name, in the documented order.
TEST_F(JdkCompletion, EverySimpleNameGivesTheClassesTheJdksReflectionShows)
{
    const VisibleClasses& visible = visibleClasses();
    ASSERT_GT(visible.count, 3000u);
    std::size_t differing = 0, completedToAClass = 0, completedToItself = 0, unique = 0, uniqueToItself = 0;
    for (const auto& [simpleName, classes] : visible.bySimpleName) {
        std::vector<NamedClass> expected = classes;
        sortByPreference(expected);
        const std::vector<NamedClass> actual = libraryCompletions(*library_, simpleName);
        if (actual != expected && ++differing <= 20) {
            EXPECT_EQ(namesOf(actual), namesOf(expected)) << simpleName;
        }
        // What the Search command leaves in the field, the table first.
        const std::string field = searchField(simpleName);
        const bool isClass = classPresence(*library_, field) == ClassPresence::Present;
        for (const NamedClass& c : classes) {
            completedToAClass += isClass;
            completedToItself += field == c.name;
            unique += classes.size() == 1;
            uniqueToItself += classes.size() == 1 && field == c.name;
        }
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(uniqueToItself, unique);
    std::cout << visible.count << " public classes of exported packages, " << visible.bySimpleName.size()
              << " simple names: Search completes " << completedToAClass << " (" << 100.0 * completedToAClass / visible.count
              << "%) to a class, " << completedToItself << " to the class itself; " << unique
              << " have a simple name of their own, " << uniqueToItself << " of them completed to themselves\n";
}

// A jar on the class path: its public member classes by their simple names, and not the
// others.
TEST(JarCompletion, PublicMemberClassesOfAClassPathJar)
{
    const test::TempDir dir;
    std::vector<test::ZipEntry> entries;
    const fs::path classes = fs::path(QV_FIXTURES_DIR) / "classes";
    for (const auto& file : fs::recursive_directory_iterator(classes)) {
        if (!file.is_regular_file())
            continue;
        std::ifstream in(file.path(), std::ios::binary);
        entries.push_back({file.path().lexically_relative(classes).generic_string(),
                           std::string(std::istreambuf_iterator<char>(in), {}), true});
    }
    const fs::path jar = dir.path() / "fixtures.jar";
    test::writeZip(jar, entries);
    const auto library = openClassPath(jar.string());

    struct Case {
        const char* typed;
        std::vector<std::string> classes;
    };
    const Case cases[] = {
        {"Nested", {"fx.Outer.Nested"}},
        {"Outer.Nested", {"fx.Outer.Nested"}},
        {"Deeper", {"fx.Outer.Inner.Deeper"}},
        {"Inner.Deeper", {"fx.Outer.Inner.Deeper"}},
        {"Outer.Inner.Deeper", {"fx.Outer.Inner.Deeper"}},
        {"Outer.Deeper", {}},  // Deeper is Inner's
        {"Outer", {"fx.Outer"}},
        {"Exposed", {"fx.Enclosing.Exposed"}},  // not PackageOnly's: its outer class is not public
        {"Guarded", {}},
        {"Quiet", {}},
        {"Secret", {}},
        {"Local", {}},
        {"1", {}},
        {"Hidden", {}},  // not public
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesOf(libraryCompletions(*library, c.typed)), c.classes) << c.typed;
    EXPECT_TRUE(library->isPackageRoot("fx"));
    EXPECT_TRUE(library->isPackageRoot("java"));
    EXPECT_FALSE(library->isPackageRoot("Outer"));
}

// A class two elements hold is the first one's, and comes once (short names included,
// which a string keeps within itself).
TEST(ClassPathCompletion, AClassOfTwoElementsComesOnce)
{
    const test::TempDir dir;
    std::vector<test::ZipEntry> entries;
    for (const std::string package : {"a", "b", "c", "d"}) {
        test::ClassDraft draft;
        draft.name = package + "/Qzx";
        const std::string bytes = test::writeClass(draft);
        fs::create_directories(dir.path() / "classes" / package);
        std::ofstream(dir.path() / "classes" / package / "Qzx.class", std::ios::binary) << bytes;
        entries.push_back({draft.name + ".class", bytes, true});
    }
    test::writeZip(dir.path() / "same.jar", entries);
    const auto library = openClassPath((dir.path() / "classes").string() + ":" + (dir.path() / "same.jar").string());
    EXPECT_EQ(namesOf(libraryCompletions(*library, "Qzx")), (std::vector<std::string>{"a.Qzx", "b.Qzx", "c.Qzx", "d.Qzx"}));
}

// A package named as a class (q.Outer, holding Pub) beside the nested class q.Outer.Pub:
// forName takes q.Outer.Pub for the package's class, so the nested one is named by its
// binary name.
TEST(ClassPathCompletion, ANestedClassThatAPackageShadowsGoesByItsBinaryName)
{
    const test::TempDir dir;
    const fs::path nested = dir.path() / "nested", packaged = dir.path() / "packaged";
    fs::create_directories(dir.path() / "src" / "q" / "Outer");
    std::ofstream(dir.path() / "src" / "q" / "Outer.java") << "package q; public class Outer { public static class Pub {} }\n";
    std::ofstream(dir.path() / "src" / "q" / "Outer" / "Pub.java") << "package q.Outer; public class Pub {}\n";
    // Apart: javac refuses a package and a class of one name in one compilation.
    test::runCommand(std::string("'") + QV_JAVAC + "' -d '" + nested.string() + "' '" +
                     (dir.path() / "src" / "q" / "Outer.java").string() + "'");
    test::runCommand(std::string("'") + QV_JAVAC + "' -d '" + packaged.string() + "' '" +
                     (dir.path() / "src" / "q" / "Outer" / "Pub.java").string() + "'");
    const auto library = openClassPath(nested.string() + ":" + packaged.string());
    // The nested class's package (q) is the shorter, so it comes first.
    EXPECT_EQ(namesOf(libraryCompletions(*library, "Pub")), (std::vector<std::string>{"q.Outer$Pub", "q.Outer.Pub"}));
    EXPECT_EQ(library->forName("q.Outer$Pub")->getName(), "q.Outer$Pub");
    EXPECT_EQ(library->forName("q.Outer.Pub")->getName(), "q.Outer.Pub");
}

// The JDK as its java.base jmod: the packages its module-info does not export are not
// offered, as with the runtime image.
TEST(JmodCompletion, OnlyThePackagesTheModuleExports)
{
    const fs::path jmod = fs::path(visibleClasses().javaHome) / "jmods" / "java.base.jmod";
    if (!fs::exists(jmod))
        GTEST_SKIP() << "no " << jmod;
    const auto library = openClassPath(jmod.string());
    EXPECT_EQ(namesOf(libraryCompletions(*library, "SharedSecrets")), std::vector<std::string>{});
    EXPECT_EQ(namesOf(libraryCompletions(*library, "Optional")), (std::vector<std::string>{"java.util.Optional"}));
    EXPECT_EQ(searchFieldText(PathsData(), "Entry", library.get()).text, "java.util.Map.Entry");
}

// A class directory, behind the JDK: a folder that is no package (a name with a dot) or
// that cannot be read is passed over.
TEST(DirectoryCompletion, ClassesOfAFolderBehindTheJdks)
{
    const test::TempDir dir;
    const fs::path classes = fs::path(QV_FIXTURES_DIR) / "classes";
    fs::copy(classes / "fx", dir.path() / "fx", fs::copy_options::recursive);
    fs::create_directories(dir.path() / ".cache" / "fx");
    fs::copy(classes / "fx" / "Point.class", dir.path() / ".cache" / "fx" / "Point.class");
    fs::create_directories(dir.path() / "locked");
    fs::permissions(dir.path() / "locked", fs::perms::none);  // the superuser reads it anyway
    const auto library = openClassPath(dir.path().string());
    EXPECT_EQ(namesOf(libraryCompletions(*library, "Nested")), (std::vector<std::string>{"fx.Outer.Nested"}));
    EXPECT_EQ(namesOf(libraryCompletions(*library, "Point")), (std::vector<std::string>{"java.awt.Point", "fx.Point"}));
    EXPECT_EQ(searchFieldText(PathsData(), "Deeper", library.get()).text, "fx.Outer.Inner.Deeper");
    fs::permissions(dir.path() / "locked", fs::perms::owner_all);
}

}  // namespace
}  // namespace qv
