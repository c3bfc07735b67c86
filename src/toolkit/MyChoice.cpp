/*
 * Fills the combo box with the first count labels, each behind two blanks.
 */
#include "toolkit/MyChoice.h"

#include "toolkit/display_items.h"

namespace qv {

MyChoice::MyChoice(std::span<const std::string> items, int count, QWidget* parent) : QComboBox(parent)
{
    appendPrefixed(items, count, "  ", [this](const QString& item) { addItem(item); });
}

}  // namespace qv
