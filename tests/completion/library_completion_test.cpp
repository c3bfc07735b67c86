// The order completions come in, and when the library is asked at all.

#include "completion/library_completion.h"
#include "completion/class_name_resolution.h"

#include <gtest/gtest.h>

#include <map>

namespace qv {
namespace {

TEST(SortByPreference, PackageGroupsThenShorterPackagesThenNames)
{
    // Mixes java.* packages, a javax package, the unnamed package, a non-java package and two
    // classes each in java.util and java.net.http, so every sort key takes part.
    std::vector<NamedClass> classes = {
        {"", "Builder"},
        {"org.example", "org.example.Builder"},
        {"javax.xml.catalog", "javax.xml.catalog.CatalogFeatures.Builder"},
        {"java.util.stream", "java.util.stream.Stream.Builder"},
        {"java.net.http", "java.net.http.HttpRequest.Builder"},
        {"java.net.http", "java.net.http.HttpClient.Builder"},
        {"java.time", "java.time.Builder"},
        {"java.nio.file", "java.nio.file.Builder"},
        {"java.io", "java.io.Builder"},
        {"java.util", "java.util.Locale.Builder"},
        {"java.util", "java.util.Calendar.Builder"},
        {"java.lang", "java.lang.Builder"},
        {"javaz", "javaz.Builder"},  // not a java.* package
    };
    sortByPreference(classes);
    std::vector<std::string> names;
    for (const NamedClass& c : classes)
        names.push_back(c.name);
    // Within one package classes sort by name (Calendar before Locale, HttpClient before
    // HttpRequest), and the unnamed package's Builder lands after javax and before javaz and
    // org.example.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "java.lang.Builder", "java.util.Calendar.Builder", "java.util.Locale.Builder",
                         "java.io.Builder", "java.nio.file.Builder", "java.time.Builder",
                         "java.net.http.HttpClient.Builder", "java.net.http.HttpRequest.Builder",
                         "java.util.stream.Stream.Builder", "javax.xml.catalog.CatalogFeatures.Builder", "Builder",
                         "javaz.Builder", "org.example.Builder"}));
}

// A library of a few classes, each named by its simple name; `asked` counts the look-ups
// by simple name.
class SmallLibrary : public ClassReflection {
public:
    // Presence is signalled only by whether the call throws: ClassNotFoundError for every name but
    // the three listed, and a null pointer for those, which the tests never dereference.
    std::shared_ptr<const ReflectedClass> forName(std::string_view name) override
    {
        if (broken)
            throw ClassLibraryError("lib/modules: cannot read");
        if (name != "p.Named" && name != "q.Named" && name != "Named2")
            throw ClassNotFoundError(std::string(name));
        return nullptr;
    }
    // asked is bumped before the broken check, so a look-up that throws still counts.
    std::vector<NamedClass> classesNamed(std::string_view name) override
    {
        ++asked;
        if (broken)
            throw ClassLibraryError("lib/modules: cannot read");
        // Given in q-then-p order, so the expected p.Named shows the result is reordered rather
        // than the library's first entry.
        if (name == "Named")
            return {{"q", "q.Named"}, {"p", "p.Named"}};
        return {};
    }
    // Only p and q are package roots, so a name starting with Outer is not treated as already
    // qualified and is still looked up.
    bool isPackageRoot(std::string_view name) override { return name == "p" || name == "q"; }

    int asked = 0;
    bool broken = false;
};

TEST(CompleteFromLibrary, OnlyNamesThatAreNeitherClassesNorQualified)
{
    struct Case {
        const char* typed;
        std::optional<std::string> completed;
        int asked;
    };
    const Case cases[] = {
        {"Named", "p.Named", 1},    // the first in order
        {"Named2", std::nullopt, 0},  // a class as typed
        {"p.Nameless", std::nullopt, 0},  // starts with a package
        {"Nameless", std::nullopt, 1},
        {"Outer.Named", std::nullopt, 1},  // Outer is no package: asked
    };
    // A fresh library per case keeps asked counting only that case's look-ups.
    for (const Case& c : cases) {
        SmallLibrary library;
        EXPECT_EQ(completeFromLibrary(library, c.typed), c.completed) << c.typed;
        EXPECT_EQ(library.asked, c.asked) << c.typed;
    }
}

TEST(CompleteFromLibrary, ABrokenLibraryCompletesNothingAndLeavesTheLookUpToSayWhy)
{
    SmallLibrary library;
    library.broken = true;
    // completeFromLibrary turns the ClassLibraryError into nullopt, while libraryCompletions lets
    // the same error through to its caller.
    EXPECT_EQ(completeFromLibrary(library, "Named"), std::nullopt);
    EXPECT_THROW(libraryCompletions(library, "Named"), ClassLibraryError);
}

// The Search command's resolution of a name the table completes: the Swing package rule
// where it applies, each class asked about once.
TEST(ResolveSearchField, AsksTheLibraryOncePerName)
{
    // Records every forName argument in call order; only the old Swing name exists, all others
    // throw ClassNotFoundError.
    class OldSwingLibrary : public ClassReflection {
    public:
        std::shared_ptr<const ReflectedClass> forName(std::string_view name) override
        {
            asked.emplace_back(name);
            if (name != "com.sun.java.swing.JButton")
                throw ClassNotFoundError(std::string(name));
            return nullptr;
        }
        std::vector<NamedClass> classesNamed(std::string_view) override { return {}; }
        bool isPackageRoot(std::string_view) override { return false; }
        std::vector<std::string> asked;
    };
    const std::optional<std::string> table = "javax.swing.JButton";
    OldSwingLibrary library;
    EXPECT_EQ(resolveSearchField(table, "JButton", &library).text, "com.sun.java.swing.JButton");
    // The old package is asked about first, then the table's own name, each exactly once.
    EXPECT_EQ(library.asked, (std::vector<std::string>{"com.sun.java.swing.JButton", "javax.swing.JButton"}));

    OldSwingLibrary withoutTheRule;
    // SwingRule::Skip turns off the rewrite, so the table's javax name is kept as the field text.
    EXPECT_EQ(resolveSearchField(table, "JButton", &withoutTheRule, SwingRule::Skip).text, "javax.swing.JButton");
    // Absent, so the library completes the typed name, itself asked about first.
    EXPECT_EQ(withoutTheRule.asked, (std::vector<std::string>{"javax.swing.JButton", "JButton"}));

    // Without a library the table's answer is taken as it stands and marked completed; with no
    // table answer completed is false.
    const SearchFieldText noLibrary = resolveSearchField(table, "JButton", nullptr);
    EXPECT_EQ(noLibrary.text, "javax.swing.JButton");
    EXPECT_TRUE(noLibrary.completed);
    EXPECT_FALSE(resolveSearchField(std::nullopt, "Nothing", nullptr).completed);
}

}  // namespace
}  // namespace qv
