#include "app/outer_bounds.h"

#include <QEvent>
#include <QWidget>

namespace qv {

OuterSizeKeeper::OuterSizeKeeper(QWidget& window, QSize outer) : QObject(&window), window_(window), outer_(outer)
{
    window_.installEventFilter(this);
    window_.resize(outer_);
}

bool OuterSizeKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_)
        return false;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize: {
        // The frame's margins are known once the window manager has framed the window;
        // it moves the inside then. Only a change of them refits the inside.
        const QSize margins = window_.frameGeometry().size() - window_.size();
        if (margins != margins_ && margins.isValid() && window_.windowState() == Qt::WindowNoState) {
            margins_ = margins;
            window_.resize(outer_ - margins);
            if (!margins.isEmpty()) {
                // Framed: the bounds are as asked for, and stay the user's from here on.
                window_.removeEventFilter(this);
                deleteLater();
            }
        }
        break;
    }
    default:
        break;
    }
    return false;
}

}  // namespace qv
