#include "toolkit/my_choice.h"

#include "toolkit/display_items.h"

namespace qv {

MyChoice::MyChoice(std::span<const std::string> items, int count, QWidget* parent) : QComboBox(parent)
{
    appendPrefixed(items, count, "  ", [this](const QString& item) { addItem(item); });
}

void MyChoice::setPlainBackground(const QColor& colour)
{
    // Styles draw a button's face as a gradient of the palette's colour; the toolkit's
    // choice is one flat colour, its list too. The list drops below the choice (or above
    // it, where there is no room below) instead of over it, where the style would put
    // the groups before the chosen one above the top of the screen.
    const QString rgb = QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
    setStyleSheet(QStringLiteral("QComboBox { background-color: %1; border: 1px solid rgb(120,120,120);"
                                 " padding: 2px 4px; combobox-popup: 0; }"
                                 "QComboBox QAbstractItemView { background-color: %1; }")
                      .arg(rgb));
}

}  // namespace qv
