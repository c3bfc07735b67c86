/*
 * Stacks up to three widgets in one column: North at the top and South at the bottom, each at its
 * natural or width-dependent height, with Center filling what is left. items_ holds one owned
 * QLayoutItem per region, or null when the region is empty. addWidget and addItem replace whatever
 * a region held. itemAt and takeAt count only occupied slots, in North, Center, South order. Size
 * hints add up the heights of the visible items and take the widest width.
 */
#include "toolkit/border_layout.h"

#include <QWidget>
#include <algorithm>

namespace qv {

BorderLayout::BorderLayout(QWidget* parent) : QLayout(parent)
{
    // No margins or spacing, so the regions touch each other and the container's edges.
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

BorderLayout::~BorderLayout()
{
    for (QLayoutItem*& item : items_) {
        delete item;
        item = nullptr;
    }
}

void BorderLayout::addWidget(QWidget* widget, Region region)
{
    if (!widget)
        return;
    // The widget is adopted into the layout's parent widget before any slot changes.
    addChildWidget(widget);
    // The widget leaves any region it held, and the one it goes to gives up its own.
    for (QLayoutItem*& item : items_) {
        // &item == &items_[region] compares slot addresses, so this also empties the target
        // region. A widget already at the target is deleted there and re-added below.
        if (item && (item->widget() == widget || &item == &items_[region])) {
            // A displaced widget is hidden, not deleted, because its parent owns it.
            if (QWidget* old = item->widget(); old && old != widget)
                old->hide();
            delete item;
            item = nullptr;
        }
    }
    items_[region] = new QWidgetItem(widget);
    widget->setVisible(true);
    invalidate();
}

void BorderLayout::removeAll()
{
    for (QLayoutItem*& item : items_) {
        if (!item)
            continue;
        if (QWidget* w = item->widget())
            w->hide();
        delete item;
        item = nullptr;
    }
    invalidate();
}

QWidget* BorderLayout::widgetAt(Region region) const
{
    return items_[region] ? items_[region]->widget() : nullptr;
}

void BorderLayout::addItem(QLayoutItem* item)
{
    // The old Center item is deleted, so items added through QLayout's generic path replace one
    // another.
    delete items_[Center];
    items_[Center] = item;
    invalidate();
}

int BorderLayout::count() const
{
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](auto* i) { return i != nullptr; }));
}

QLayoutItem* BorderLayout::itemAt(int index) const
{
    for (QLayoutItem* item : items_) {
        // index counts down only on occupied slots. With North empty and Center and South filled,
        // index 0 is Center and index 1 is South.
        if (item && index-- == 0)
            return item;
    }
    return nullptr;
}

QLayoutItem* BorderLayout::takeAt(int index)
{
    for (QLayoutItem*& item : items_) {
        // The slot is nulled and the caller now owns the item.
        if (item && index-- == 0) {
            QLayoutItem* taken = item;
            item = nullptr;
            invalidate();
            return taken;
        }
    }
    return nullptr;
}

QSize BorderLayout::combinedSize(bool minimum) const
{
    QSize total(0, 0);
    for (QLayoutItem* item : items_) {
        if (!item || item->isEmpty())
            continue;
        // Regions share one column, so heights add and width is the widest: North at 100x20 and
        // Center at 200x150 give 200x170.
        const QSize s = minimum ? item->minimumSize() : item->sizeHint();
        total.setWidth(std::max(total.width(), s.width()));
        total.setHeight(total.height() + s.height());
    }
    const QMargins m = contentsMargins();
    return total + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize BorderLayout::sizeHint() const
{
    return combinedSize(false);
}

QSize BorderLayout::minimumSize() const
{
    return combinedSize(true);
}

int BorderLayout::edgeHeight(QLayoutItem* item, int width) const
{
    if (!item || item->isEmpty())
        return 0;
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

bool BorderLayout::hasHeightForWidth() const
{
    return std::any_of(items_.begin(), items_.end(), [](auto* i) { return i && i->hasHeightForWidth(); });
}

int BorderLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const int inner = width - m.left() - m.right();
    // Each region is measured at the inner width, the same width setGeometry gives it.
    int height = edgeHeight(items_[North], inner) + edgeHeight(items_[South], inner);
    if (QLayoutItem* centre = items_[Center]; centre && !centre->isEmpty())
        height += centre->hasHeightForWidth() ? centre->heightForWidth(inner) : centre->sizeHint().height();
    return height + m.top() + m.bottom();
}

void BorderLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    // North is clamped to the area and South to what North leaves. Area height 50 with North 30
    // and South 40 gives South 20 and Center 0.
    const int northHeight = std::min(edgeHeight(items_[North], area.width()), area.height());
    const int southHeight = std::min(edgeHeight(items_[South], area.width()), area.height() - northHeight);
    if (items_[North])
        items_[North]->setGeometry(QRect(area.left(), area.top(), area.width(), northHeight));
    if (items_[South])
        items_[South]->setGeometry(
            QRect(area.left(), area.bottom() + 1 - southHeight, area.width(), southHeight));
    if (items_[Center])
        items_[Center]->setGeometry(QRect(area.left(), area.top() + northHeight, area.width(),
                                          std::max(0, area.height() - northHeight - southHeight)));
}

}  // namespace qv
