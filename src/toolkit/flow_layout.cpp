/*
 * Places widgets left to right in rows that wrap at the available width, each row centred. There
 * are kGap pixels before, between and after the items and between the rows. arrange() does both
 * jobs: with apply false it only measures, for heightForWidth, and with apply true, from
 * setGeometry, it also places each item. Empty items are skipped everywhere. The layout owns the
 * items in items_ and deletes them when it is destroyed.
 */
#include "toolkit/flow_layout.h"

#include <QWidget>
#include <algorithm>

namespace qv {

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    for (QLayoutItem* item : items_)
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items_.push_back(item);
    invalidate();
}

int FlowLayout::count() const
{
    return static_cast<int>(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = items_[static_cast<std::size_t>(index)];
    // The item leaves the list unowned; deleting it is up to the caller.
    items_.erase(items_.begin() + index);
    invalidate();
    return item;
}

QSize FlowLayout::sizeHint() const
{
    // One row holding everything.
    int width = kGap;
    int height = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        // Items 40 and 60 wide give 5+40+5+60+5 = 115.
        width += item->sizeHint().width() + kGap;
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    // kGap above and below the single row.
    return {width + m.left() + m.right(), height + 2 * kGap + m.top() + m.bottom()};
}

QSize FlowLayout::minimumSize() const
{
    // The widest single component, wrapped one a row.
    QSize size(0, 0);
    for (QLayoutItem* item : items_)
        if (!item->isEmpty())
            size = size.expandedTo(item->sizeHint());
    const QMargins m = contentsMargins();
    // kGap on each side of the widest and tallest item, as when each item sits alone on its row.
    return size + QSize(2 * kGap + m.left() + m.right(), 2 * kGap + m.top() + m.bottom());
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int y = area.top() + kGap;
    std::size_t rowStart = 0;
    while (rowStart < items_.size()) {
        // Take as many components as fit; a row always holds at least one.
        int rowWidth = kGap;
        int rowHeight = 0;
        std::size_t rowEnd = rowStart;
        for (; rowEnd < items_.size(); ++rowEnd) {
            if (items_[rowEnd]->isEmpty())
                continue;
            const QSize s = items_[rowEnd]->sizeHint();
            // The rowWidth > kGap test puts an item wider than the area alone on its row instead
            // of never placing it. Area 100 with items 50 and 50: 5+50+5 = 60, then 60+50+5 = 115
            // > 100, so the second item starts a new row.
            if (rowWidth + s.width() + kGap > area.width() && rowWidth > kGap)
                break;
            rowWidth += s.width() + kGap;
            rowHeight = std::max(rowHeight, s.height());
        }
        if (apply) {
            // The row's spare width is split evenly on both sides. At area left 0, width 100, a
            // row of 60 starts its first item at 20+5 = 25.
            int x = area.left() + (area.width() - rowWidth) / 2 + kGap;
            for (std::size_t i = rowStart; i < rowEnd; ++i) {
                if (items_[i]->isEmpty())
                    continue;
                const QSize s = items_[i]->sizeHint();
                // Items shorter than the row are centred vertically within it.
                items_[i]->setGeometry(QRect(x, y + (rowHeight - s.height()) / 2, s.width(), s.height()));
                x += s.width() + kGap;
            }
        }
        y += rowHeight + kGap;
        rowStart = rowEnd;
    }
    // The top gap plus each row and the gap below it, plus the vertical margins. With no items
    // this is kGap plus the margins.
    return y - area.top() + contentsMargins().top() + contentsMargins().bottom();
}

}  // namespace qv
