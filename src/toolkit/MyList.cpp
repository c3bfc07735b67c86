/*
 * A list widget filled with entries behind one blank, as tall as its row count.
 */
#include "toolkit/MyList.h"

#include "toolkit/display_items.h"

namespace qv {

MyList::MyList(int rows, bool multiSelect, std::span<const std::string> items, QWidget* parent)
    : QListWidget(parent), rows_(rows)
{
    setSelectionMode(multiSelect ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    appendPrefixed(items, rows, " ", [this](const QString& item) { addItem(item); });
}

QSize MyList::sizeHint() const
{
    // rows_ times the first row's height plus the frame. For example, 3 rows of 16 pixels and a
    // 1-pixel frame give 50.
    const int rowHeight = count() > 0 ? sizeHintForRow(0) : fontMetrics().height();
    const int frame = 2 * frameWidth();
    return {QListWidget::sizeHint().width(), rows_ * rowHeight + frame};
}

}  // namespace qv
