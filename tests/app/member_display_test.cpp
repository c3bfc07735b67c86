/*
 * Checks what a quorvane window shows after a class look-up: the placement and styling of the
 * group choice, member list and read-only text area, and which page entry the text area gets when
 * a member is picked. A fake reflection library supplies four classes, and SetUp writes p.Widget's
 * page into a temporary directory that the window's docpath points to. Each test looks a class up
 * through the name field and search(), then drives the widgets through the fixture helpers. The
 * tests follow the list being rebuilt on a group change, the text being refilled on a pick, and
 * the model being kept when a class is refused. One test runs against the installed class library,
 * and one saves a screenshot.
 */
#include <QFontInfo>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/quorvane.h"
#include "classlib/class_library.h"
#include "docs/page_reader.h"
#include "docs/shown_text.h"
#include "support/fake_class_reflection.h"
#include "toolkit/awt_style.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

namespace qv {
namespace {

using test::comboItems;
using test::listItems;

// A documentation page whose entries say which member and comma count they belong to.
constexpr const char* kWidgetPage =
    "<H2>Constructor Detail</H2>\n"
    "public <B>Widget</B>()\n"
    "<DD>entry Widget/0\n"
    "<HR>\n"
    "<H2>Method Detail</H2>\n"
    "public void <B>size</B>()\n"
    "<DD>entry size/0\n"
    "<HR>\n"
    "public void <B>size</B>(int&nbsp;a, int&nbsp;b, int&nbsp;c)\n"
    "<DD>entry size/2\n"
    "<HR>\n"
    "public void <B>one</B>(String&nbsp;s)\n"
    "<DD>entry one(String)\n"
    "<HR>\n"
    "public void <B>one</B>(int&nbsp;a)\n"
    "<DD>entry one/0\n"
    "<HR>\n"
    "public void <B>many</B>(int a, int b, int c, int d, int e, int f, int g, int h)\n"
    "<DD>entry many/6\n"
    "<HR>\n"
    "public void <B>throwing</B>(int&nbsp;a) throws A, B\n"
    "<DD>entry throwing/1\n"
    "<HR>\n"
    "public int <B>indexOf</B>(String&nbsp;s, int&nbsp;from)\n"
    "<DD>entry indexOf/1\n"
    "<HR>\n"
    "public void <B>eighteenCharacters</B>()\n"
    "<DD>entry eighteenCharacters/0\n"
    "<HR>\n";

// Each add() takes constructor strings, then method strings. Widget's inherited
// java.lang.Object.equals forms a third group, which the tests expect as "  java.lang.Object".
// That leaves eight methods in Widget's own group. p.Empty has no members at all, and p.Huge has
// one method whose page entry is huge.
std::shared_ptr<FakeClassReflection> fakeLibrary()
{
    auto library = std::make_shared<FakeClassReflection>();
    library->add("p.Widget", {{"public p.Widget()"},
                              {"public void p.Widget.size()", "public void p.Widget.size(int,int,int)",
                               "public void p.Widget.one(int)", "public void p.Widget.one(java.lang.String)",
                               "public void p.Widget.many(int,int,int,int,int,int,int,int)",
                               "public void p.Widget.throwing(int) throws p.A,p.B",
                               "public int p.Widget.indexOf(java.lang.String,int)",
                               "public void p.Widget.eighteenCharacters()",
                               "public boolean java.lang.Object.equals(java.lang.Object)"}});
    library->add("p.Empty", {});
    library->add("p.Huge", {{}, {"public void p.Huge.big()"}});
    std::vector<std::string> many;
    // 351 methods, named m1000 to m1350 so that every name has the same length, are enough to make
    // the look-up report "too many members".
    for (int i = 0; i < 351; ++i)
        many.push_back("public void p.Big.m" + std::to_string(1000 + i) + "()");
    library->add("p.Big", {{}, many});
    return library;
}

class MemberDisplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The page must exist before any look-up, since a pick reads it from docpath at that
        // moment.
        docs.write("p.Widget.html", kWidgetPage);
        window.docpath = docs.path().string();
    }

    void lookUp(const std::string& className)
    {
        window.name->setText8(className);
        window.search();
    }

    int rowOf(const std::string& text) const { return test::rowOf(window, text); }

    // Declared before window, so the directory is built first and removed only after the window is
    // destroyed.
    test::TempDir docs;
    quorvane window{fakeLibrary()};
};

