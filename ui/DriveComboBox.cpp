#include "ui/DriveComboBox.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyle>

namespace qm {

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The closed box may cut a long item (a drive's name): the tooltip has it whole.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { setToolTip(currentText()); });
}

int DriveComboBox::PopupWidth() const
{
    const QFontMetrics fm(view()->font());
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(itemText(i)));
    const int margins = 2 * view()->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
    return std::max(width(), widest + margins);
}

void DriveComboBox::showPopup()
{
    view()->setMinimumWidth(PopupWidth());
    QComboBox::showPopup();
}

} // namespace qm
