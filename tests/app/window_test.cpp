/*
 * Tests the main window. It sets up and tears down a fresh window for each test, and checks it
 * against a fixed layout. The window's BorderLayout holds a top panel in the north and `mid` in
 * the centre. The top panel's own BorderLayout puts the class row to the north and the search row
 * to the south, each holding its controls left to right. The helpers walk that tree with unchecked
 * static_casts, so any change to the nesting of layouts shows up here first. Further tests cover
 * Quorvane.cfg in the current folder, which is read at construction and written back on a close
 * request, the console text of look-ups, and memory after failed look-ups of a huge name.
 */
#include "app/quorvane.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

#include "toolkit/border_layout.h"
#include "toolkit/button.h"
#include "toolkit/flow_layout.h"
#include "toolkit/text_field.h"
#include "toolkit/awt_style.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

// The controls of one row, in the order they were added.
std::vector<QWidget*> rowWidgets(QWidget* row)
{
    // Collects one pointer per layout item. `itemAt(i)->widget()` is null for an item that is not
    // a widget, so each row is expected to hold only widgets.
    std::vector<QWidget*> widgets;
    for (int i = 0; i < row->layout()->count(); ++i)
        widgets.push_back(row->layout()->itemAt(i)->widget());
    return widgets;
}

// Relies on the window's layout being a BorderLayout. The cast is not checked.
QWidget* topPanel(quorvane& w)
{
    return static_cast<BorderLayout*>(w.layout())->widgetAt(BorderLayout::North);
}

// The class row is the north slot of the top panel's own BorderLayout.
QWidget* classRow(quorvane& w)
{
    return static_cast<BorderLayout*>(topPanel(w)->layout())->widgetAt(BorderLayout::North);
}

// The search row is the south slot of the same layout that holds the class row.
QWidget* searchRow(quorvane& w)
{
    return static_cast<BorderLayout*>(topPanel(w)->layout())->widgetAt(BorderLayout::South);
}

// The WindowText role is the text colour that labels and the window paint with.
QColor fg(QWidget* w)
{
    return w->palette().color(QPalette::WindowText);
}