TEST_F(MemberDisplayTest, RebuildPutsChoiceListAndTextAreaInPlace)
{
    lookUp("p.Widget");
    const auto area = test::displayArea(window);
    EXPECT_EQ(area.north, window.myChoice);
    EXPECT_EQ(area.center, window.myList);
    EXPECT_EQ(area.south, window.ta);

    // The own class's group, at index 1, is the one chosen after a look-up, not the constructors.
    EXPECT_EQ(comboItems(*window.myChoice), (std::vector<std::string>{"  Constructors", "  p.Widget", "  java.lang.Object"}));
    EXPECT_EQ(window.myChoice->currentIndex(), 1);
    const auto items = listItems(*window.myList);
    ASSERT_EQ(items.size(), 8u);
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i], " " + (*window.methods)[1][i]);
    EXPECT_EQ(window.myList->visibleRows(), 8);
    EXPECT_EQ(window.myList->selectionMode(), QAbstractItemView::SingleSelection);

    EXPECT_EQ(window.myChoice->palette().color(QPalette::Button), awt::yellow);
    EXPECT_TRUE(window.myChoice->font().bold());
    EXPECT_EQ(window.myChoice->font().pixelSize(), 14);
    EXPECT_EQ(window.myList->palette().color(QPalette::Base), awt::cyan);
    EXPECT_EQ(window.myList->font().pixelSize(), 12);
    EXPECT_FALSE(window.myList->font().bold());
    const QFontMetrics listMetrics(window.myList->font());
    // An 'i' and a 'W' of equal width are what a monospaced font gives, and the column test below
    // relies on it.
    EXPECT_EQ(listMetrics.horizontalAdvance('i'), listMetrics.horizontalAdvance('W'));  // monospaced
    EXPECT_TRUE(window.ta->isReadOnly());
    // The text area's lilac is a plain QColor, not one of the awt constants.
    EXPECT_EQ(window.ta->palette().color(QPalette::Base), QColor(240, 210, 255));
    EXPECT_EQ(window.ta->palette().color(QPalette::Text), awt::black);
    EXPECT_EQ(window.ta->font().pixelSize(), 14);
    EXPECT_FALSE(window.ta->font().bold());
    EXPECT_EQ(window.ta->toPlainText(), "");
}

TEST_F(MemberDisplayTest, SignaturesLineUpInOneColumn)
{
    lookUp("p.Widget");
    QApplication::processEvents();
    const QFontMetrics metrics(window.myList->font());
    int column = -1;
    for (const std::string& item : listItems(*window.myList)) {
        if (item.find("eighteenCharacters") != std::string::npos)
            continue;  // a name of 18 characters or more pushes its text right
        // The first 21 characters are the leading space plus the name padded to 20, for example "
        // size" followed by 16 spaces. In a monospaced font they end at the same x on every row.
        const int x = metrics.horizontalAdvance(QString::fromStdString(item.substr(0, 21)));
        if (column < 0)
            column = x;
        EXPECT_EQ(x, column) << item;
    }
}

TEST_F(MemberDisplayTest, GroupChangeReplacesTheListAndEmptiesTheText)
{
    lookUp("p.Widget");
    test::pickMember(window, rowOf("size"));
    EXPECT_FALSE(window.ta->toPlainText().isEmpty());
    // A QPointer keeps the comparison below meaningful even if the old list is deleted by the
    // rebuild.
    QPointer<MyList> before = window.myList;
    QPlainTextEdit* textArea = window.ta;

    test::chooseGroup(window, 2);
    EXPECT_EQ(window.myChoice->currentIndex(), 2);
    EXPECT_NE(window.myList, before);
    EXPECT_EQ(listItems(*window.myList), (std::vector<std::string>{" " + (*window.methods)[2][0]}));
    // Only the list is replaced: the text area stays the same object and is emptied.
    EXPECT_EQ(window.ta, textArea);
    EXPECT_EQ(window.ta->toPlainText(), "");
    const auto area = test::displayArea(window);
    EXPECT_EQ(area.center, window.myList);
    EXPECT_EQ(area.south, window.ta);
}

TEST_F(MemberDisplayTest, ProgramSelectionFiresNothing)
{
    lookUp("p.Widget");
    QPointer<MyList> before = window.myList;
    // Setting the index from code, unlike choosing it, must not rebuild the list, so the eight
    // Widget rows remain.
    window.myChoice->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(window.myList, before);
    EXPECT_EQ(listItems(*window.myList).size(), 8u);
}

