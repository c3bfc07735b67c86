/*
 * Checks two completion rules: completeClassName, which turns a typed simple or dotted name into a
 * fully qualified name through the page table in PathsData, and swingPackageName, which rewrites a
 * javax.swing name to com.sun.java.swing only when the presence callback finds the old class and
 * not the new one. The cases fix which page wins where several share a name, as List gives
 * java.awt.List and Date gives java.sql.Date. They also show that qualified, lowercase, padded or
 * empty input completes to nothing.
 */
#include "completion/class_name_resolution.h"

#include <gtest/gtest.h>

#include <set>

namespace qv {
namespace {

struct Completion {
    const char* typed;
    const char* completed;  // nullptr: the table does not hold it
};

// Lets gtest name each failing parameter by its typed text instead of printing the struct's raw
// bytes.
void PrintTo(const Completion& c, std::ostream* os)
{
    *os << '"' << c.typed << '"';
}

class CompleteClassName : public testing::TestWithParam<Completion> {
protected:
    // Default-constructed table; each parameterised test gets a fresh one from the fixture.
    PathsData pages;
};

TEST_P(CompleteClassName, FirstMatchInTableOrder)
{
    const auto got = completeClassName(pages, GetParam().typed);
    // A null completed means the case expects no completion at all, so the result must be nullopt.
    if (GetParam().completed)
        EXPECT_EQ(got, std::optional<std::string>(GetParam().completed));
    else
        EXPECT_EQ(got, std::nullopt);
}

// TextLine completes to the nested TextLine.TextLineMetrics page, so a match need not end at the
// typed name, while Entry alone finds nothing even though Map.Entry is in the table.
INSTANTIATE_TEST_SUITE_P(
    Names, CompleteClassName,
    testing::Values(Completion{"String", "java.lang.String"}, Completion{"Map", "java.util.Map"},
                    Completion{"Map.Entry", "java.util.Map.Entry"},
                    Completion{"Point2D.Double", "java.awt.geom.Point2D.Double"},
                    Completion{"List", "java.awt.List"}, Completion{"Date", "java.sql.Date"},
                    Completion{"Object", "java.lang.Object"}, Completion{"Array", "java.lang.reflect.Array"},
                    Completion{"Entry", nullptr},
                    Completion{"TextLine", "java.awt.font.TextLine.TextLineMetrics"},
                    Completion{"java.lang.String", nullptr}, Completion{"string", nullptr},
                    Completion{" String", nullptr}, Completion{"String ", nullptr}, Completion{"", nullptr},
                    Completion{"Graphics", "java.awt.Graphics"}, Completion{"JButton", "javax.swing.JButton"},
                    Completion{"_NamingContextStub", "org.omg.CosNaming._NamingContextStub"}));

TEST(SwingPackageName, RewritesOnlyWhereTheOldPackageIsTheOnlyOne)
{
    std::set<std::string, std::less<>> classes;
    // The lambda holds classes by reference, so each reassignment below changes what presence
    // reports without building a new callback.
    auto presence = [&](std::string_view name) {
        return classes.contains(name) ? ClassPresence::Present : ClassPresence::Absent;
    };

    classes = {"javax.swing.JButton", "com.sun.java.swing.JButton"};
    EXPECT_EQ(swingPackageName("javax.swing.JButton", presence), "javax.swing.JButton");
    classes = {"javax.swing.JButton"};
    EXPECT_EQ(swingPackageName("javax.swing.JButton", presence), "javax.swing.JButton");
    classes = {};
    EXPECT_EQ(swingPackageName("javax.swing.JButton", presence), "javax.swing.JButton");
    classes = {"com.sun.java.swing.JButton"};  // a class library of the 1.1 generation
    EXPECT_EQ(swingPackageName("javax.swing.JButton", presence), "com.sun.java.swing.JButton");
    // Only javax.swing names are candidates for the rewrite; java.lang.String passes through
    // unchanged.
    EXPECT_EQ(swingPackageName("java.lang.String", presence), "java.lang.String");
}

TEST(SwingPackageName, KeepsTheNameWhenTheLibraryCannotTell)
{
    // Unknown for any javax name means the new package's presence cannot be decided, so the name
    // is kept even though the old package reports Present.
    auto broken = [](std::string_view name) {
        return name.starts_with("javax") ? ClassPresence::Unknown : ClassPresence::Present;
    };
    EXPECT_EQ(swingPackageName("javax.swing.JButton", broken), "javax.swing.JButton");
}

}  // namespace
}  // namespace qv
