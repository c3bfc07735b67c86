/*
 * Exercises the window's commands against a fake library holding two classes, or in the
 * CommandsReal tests against the default class library. Each CommandsTest gets a fresh window.
 * Commands are driven through clickButton, actionPerformed, autoStart and key presses, and
 * captureConsole collects what they write to stdout and stderr. The checks cover completing a
 * short name into the field, the member-group choice and its selection, what a failed or blank
 * look-up empties and what it keeps, the documentation path and its saving at close, and that
 * Enter or a near-miss command string runs nothing.
 */
#include <QPlainTextEdit>
#include <algorithm>
#include <gtest/gtest.h>

#include "app/quorvane.h"
#include "config/config_file.h"
#include "classlib/class_library.h"
#include "support/fake_class_reflection.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

namespace qv {
namespace {

using test::captureConsole;
using test::clickButton;
using test::comboItems;

// String gets one constructor and two methods, one of them declared by java.lang.Object. JButton
// sits under javax, so the tests can check that completion keeps javax names.
std::shared_ptr<FakeClassReflection> fakeLibrary()
{
    auto library = std::make_shared<FakeClassReflection>();
    library->add("java.lang.String", {{"public java.lang.String()"},
                                      {"public int java.lang.String.length()",
                                       "public boolean java.lang.Object.equals(java.lang.Object)"}});
    library->add("javax.swing.JButton", {{"public javax.swing.JButton()"}, {"public void javax.swing.JButton.updateUI()"}});
    return library;
}

class CommandsTest : public testing::Test {
protected:
    std::string field() const { return window.name->text8(); }
    // Built per test on a new fake library, so nothing carries over from one test to the next.
    quorvane window{fakeLibrary()};
};

TEST_F(CommandsTest, SearchCompletesTheNameThenLooksItUp)
{
    window.name->setText8("String");
    const auto console = captureConsole([&] { clickButton(window, " SEARCH "); });
    EXPECT_EQ(field(), "java.lang.String");
    EXPECT_EQ(console.out, "");
    // equals (of Object) sorts before length (of String).
    EXPECT_EQ(comboItems(*window.myChoice), (std::vector<std::string>{"  Constructors", "  java.lang.Object", "  java.lang.String"}));
    // Index 2 is the searched class's own group, selected after the look-up.
    EXPECT_EQ(window.myChoice->currentIndex(), 2);
    EXPECT_EQ(window.startAt, "java.lang.String");
}

TEST_F(CommandsTest, SearchKeepsTheJavaxNameWhereTheLibraryHasIt)
{
    window.name->setText8("JButton");
    clickButton(window, " SEARCH ");
    EXPECT_EQ(field(), "javax.swing.JButton");
    ASSERT_NE(window.myChoice, nullptr);
    EXPECT_EQ(comboItems(*window.myChoice), (std::vector<std::string>{"  Constructors", "  javax.swing.JButton"}));
}

TEST_F(CommandsTest, SearchOnNamesTheTableDoesNotHold)
{
    struct Case {
        const char* typed;
        const char* out;  // the console line
    };
    // The last three cases find a class or do nothing, so they must print nothing.
    const Case cases[] = {
        {"Strng", "Class not found : Strng\n"},
        {"  Strng  ", "Class not found : Strng\n"},        // the look-up trims
        {" String", "Class not found : String\n"},         // not completed: the table has no " String"
        {"java.lang.String", ""},                          // qualified names are looked up as typed
        {"", ""},                                          // nothing happens
        {"   ", ""},
    };
    for (const Case& c : cases) {
        window.name->setText8(c.typed);
        const auto console = captureConsole([&] { clickButton(window, " SEARCH "); });
        // The field keeps exactly what was typed, spaces included, because none of these names is
        // completed.
        EXPECT_EQ(field(), c.typed);
        EXPECT_EQ(console.out, c.out) << '"' << c.typed << '"';
        EXPECT_EQ(console.err, "");
    }
}

TEST_F(CommandsTest, NotFoundEmptiesTheDisplayButKeepsTheModel)
{
    window.name->setText8("java.lang.String");
    clickButton(window, " SEARCH ");
    // Three components are shown after a class is found. The miss below drops them to zero.
    ASSERT_EQ(window.midLayout().count(), 3);
    const std::string firstEntry = (*window.methods)[1][0];

    window.name->setText8("java.lang.Strng");
    captureConsole([&] { clickButton(window, " SEARCH "); });
    EXPECT_EQ(window.midLayout().count(), 0);
    // The miss empties only the display: the member entries found for String are unchanged.
    EXPECT_EQ((*window.methods)[1][0], firstEntry);
    EXPECT_EQ((*window.k)[1], 1);

    window.name->setText8("java.lang.String");
    clickButton(window, " SEARCH ");
    EXPECT_EQ(window.midLayout().count(), 3);
}

TEST_F(CommandsTest, EmptyNameEmptiesTheTextsOnly)
{
    window.name->setText8("java.lang.String");
    clickButton(window, " SEARCH ");
    window.name->setText8(" ");
    const auto console = captureConsole([&] { clickButton(window, " SEARCH "); });
    EXPECT_TRUE(window.n.empty());
    // A blank name leaves the display of the earlier search showing and prints nothing.
    EXPECT_EQ(window.midLayout().count(), 3);
    EXPECT_EQ(console.out + console.err, "");
}

TEST_F(CommandsTest, DocPathTakesTheFieldAsTypedAndSavesOnlyAtClose)
{
    test::TempDir dir;
    const auto previous = std::filesystem::current_path();
    // The config file is looked for in the current directory, so the test works in a temporary one
    // and moves back at the end.
    std::filesystem::current_path(dir.path());

    window.name->setText8("  /docs/api ");
    window.searchFor->setFocus();  // the focus is elsewhere before the command
    clickButton(window, "Doc Path");
    // The path is stored untrimmed, and the field is emptied.
    EXPECT_EQ(window.docpath, "  /docs/api ");
    EXPECT_EQ(field(), "");
    // The class-name field is the window's focus widget: it has the focus whenever the
    // window is active (the offscreen window never is).
    EXPECT_EQ(window.focusWidget(), window.name);
    // Setting the path writes no file yet.
    EXPECT_FALSE(std::filesystem::exists(dir / "Quorvane.cfg"));

    clickButton(window, "Doc Path");  // an empty field gives an empty root
    EXPECT_EQ(window.docpath, "");
    window.name->setText8("/final");
    clickButton(window, "Doc Path");
    window.close();
    // Only the last path set is written, and only when the window closes.
    EXPECT_EQ(test::readBytes(dir / "Quorvane.cfg"), "/final");
    std::filesystem::current_path(previous);
}

TEST_F(CommandsTest, ClearEmptiesTheFieldsOnly)
{
    window.docpath = "/docs";
    window.name->setText8("java.lang.String");
    clickButton(window, " SEARCH ");
    window.ta->setPlainText("documentation");
    window.searchFor->setText8("len");
    QListWidget* list = window.myList;

    clickButton(window, "Clear");
    EXPECT_EQ(field(), "");
    EXPECT_EQ(window.searchFor->text8(), "");
    // Clear keeps the same list widget with its one entry, the documentation text and the doc
    // path.
    EXPECT_EQ(window.myList, list);
    EXPECT_EQ(window.myList->count(), 1);
    EXPECT_EQ(window.ta->toPlainText(), "documentation");
    EXPECT_EQ(window.docpath, "/docs");
}

TEST_F(CommandsTest, OnlyTheCommandStringsDispatch)
{
    // A command runs only on its exact string. " Search " is the search command even though the
    // button reads " SEARCH ", so none of these near misses does anything.
    for (const char* command : {" SEARCH ", "Search", "doc path", "", "clear"}) {
        window.name->setText8("String");
        window.actionPerformed(command);
        EXPECT_EQ(field(), "String") << command;
        EXPECT_EQ(window.docpath, "");
    }
    window.actionPerformed(" Search ");
    EXPECT_EQ(field(), "java.lang.String");
}

TEST_F(CommandsTest, EnterNeverRunsACommand)
{
    for (const char* text : {" Search ", "Doc Path", "Clear", "String"}) {
        for (TextField* field : {window.name, window.searchFor}) {
            field->setText8(text);
            // Buttons turn off auto-default, so Enter in either field fires no command whatever
            // the field holds.
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_EQ(field->text8(), text);
            EXPECT_EQ(window.docpath, "");
            EXPECT_EQ(window.midLayout().count(), 0);
            field->setText8("");
        }
    }
}

TEST_F(CommandsTest, AutoStart)
{
    window.searchFor->setText8("len");
    // An unknown class passed to autoStart empties both fields, prints nothing and leaves the
    // display empty.
    const auto unknown = captureConsole([&] { window.autoStart("NoSuchClass"); });
    EXPECT_EQ(field(), "");
    EXPECT_EQ(window.searchFor->text8(), "");
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(window.midLayout().count(), 0);

    window.autoStart("JButton");  // no rewrite here
    EXPECT_EQ(field(), "javax.swing.JButton");
    ASSERT_NE(window.myChoice, nullptr);
    EXPECT_EQ(comboItems(*window.myChoice), (std::vector<std::string>{"  Constructors", "  javax.swing.JButton"}));
}

TEST_F(CommandsTest, GetSelectionIsAlwaysEmpty)
{
    window.name->setText8("java.lang.String");
    clickButton(window, " SEARCH ");
    test::pickMember(window, 0);
    // Even after a member is picked, getSelection returns an empty string.
    EXPECT_EQ(window.getSelection(), "");
}

TEST_F(CommandsTest, HideAndShowKeepEverything)
{
    window.name->setText8("java.lang.String");
    window.searchFor->setText8("l");
    clickButton(window, " SEARCH ");
    window.ta->setPlainText("text");
    QListWidget* list = window.myList;
    // Hiding and showing again keep the fields, the list widget, the documentation text and the
    // display.
    window.hideIt();
    EXPECT_FALSE(window.isVisible());
    window.showIt();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(field(), "java.lang.String");
    EXPECT_EQ(window.searchFor->text8(), "l");
    EXPECT_EQ(window.myList, list);
    EXPECT_EQ(window.ta->toPlainText(), "text");
    EXPECT_EQ(window.midLayout().count(), 3);
}

TEST_F(CommandsTest, BrokenLibraryEmptiesTheDisplayWithOneLine)
{
    auto library = fakeLibrary();
    // A class the fake library reports as broken with this message.
    library->addBroken("p.Broken", "p/Broken.class: truncated constant pool");
    quorvane broken{library};
    broken.name->setText8("java.lang.String");
    clickButton(broken, " SEARCH ");
    broken.name->setText8("p.Broken");
    const auto console = captureConsole([&] { clickButton(broken, " SEARCH "); });
    EXPECT_EQ(console.out, "");
    // The CLI's words for a broken library, and no other class's members under the name.
    EXPECT_EQ(console.err, "p/Broken.class: truncated constant pool\n");
    EXPECT_EQ(broken.midLayout().count(), 0);
    ASSERT_FALSE(broken.n.empty());  // the model stays: String's
    // The model still holds String's members from the earlier search.
    EXPECT_NE(broken.n.front().find("String"), std::string::npos) << broken.n.front();
}

TEST(CommandsReal, JavaxNameKeptOnThisJdk)
{
    // These tests depend on the class library installed on the machine.
    quorvane window{openDefaultClassLibrary()};
    window.name->setText8("JButton");
    const auto console = captureConsole([&] { clickButton(window, " SEARCH "); });
    EXPECT_EQ(window.name->text8(), "javax.swing.JButton");
    EXPECT_EQ(console.out, "");
    ASSERT_NE(window.myChoice, nullptr);
    EXPECT_GT(window.myChoice->count(), 5);
    // The searched class's own group is the one selected.
    EXPECT_EQ(window.myChoice->currentText(), "  javax.swing.JButton");

    window.autoStart("JTable");
    EXPECT_EQ(window.name->text8(), "javax.swing.JTable");
    EXPECT_EQ(window.myChoice->currentText(), "  javax.swing.JTable");
}

// Names the page table lacks are completed through the library's own classes, into the
// field, without a word on the console.
TEST(CommandsReal, NamesTheTableLacksAreCompletedThroughTheLibrary)
{
    quorvane window{openDefaultClassLibrary()};
    window.name->setText8("Optional");
    const auto console = captureConsole([&] { clickButton(window, " SEARCH "); });
    EXPECT_EQ(window.name->text8(), "java.util.Optional");
    EXPECT_EQ(console.out, "");
    EXPECT_EQ(console.err, "");
    ASSERT_NE(window.myChoice, nullptr);
    EXPECT_EQ(window.myChoice->currentText(), "  java.util.Optional");
    ASSERT_NE(window.myList, nullptr);
    const auto members = test::listItems(*window.myList);
    EXPECT_TRUE(std::any_of(members.begin(), members.end(),
                            [](const std::string& m) { return m.find("isPresent()") != std::string::npos; }))
        << testing::PrintToString(members);

    // A nested class by its simple name, and a host asking for one.
    window.name->setText8("Entry");
    clickButton(window, " SEARCH ");
    EXPECT_EQ(window.name->text8(), "java.util.Map.Entry");
    window.autoStart("LocalDate");
    EXPECT_EQ(window.name->text8(), "java.time.LocalDate");
    EXPECT_EQ(window.myChoice->currentText(), "  java.time.LocalDate");
    // A page of the table whose class this JDK no longer has (org.omg.CORBA.Context).
    window.autoStart("Context");
    // The name resolves to a class that this library has.
    EXPECT_EQ(window.name->text8(), "javax.naming.Context");
    window.name->setText8("Context");
    clickButton(window, " SEARCH ");
    EXPECT_EQ(window.name->text8(), "javax.naming.Context");

    // A name that starts with a package of the library is taken as typed.
    window.name->setText8("java.util.Optionl");
    const auto missing = captureConsole([&] { clickButton(window, " SEARCH "); });
    EXPECT_EQ(window.name->text8(), "java.util.Optionl");
    EXPECT_EQ(missing.out, "Class not found : java.util.Optionl\n");
}

// With no documentation root at all, a pick shows the documentation the JDK's own sources
// give, when the JDK keeps them (lib/src.zip).
TEST(CommandsReal, WithoutADocPathAPickShowsTheJdksSources)
{
    const std::vector<std::string> sources = openDefaultClassLibrary()->documentationSourcesFor("java.lang.String");
    // The test is skipped rather than failed where the library keeps no sources.
    if (sources.empty())
        GTEST_SKIP() << "this JDK keeps no sources";
    quorvane window{openDefaultClassLibrary()};
    ASSERT_EQ(window.docpath, "");
    window.name->setText8("String");
    clickButton(window, " SEARCH ");
    ASSERT_NE(window.myList, nullptr);
    // Member rows hold the name padded to a column, then the signature.
    const int row = test::rowOf(window, "indexOf             int indexOf(String,int)");
    ASSERT_GE(row, 0);
    test::pickMember(window, row);
    ASSERT_NE(window.ta, nullptr);
    const std::string text = window.ta->toPlainText().toStdString();
    // The documentation opens with the declaration, indented by three blanks, followed by its
    // description.
    EXPECT_TRUE(text.starts_with("   public int indexOf(String str, int fromIndex)\n\n   Returns the index")) << text;
    EXPECT_NE(text.find("fromIndex - the index from which to start the search."), std::string::npos) << text;
}

}  // namespace
}  // namespace qv
