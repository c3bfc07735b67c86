#pragma once
// A top-level window's bounds as the toolkit sets them: the outer bounds, the frame and
// its decorations included. Qt sizes a window's inside; once the window manager has
// framed the window, the inside is shrunk by the frame's margins so that the whole
// stays at the size asked for; after that fit the window is no longer watched, so
// sizes the user or the window manager set later are left alone.

#include <QObject>
#include <QSize>

class QWidget;

namespace qv {

class OuterSizeKeeper : public QObject {
public:
    // Watches `window`, whose outer size is to be `outer`.
    OuterSizeKeeper(QWidget& window, QSize outer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QSize outer_;
    QSize margins_;  // of the frame the inside was last fitted to
};

}  // namespace qv
