#include "ui/DriveComboBox.h"

#include "ui/ConsolePane.h"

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

void DriveComboBox::AddDrive(const Drive& drive)
{
    // Adding must not choose a drive: only the user or the saved settings do.
    const int chosen = currentIndex();
    addItem(ConsolePane::Display(drive.line), QVariant::fromValue(drive));
    setCurrentIndex(chosen);
}

Drive DriveComboBox::DriveAt(int index) const { return itemData(index).value<Drive>(); }

Drive DriveComboBox::ChosenDrive() const { return currentIndex() < 0 ? Drive() : DriveAt(currentIndex()); }

bool DriveComboBox::Choose(const std::string& line)
{
    for (int i = 0; i < count(); ++i) {
        if (!line.empty() && DriveAt(i).line == line) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void DriveComboBox::showPopup()
{
    view()->setMinimumWidth(PopupWidth());
    QComboBox::showPopup();
}

} // namespace qm
