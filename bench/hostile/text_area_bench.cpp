// The documentation text area given an entry of one line of N MiB, as the window makes
// it: the text given whole (as the window did) or bounded (as it does now). Times the
// text's setting to the end of its first paint.
//
// Usage: text_area_bench whole|bounded MIB     (prints the seconds taken)

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPlainTextEdit>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "docs/shown_text.h"
#include "toolkit/awt_style.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: text_area_bench whole|bounded MIB\n");
        return 2;
    }
    QApplication app(argc, argv);
    const bool bounded = std::string(argv[1]) == "bounded";
    const std::size_t bytes = static_cast<std::size_t>(std::atof(argv[2]) * (1 << 20));
    const std::string text = "   public void f()\n\n   " + std::string(bytes, 'w') + "\n";

    QPlainTextEdit area;
    area.setReadOnly(true);
    qv::awt::setForeground(area, qv::awt::black);
    area.setFont(qv::awt::font("TimesRoman", qv::awt::FontStyle::Plain, 14));
    area.resize(475, 160);
    area.show();
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    area.setPlainText(QString::fromStdString(bounded ? qv::boundedForTextArea(text) : text));
    const QPixmap painted = area.grab();
    std::printf("%.3f\n", static_cast<double>(timer.nsecsElapsed()) / 1e9);
    return painted.isNull() ? 1 : 0;
}