TEST_F(MemberDisplayTest, MemberPickCutsNameAndCountsCommas)
{
    lookUp("p.Widget");
    struct Pick {
        const char* entryStart;  // how the entry starts
        const char* member;
        const char* text;        // the page entry that must be shown
    };
    // Overloads are told apart by the commas of the whole signature line. For example,
    // size(int,int,int) has two commas and matches the page line with two, giving "entry size/2",
    // while size() matches the line with none.
    const Pick picks[] = {
        {"indexOf ", "indexOf", "entry indexOf/1"},
        {"size                void size()", "size", "entry size/0"},
        {"one                 void one(int)", "one", "entry one/0"},
        // Overloads of one comma count: the parameter types of the entry tell them apart.
        {"one                 void one(String)", "one", "entry one(String)"},
        {"size                void size(int,int,int)", "size", "entry size/2"},
        {"many ", "many", "entry many/6"},
        {"throwing ", "throwing", "entry throwing/1"},
        {"eighteenCharacters", "eighteenCharacters", "entry eighteenCharacters/0"},
    };
    for (const Pick& pick : picks) {
        test::pickMember(window, rowOf(pick.entryStart));
        // ss holds only the member name, cut from its return type and parameters.
        EXPECT_EQ(window.ss, pick.member);
        EXPECT_TRUE(window.ta->toPlainText().contains(pick.text)) << pick.entryStart << ":\n"
                                                                   << window.ta->toPlainText().toStdString();
    }
}

TEST_F(MemberDisplayTest, PressingThePickedMemberAgainReadsItsPageAgain)
{
    const std::string root = window.docpath;
    // With a directory that does not exist, the first pick finds no page and leaves the text
    // empty.
    window.docpath = "/no/such/docs";
    lookUp("p.Widget");
    test::pickMember(window, rowOf("indexOf"));
    EXPECT_EQ(window.ta->toPlainText(), "");
    window.docpath = root;
    // Picking the same row again after docpath is restored must read the page again, so a failed
    // read is not remembered.
    test::pickMember(window, rowOf("indexOf"));
    EXPECT_TRUE(window.ta->toPlainText().contains("entry indexOf/1"));

    // The keyboard moves the selection and picks as it goes.
    window.myList->setFocus();
    // The row below indexOf holds many, and moving onto it picks it without a click.
    QTest::keyClick(window.myList, Qt::Key_Down);
    EXPECT_EQ(window.ss, "many");
    EXPECT_TRUE(window.ta->toPlainText().contains("entry many/6"));
}

// An entry of one line of ten megabytes: the page reader keeps its first 4 MiB and the
// text area gets a bounded part of those, so the window answers at once instead of
// laying the line out for minutes.
TEST_F(MemberDisplayTest, AHugeEntryIsShownCut)
{
    // 10 << 20 is ten MiB of 'w' on the single line that starts with "<DD>".
    docs.write("p.Huge.html", "<H2>Method Detail</H2>\npublic void <B>big</B>()\n<DD>" + std::string(10 << 20, 'w') +
                                  "\n<DD>after\n<HR>\n");
    lookUp("p.Huge");
    test::pickMember(window, rowOf("big"));
    const QString shown = window.ta->toPlainText();
    // The shown line is three spaces of indent and then w's, kMaxShownLineBytes bytes in all,
    // before the marker.
    const std::string kept = "   " + std::string(kMaxShownLineBytes - 3, 'w');
    // The reader keeps kMaxPageLineBytes bytes of the raw line, which includes the 4 bytes of
    // "<DD>". The count of hidden characters is therefore what remains after the shown w's, and
    // the next entry, "after", still follows.
    EXPECT_EQ(shown.toStdString(), "   public void big()\n\n" + kept + " … [" +
                                       std::to_string(kMaxPageLineBytes - 4 - (kMaxShownLineBytes - 3)) +
                                       " more characters not shown]\n   after\n");
}

TEST_F(MemberDisplayTest, TheSelectedGroupNamesThePage)
{
    lookUp("p.Widget");
    // The first group: the class-name field names the page.
    test::chooseGroup(window, 0);
    test::pickMember(window, 0);
    EXPECT_EQ(window.ss, "Widget");
    EXPECT_TRUE(window.ta->toPlainText().contains("entry Widget/0"));

    // Another group: its label names the page, here java.lang.Object, which has none.
    docs.write("java.lang.Object.html",
               "Constructor Detail\npublic boolean <B>equals</B>(Object&nbsp;obj)\n<DD>from Object's page\n<HR>\n");
    test::chooseGroup(window, 2);
    test::pickMember(window, 0);
    EXPECT_EQ(window.ss, "equals");
    EXPECT_TRUE(window.ta->toPlainText().contains("from Object's page"));
}

