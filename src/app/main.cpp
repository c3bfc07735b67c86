// Quorvane: the program's entry.

#include <QApplication>

#include <iostream>

#include "app/quorvane.h"
#include "platform/process_environment.h"

namespace {

// Qt aborts when the windowing system it would use is out of reach. Where that is the
// X server of the default platform and no Wayland compositor is named either, the
// program ends here with one line instead; a platform chosen by QT_QPA_PLATFORM is left
// to Qt.
bool displayIsMissing()
{
#if defined(__unix__) && !defined(__APPLE__)
    const auto isSet = [](const char* name) {
        const auto value = qv::environmentVariable(name);
        return value && !value->empty();
    };
    const auto platform = qv::environmentVariable("QT_QPA_PLATFORM").value_or("");
    return (platform.empty() || platform == "xcb") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") &&
           !isSet("WAYLAND_SOCKET");
#else
    return false;
#endif
}

}  // namespace

int main(int argc, char** argv)
{
    if (displayIsMissing()) {
        std::cerr << "quorvane: a display is needed: neither DISPLAY nor WAYLAND_DISPLAY is set\n";
        return 1;
    }
    // The program's own arguments are accepted and ignored: none of them reaches Qt either.
    int toolkitArgc = argc > 0 ? 1 : 0;
    QApplication app(toolkitArgc, argv);
    qv::quorvane window;
    return QApplication::exec();
}
