#include "toolkit/my_list.h"

#include "toolkit/display_items.h"

namespace qv {

MyList::MyList(int rows, bool multiSelect, std::span<const std::string> items, QWidget* parent)
    : QListWidget(parent), rows_(rows)
{
    setSelectionMode(multiSelect ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    // Each item whole, as the toolkit's list box shows it: a long entry is scrolled into
    // view sideways, never cut with an ellipsis. Items of their own widths let the view
    // know how far to scroll.
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    appendPrefixed(items, rows, " ", [this](const QString& item) { addItem(item); });
}

QSize MyList::sizeHint() const
{
    const int rowHeight = count() > 0 ? sizeHintForRow(0) : fontMetrics().height();
    const int frame = 2 * frameWidth();
    return {QListWidget::sizeHint().width(), rows_ * rowHeight + frame};
}

}  // namespace qv