// The Window role is the background colour. It only shows where autoFillBackground is set.
QColor bg(QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

// Judges the family QFontInfo reports for the font actually matched, not the family asked for. A
// family holding both words, such as one ending in "Sans Serif", is rejected.
bool isSerif(const QFont& font)
{
    const QString family = QFontInfo(font).family();
    return family.contains("Serif") && !family.contains("Sans");
}

// gtest builds a new fixture for each TEST_F, so every test starts from a freshly constructed
// window.
class WindowTest : public testing::Test {
protected:
    quorvane window;
};

TEST_F(WindowTest, TitleAndGeometry)
{
    EXPECT_TRUE(QString::fromUtf8(quorvane::kBanner).startsWith("Quorvane"));
    EXPECT_EQ(window.windowTitle().toStdString(), quorvane::kBanner);
    // The bounds are the outer ones, frame included, as the toolkit sets them.
    EXPECT_EQ(window.frameGeometry(), QRect(320, 20, 475, 500));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(bg(&window), awt::black);
    // Without auto-fill, the black of the palette would not be painted behind the children.
    EXPECT_TRUE(window.autoFillBackground());
}

TEST_F(WindowTest, ClassRowInOrder)
{
    const auto row = rowWidgets(classRow(window));
    // Asserting the count first stops the test before row[0] to row[3] could index past the end.
    ASSERT_EQ(row.size(), 4u);
    auto* caption = qobject_cast<QLabel*>(row[0]);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Class name :");
    EXPECT_EQ(fg(caption), awt::yellow);
    EXPECT_EQ(bg(caption), awt::black);
    EXPECT_TRUE(caption->font().bold());
    EXPECT_EQ(caption->font().pixelSize(), 14);
    // Streaming the family name makes a failure show which font the platform picked.
    EXPECT_TRUE(isSerif(caption->font())) << QFontInfo(caption->font()).family().toStdString();

    EXPECT_EQ(row[1], window.name);
    EXPECT_EQ(window.name->columns(), 32);
    EXPECT_EQ(window.name->palette().color(QPalette::Base), awt::white);
    EXPECT_EQ(window.name->palette().color(QPalette::Text), awt::blue);
    EXPECT_EQ(window.name->text(), "");

    auto* spacer = qobject_cast<QLabel*>(row[2]);
    ASSERT_NE(spacer, nullptr);
    EXPECT_EQ(spacer->text(), "   ");
    EXPECT_FALSE(spacer->autoFillBackground());  // it shows the panel's black

    auto* docPath = qobject_cast<Button*>(row[3]);
    ASSERT_NE(docPath, nullptr);
    EXPECT_EQ(docPath->text(), "Doc Path");
    // Here the command equals the label. The SEARCH button below is the case where they differ.
    EXPECT_EQ(docPath->actionCommand(), "Doc Path");
    EXPECT_EQ(docPath->palette().color(QPalette::ButtonText), awt::black);
    // The button keeps the toolkit's face, not the panel's black.
    EXPECT_NE(docPath->palette().color(QPalette::Button), awt::black);
}

TEST_F(WindowTest, SearchRowInOrder)
{
    const auto row = rowWidgets(searchRow(window));
    ASSERT_EQ(row.size(), 5u);
    auto* caption = qobject_cast<QLabel*>(row[0]);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Search Text (optional) :");
    EXPECT_EQ(fg(caption), awt::orange);
    EXPECT_EQ(bg(caption), awt::black);
    EXPECT_TRUE(caption->font().bold());
    EXPECT_EQ(caption->font().pixelSize(), 14);
    EXPECT_TRUE(isSerif(caption->font()));

    EXPECT_EQ(row[1], window.searchFor);
    EXPECT_EQ(window.searchFor->columns(), 14);
    EXPECT_EQ(window.searchFor->palette().color(QPalette::Base), awt::white);
    EXPECT_EQ(window.searchFor->palette().color(QPalette::Text), awt::blue);

    EXPECT_EQ(qobject_cast<QLabel*>(row[2])->text(), "      ");

    auto* clear = qobject_cast<Button*>(row[3]);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->text(), "Clear");
    EXPECT_EQ(clear->actionCommand(), "Clear");
    EXPECT_EQ(clear->palette().color(QPalette::ButtonText), awt::black);

    auto* search = qobject_cast<Button*>(row[4]);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->text(), " SEARCH ");
    // Label and command differ in case, and the command keeps its blanks. Anything dispatching on
    // the command must match " Search " exactly.
    EXPECT_EQ(search->actionCommand(), " Search ");
    EXPECT_EQ(search->palette().color(QPalette::ButtonText), awt::red);
}

TEST_F(WindowTest, RowsSitSideBySideCentredInOrder)
{
    // Forces the layouts to place their widgets, and lets deferred layout requests run, before any
    // geometry is read.
    window.layout()->activate();
    QApplication::processEvents();
    for (QWidget* row : {classRow(window), searchRow(window)}) {
        const auto widgets = rowWidgets(row);
        for (std::size_t i = 1; i < widgets.size(); ++i) {
            const QRect a = widgets[i - 1]->geometry();
            const QRect b = widgets[i]->geometry();
            // Either further right on the same line or wrapped below it.
            EXPECT_TRUE(b.left() > a.right() || b.top() > a.bottom()) << i;
        }
        // Centring check. The left margin is the first widget's left edge. The right margin is the
        // row width minus one minus the rightmost edge of the widgets whose vertical centre lies
        // on the first line. For example, width 475, left 20 and rightmost edge 454 give a right
        // margin of 20 and a difference of 0. The tolerance of 1 allows for an odd pixel left
        // over.
        const QRect first = widgets.front()->geometry();
        const int left = first.left();
        int right = 0;
        for (QWidget* w : widgets)
            if (w->geometry().center().y() >= first.top() && w->geometry().center().y() <= first.bottom())
                right = std::max(right, w->geometry().right());
        EXPECT_LE(std::abs(left - (row->width() - 1 - right)), 1) << "first line is centred";
    }
    EXPECT_EQ(topPanel(window)->palette().color(QPalette::Window), awt::black);
}

TEST_F(WindowTest, ColumnsSetTheFieldWidths)
{
    // The width of '0' stands for one column. With an 8-pixel digit, the 32-column name field must
    // measure from 256 up to, but not including, 284 pixels. The extra 20 allows for frame and
    // margins.
    const int digit = QFontMetrics(window.name->font()).horizontalAdvance('0');
    EXPECT_GE(window.name->sizeHint().width(), 32 * digit);
    EXPECT_LT(window.name->sizeHint().width(), 33 * digit + 20);
    EXPECT_GE(window.searchFor->sizeHint().width(), 14 * digit);
    EXPECT_LT(window.searchFor->sizeHint().width(), 15 * digit + 20);
}