TEST_F(MemberDisplayTest, ClassWithoutMembersShowsEmptyWidgets)
{
    lookUp("p.Empty");
    EXPECT_EQ(window.myChoice->count(), 0);
    // With no groups at all, the choice has no current index rather than index 0.
    EXPECT_EQ(window.myChoice->currentIndex(), -1);
    EXPECT_EQ(window.myList->count(), 0);
    EXPECT_EQ(window.ta->toPlainText(), "");
}

TEST_F(MemberDisplayTest, NewLookUpBringsANewEmptyTextArea)
{
    lookUp("p.Widget");
    test::pickMember(window, rowOf("size"));
    QPointer<QPlainTextEdit> first = window.ta;
    lookUp("p.Widget");
    // Each look-up makes a new text area, so text from an earlier pick cannot remain.
    EXPECT_NE(window.ta, first);
    EXPECT_EQ(window.ta->toPlainText(), "");
}

TEST_F(MemberDisplayTest, ClassTooBigToShowEmptiesTheDisplayAndKeepsTheModel)
{
    lookUp("p.Widget");
    // A copy of the labels, to show that the refused class leaves the model untouched.
    const auto labels = *window.classes;

    const auto console = test::captureConsole([&] { lookUp("p.Big"); });
    // The refusal writes exactly one line to stderr.
    EXPECT_EQ(std::count(console.err.begin(), console.err.end(), '\n'), 1) << console.err;
    EXPECT_NE(console.err.find("too many members"), std::string::npos);
    // No list of Widget's members under Big's name; the model is still Widget's.
    EXPECT_EQ(window.midLayout().count(), 0);
    EXPECT_EQ(*window.classes, labels);
    EXPECT_EQ((*window.classes)[1], "p.Widget");
    // The next class shows as always.
    lookUp("p.Widget");
    // The choice, list and text area come back on the next look-up that fits.
    EXPECT_EQ(window.midLayout().count(), 3);
}

TEST(MemberDisplayReal, StringOnTheInstalledJdk)
{
    quorvane window{openDefaultClassLibrary()};
    window.name->setText8("java.lang.String");
    window.search();
    ASSERT_NE(window.myChoice, nullptr);
    EXPECT_EQ(comboItems(*window.myChoice),
              (std::vector<std::string>{"  Constructors", "  java.lang.String", "  java.lang.Object"}));
    EXPECT_EQ(window.myChoice->currentIndex(), 1);
    const auto items = listItems(*window.myList);
    // k holds each group's member count, and the list must show every member of group 1.
    ASSERT_EQ(static_cast<int>(items.size()), (*window.k)[1]);
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i], " " + (*window.methods)[1][i]);
    // length is padded to the same 21-character column: a space, "length" and 14 spaces.
    EXPECT_NE(std::find(items.begin(), items.end(),
                        " length              int length()"),
              items.end());
}

// A picture of the window after a look-up and a member pick, under build/screenshots/.
// A picture of the window after a look-up and a pick, kept under build/screenshots/ for the
// eye; the picture itself must show the list in cyan and the text area in its lilac.
TEST_F(MemberDisplayTest, ScreenshotShowsTheListAndTheTextAreaInTheirColours)
{
    lookUp("p.Widget");
    test::pickMember(window, rowOf("indexOf"));
    QApplication::processEvents();
    const QImage picture = window.grab().toImage();
    // The sample point is 8 pixels inside the widget's bottom-right corner, where none of these
    // entries' text reaches.
    const auto colourInside = [&](QWidget* widget) {
        // A point inside the widget's frame, right of any text.
        const QRect area(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        return picture.pixelColor(area.right() - 8, area.bottom() - 8).rgb();
    };
    EXPECT_EQ(colourInside(window.myList), awt::cyan.rgb());
    EXPECT_EQ(colourInside(window.ta), QColor(240, 210, 255).rgb());
    // create_directories raises no error when the directory already exists, so repeated runs just
    // overwrite the picture.
    const auto dir = std::filesystem::path(QV_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(picture.save(QString::fromStdString((dir / "member-display.png").string())));
}

}  // namespace
}  // namespace qv
