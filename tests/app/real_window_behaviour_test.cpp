// The window's controls behave as the toolkit they stand in for, in a real X server
// (run under tests/tools/with_xvfb.sh, on Qt's xcb platform): the focus stays on the
// group choice, entries show whole, re-choosing the shown group changes nothing, the
// text area does not wrap, the choice's list stays on the screen and is plain yellow.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "app/quorvane.h"
#include "support/fake_class_reflection.h"
#include "support/temp_dir.h"
#include "toolkit/text_field.h"
#include "window_fixture.h"

namespace qv {
namespace {

constexpr const char* kLongEntry =
    "public final void p.Wide.waitForTheLongestNameThatAnyoneWouldEverWrite(long,int,java.lang.String,java.util.Map) "
    "throws java.lang.InterruptedException";

// p.Wide: constructors, its own methods (one of them long) and 30 superclasses' groups,
// so that the choice's list is longer than the screen would allow above the choice.
std::shared_ptr<FakeClassReflection> library()
{
    auto fake = std::make_shared<FakeClassReflection>();
    std::vector<std::string> methods{kLongEntry, "public void p.Wide.size()"};
    for (int i = 0; i < 30; ++i)
        methods.push_back("public void p.Base" + std::to_string(i) + ".m" + std::to_string(i) + "()");
    fake->add("p.Wide", {{"public p.Wide()"}, methods});
    // Eight groups, as for javax.swing.JButton: all fit in the choice's list at once.
    std::vector<std::string> eight;
    for (int i = 0; i < 7; ++i)
        eight.push_back("public void p.Level" + std::to_string(i) + ".m" + std::to_string(i) + "()");
    fake->add("p.Level0", {{"public p.Level0()"}, eight});
    return fake;
}

class RealWindow : public testing::Test {
protected:
    void SetUp() override
    {
        docs.write("p.Wide.html", "<H2>Method Detail</H2>\npublic void <B>size</B>()\n<DD>entry size\n<HR>\n");
        window.docpath = docs.path().string();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.name->setText8("p.Wide");
        window.search();
        QApplication::processEvents();
        ASSERT_NE(window.myChoice, nullptr);
    }

    int rowOf(const std::string& text) const { return test::rowOf(window, text); }

    test::TempDir docs;
    quorvane window{library()};
};

TEST_F(RealWindow, TheFocusStaysOnTheGroupChoice)
{
    window.myChoice->setFocus();
    QApplication::processEvents();
    const int before = window.myChoice->currentIndex();
    QTest::keyClick(window.myChoice, Qt::Key_Up);
    QApplication::processEvents();
    ASSERT_NE(window.myChoice->currentIndex(), before);
    EXPECT_EQ(QApplication::focusWidget(), window.myChoice.data());
    EXPECT_TRUE(window.name->selectedText().isEmpty());
    // The next key goes on moving through the groups, not into the class-name field.
    QTest::keyClick(window.myChoice, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(window.name->text8(), "p.Wide");
    EXPECT_EQ(QApplication::focusWidget(), window.myChoice.data());
}

TEST_F(RealWindow, LongEntriesShowWholeAndScrollSideways)
{
    QListWidget* list = window.myList;
    const QListWidgetItem* item = list->item(rowOf("waitForTheLongest"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
    // The item is as wide as its text, wider than the list, which scrolls to it.
    EXPECT_GE(list->visualItemRect(item).width(), list->fontMetrics().horizontalAdvance(item->text()));
    EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
}

TEST_F(RealWindow, ChoosingTheShownGroupAgainChangesNothing)
{
    test::pickMember(window, rowOf("size"));
    ASSERT_TRUE(window.ta->toPlainText().contains("entry size"));
    const QListWidget* list = window.myList;
    const int selectedRow = list->currentRow();

    // Through the drop-down list, with the mouse, on the group shown.
    window.myChoice->showPopup();
    QAbstractItemView* view = window.myChoice->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QRect current = view->visualRect(view->model()->index(window.myChoice->currentIndex(), 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, current.center());
    QApplication::processEvents();

    EXPECT_EQ(window.myList.data(), list);
    EXPECT_EQ(window.myList->currentRow(), selectedRow);
    EXPECT_TRUE(window.ta->toPlainText().contains("entry size"));
}

TEST_F(RealWindow, TheTextAreaDoesNotWrapAndHasBothScrollBars)
{
    QPlainTextEdit* area = window.ta;
    EXPECT_EQ(area->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    area->setPlainText("   " + QString(400, 'w') + "\n   indented");
    QApplication::processEvents();
    EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(area->document()->lineCount(), 2);  // no wrapped parts
}

// With the window at the top of the screen and the last group chosen, a list opened over
// the choice would start above the screen and show the first groups only after Home.
// The list drops below the choice, on the screen, every group in view.
TEST_F(RealWindow, TheChoicesListShowsEveryGroupOnTheScreen)
{
    window.move(window.x(), 0);
    window.name->setText8("p.Level0");
    window.search();
    QApplication::processEvents();
    ASSERT_EQ(window.myChoice->count(), 8);
    test::chooseGroup(window, 7);
    window.myChoice->showPopup();
    QAbstractItemView* view = window.myChoice->view();
    QWidget* popup = view->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    QApplication::processEvents();
    EXPECT_TRUE(popup->screen()->availableGeometry().contains(popup->frameGeometry()));
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(view->model()->index(i, 0))))
            << "group " << i << " out of view";
    window.myChoice->hidePopup();
}

TEST_F(RealWindow, TheChoiceAndItsListArePlainYellow)
{
    const QImage face = window.myChoice->grab().toImage();
    // Inside the frame, from top to bottom at the left: one colour, no gradient.
    for (int y = 4; y < face.height() - 4; ++y)
        EXPECT_EQ(face.pixelColor(4, y), QColor(255, 255, 0)) << "at y " << y;
    window.myChoice->showPopup();
    QAbstractItemView* view = window.myChoice->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QImage list = view->viewport()->grab().toImage();
    // A row other than the chosen one, at its right end, past its text.
    const int current = window.myChoice->currentIndex();
    const int other = current > 0 ? current - 1 : current + 1;
    const QRect row = view->visualRect(view->model()->index(other, 0));
    ASSERT_TRUE(list.rect().contains(QPoint(list.width() - 3, row.center().y())));
    EXPECT_EQ(list.pixelColor(list.width() - 3, row.center().y()), QColor(255, 255, 0));
    window.myChoice->hidePopup();
}

}  // namespace
}  // namespace qv