TEST_F(WindowTest, CentreIsEmptyAndTablesAreEmpty)
{
    EXPECT_EQ(static_cast<BorderLayout*>(window.layout())->widgetAt(BorderLayout::Center), window.mid);
    EXPECT_EQ(window.midLayout().count(), 0);
    EXPECT_FALSE(window.mid->autoFillBackground());  // shows the window's black
    // The count and label tables exist from the start, but every entry is still zero or empty.
    for (int count : *window.k)
        EXPECT_EQ(count, 0);
    for (const std::string& label : *window.classes)
        EXPECT_EQ(label, "");
    EXPECT_TRUE(window.n.empty());
    EXPECT_EQ(window.docpath, "");
    EXPECT_EQ(window.cl, nullptr);
    EXPECT_EQ(window.ta, nullptr);
}

TEST_F(WindowTest, EnterInEitherFieldDoesNothing)
{
    // Three of the texts equal button commands. Enter in a field holding them must not trigger
    // that button's action.
    for (const char* text : {" Search ", "Doc Path", "Clear", "java.lang.String"}) {
        for (TextField* field : {window.name, window.searchFor}) {
            window.name->setText("");
            window.searchFor->setText("");
            field->setText(text);
            // Both the main Return key and the keypad Enter are sent, since they are separate
            // keys.
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Enter);
            EXPECT_EQ(field->text(), text);
            EXPECT_EQ(window.docpath, "");
            EXPECT_EQ(window.midLayout().count(), 0);
        }
    }
}

TEST(WindowConfig, CloseRequestSavesTheRootInForce)
{
    test::TempDir dir;
    const auto previous = std::filesystem::current_path();
    // The window reads Quorvane.cfg from the current folder, so the test moves into its own
    // temporary folder.
    std::filesystem::current_path(dir.path());
    // Only the first line is taken as the root, without its carriage return, as the expected
    // output shows.
    dir.write("Quorvane.cfg", "/docs/api\r\nsecond line");
    {
        testing::internal::CaptureStdout();
        quorvane window;
        // The startup line puts two blanks between the colon and the root.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Doc Path :  /docs/api\n");
        EXPECT_EQ(window.docpath, "/docs/api");
        // The blanks around the new root are kept: the check after the block expects them written
        // as they are.
        window.docpath = " /new root ";
        window.close();  // the close request; no event loop runs, so nothing exits
        EXPECT_TRUE(window.isVisible()) << "the window is not hidden by the close request";
    }
    // Read after the window's scope ends, so by then the close request and the destruction have
    // both run.
    EXPECT_EQ(test::readBytes(dir / "Quorvane.cfg"), " /new root ");
    std::filesystem::current_path(previous);
}

// The resident size of this process, from /proc.
long residentKiB()
{
    // The VmRSS value is in kB. std::stol skips the leading blanks after "VmRSS:" and stops at "
    // kB". Without that line the result is 0, so the difference in the test below is then 0 too.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    return 0;
}

// A look-up of a name that cannot exist keeps nothing: four of a 32,767-character dotted
// name leave the window's memory as it was, and the window goes on answering.
TEST(WindowHostile, FailedLookUpsOfALongNameKeepNoMemory)
{
    testing::internal::CaptureStdout();
    quorvane window;
    testing::internal::GetCapturedStdout();
    std::string dotted = "a";
    // Starting from 1 character and adding 2 each time, the length runs 1, 3, …, and stops at
    // exactly 32,767.
    while (dotted.size() < 32767)
        dotted += ".a";
    // The baseline is taken after the window and the long name already exist, so only the look-ups
    // count.
    const long before = residentKiB();
    for (int round = 0; round < 4; ++round) {
        window.name->setText8(dotted);
        testing::internal::CaptureStdout();
        // Calls the search directly rather than through the button, so only the look-up runs.
        window.search();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Class not found : " + dotted + "\n");
    }
    // Four rounds may add less than 32 MiB (32 × 1024 KiB) of resident memory.
    EXPECT_LT(residentKiB() - before, 32 * 1024);
    window.name->setText8("java.lang.String");
    window.search();
    // A real class still fills the display area afterwards.
    EXPECT_GT(window.midLayout().count(), 0);
}

}  // namespace
}  // namespace qv
