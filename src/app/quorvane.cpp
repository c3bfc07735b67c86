/*
 * Builds the main window: two rows of captions, fields and buttons above an empty member display
 * area, a close handler that saves the documentation root and ends the process, and a static
 * pointer through which a hosting program reaches the window. Every button's actionPerformed
 * signal goes to quorvane::actionPerformed, which picks the action by the command string set on
 * each button. The constructor creates both the model tables and their spares, which reDisplay
 * swaps. It shows the window before loadConfig reads the root.
 */
#include "app/quorvane.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <iostream>

#include "app/event_guard.h"
#include "app/outer_bounds.h"
#include "config/config_file.h"
#include "classlib/class_library.h"
#include "toolkit/border_layout.h"
#include "toolkit/button.h"
#include "toolkit/flow_layout.h"
#include "toolkit/text_field.h"
#include "toolkit/awt_style.h"

namespace qv {

const char* const quorvane::kBanner =
    "Quorvane  -  Java API member reference  -  made by the Quorvane developers, 2026";

// Answers the close request of the main window: the root is saved and the process ends
// with status 0. The window is neither hidden nor taken apart first.
class quorvane::CloseHandler : public QObject {
public:
    // The window owns this handler through closeHandler_, so the reference never outlives the
    // window.
    explicit CloseHandler(quorvane& window) : window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the watched window's Close events are taken; every other event passes on untouched.
        if (watched != &window_ || event->type() != QEvent::Close)
            return false;
        event->ignore();  // the toolkit must not hide the window
        guardEvent("saving the documentation root", [this] { window_.saveConfig(); });
        // Ending the event loop makes QApplication::exec in main return 0; returning true keeps
        // the close event from reaching the window.
        QCoreApplication::exit(0);
        return true;
    }

private:
    quorvane& window_;
};

namespace {

// The window a hosting program reaches through quorvane::current().
QPointer<quorvane> currentWindow;

// Black-backed caption label used for both row captions.
QLabel* caption(const char* text, const QColor& colour, const QFont& font)
{
    auto* label = new QLabel(QString::fromUtf8(text));
    awt::setForeground(*label, colour);
    awt::setBackground(*label, awt::black);
    label->setFont(font);
    return label;
}

}  // namespace

quorvane::quorvane()
    : quorvane(openUserClassLibrary([](const std::string& line) { std::cerr << "Warning: " << line << std::endl; }))
{
}

// library_ may be null; search then reports that no class library is open and clears the display.
quorvane::quorvane(std::shared_ptr<ClassReflection> library) : QWidget(nullptr), library_(std::move(library))
{
    n.clear();
    name = new TextField(32);
    searchFor = new TextField(14);
    setWindowTitle(QString::fromUtf8(kBanner));
    const QFont captionFont = awt::font("TimesRoman", awt::FontStyle::Bold, 14);

    awt::setBackground(*this, awt::black);
    for (TextField* field : {name, searchFor}) {
        awt::setBackground(*field, awt::white);
        awt::setForeground(*field, awt::blue);
    }
    sbq.clear();

    auto* classRow = new QWidget;
    auto* searchRow = new QWidget;
    auto* topPanel = new QWidget;
    auto* classRowLayout = new FlowLayout(classRow);
    auto* searchRowLayout = new FlowLayout(searchRow);

    auto* docPathButton = new Button(QStringLiteral("Doc Path"));
    awt::setForeground(*docPathButton, awt::black);
    // The label is not what counts: the search button's label is " SEARCH ", but its command is "
    // Search ".
    connect(docPathButton, &Button::actionPerformed, this, &quorvane::actionPerformed);
    docPathButton->setActionCommand("Doc Path");
    auto* clearButton = new Button(QStringLiteral("Clear"));
    awt::setForeground(*clearButton, awt::black);
    connect(clearButton, &Button::actionPerformed, this, &quorvane::actionPerformed);
    clearButton->setActionCommand("Clear");

    classRowLayout->addWidget(caption("Class name :", awt::yellow, captionFont));
    classRowLayout->addWidget(name);
    classRowLayout->addWidget(new QLabel(QStringLiteral("   ")));
    classRowLayout->addWidget(docPathButton);

    searchRowLayout->addWidget(caption("Search Text (optional) :", awt::orange, captionFont));
    searchRowLayout->addWidget(searchFor);
    searchRowLayout->addWidget(new QLabel(QStringLiteral("      ")));
    auto* searchButton = new Button(QStringLiteral(" SEARCH "));
    awt::setForeground(*searchButton, awt::red);
    connect(searchButton, &Button::actionPerformed, this, &quorvane::actionPerformed);
    searchButton->setActionCommand(" Search ");
    searchRowLayout->addWidget(clearButton);
    searchRowLayout->addWidget(searchButton);

    auto* topLayout = new BorderLayout(topPanel);
    topLayout->addWidget(classRow, BorderLayout::North);
    topLayout->addWidget(searchRow, BorderLayout::South);
    auto* windowLayout = new BorderLayout(this);
    awt::setBackground(*topPanel, awt::black);

    pathsData = std::make_unique<PathsData>();

    mid = new QWidget;
    new BorderLayout(mid);
    windowLayout->addWidget(topPanel, BorderLayout::North);
    windowLayout->addWidget(mid, BorderLayout::Center);

    // The outer bounds, frame included, as the toolkit's setBounds sets them.
    move(320, 20);
    // Parented to the window, so no pointer is kept; it refits the inside once the frame margins
    // are known, then removes and deletes itself.
    new OuterSizeKeeper(*this, QSize(475, 500));

    closeHandler_ = std::make_unique<CloseHandler>(*this);
    installEventFilter(closeHandler_.get());

    // The spare tables must exist before the first reDisplay, which fills spareK and then swaps
    // each spare with its live table.
    k = std::make_unique<GroupCounters>();
    methods = std::make_unique<EntryRows>();
    classes = std::make_unique<GroupLabels>();
    spareK = std::make_unique<GroupCounters>();
    spareMethods = std::make_unique<EntryRows>();
    spareClasses = std::make_unique<GroupLabels>();

    // current() returns this window until it is destroyed, since the QPointer then resets to null.
    currentWindow = this;
    setVisible(true);
    docpath.clear();
    // Messages from reading Quorvane.cfg go to std::cout and std::cerr.
    loadConfig();
}

quorvane* quorvane::current()
{
    return currentWindow;
}

quorvane::~quorvane() = default;

BorderLayout& quorvane::midLayout() const
{
    // The cast holds because the constructor gives mid a BorderLayout.
    return *static_cast<BorderLayout*>(mid->layout());
}

void quorvane::loadConfig()
{
    qv::loadConfig(docpath, std::cout, std::cerr);
}

void quorvane::saveConfig()
{
    qv::saveConfig(docpath);
}

}  // namespace qv
