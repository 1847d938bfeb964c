// The window's font: fitted so that every caption of the layout table shows
// whole, and the layout's scale for a desktop font larger than the design's.
#include "ui/ConsolePane.h"
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowLayout.h"
#include "ui/SpinArrows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>
#include <string>

namespace qm {
namespace {

using K = ControlKind;

// The width a caption needs in a control of this kind; 0 for a control
// without one.
int CaptionWidth(ControlKind kind, const QString& text, const QFontMetrics& fm, const QStyle* style)
{
    if (text.isEmpty())
        return 0;
    switch (kind) {
    case K::Check:
        return fm.horizontalAdvance(text) + style->pixelMetric(QStyle::PM_IndicatorWidth) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 2;
    case K::Button: return fm.horizontalAdvance(text) + 6;
    case K::Label: return fm.horizontalAdvance(text.trimmed());
    default: return 0;
    }
}

} // namespace

double LayoutScale(const QFont& desktopFont)
{
    double points = desktopFont.pointSizeF();
    if (points <= 0) // given in pixels
        points = desktopFont.pixelSize() * 72.0 / 96;
    return points > kDesignPointSize ? points / kDesignPointSize : 1.0;
}

QRect Scaled(const QRect& place, double scale)
{
    const QPoint topLeft(qRound(place.x() * scale), qRound(place.y() * scale));
    const QPoint end(qRound((place.x() + place.width()) * scale), qRound((place.y() + place.height()) * scale));
    return QRect(topLeft, end - QPoint(1, 1));
}

// The places are those of an 8-point bitmap font; desktop fonts are wider.
// Take the largest size, 11 pixels at most (times the layout's scale), at
// which every caption of the table shows whole in its control. Sizes are
// tried on the metrics alone.
void MainWindow::FitFont()
{
    const double scale = built_.scale;
    QFont f = QApplication::font();
    // A caption cut at one size is most likely cut at the next one down
    // too: it is measured first there.
    const ControlRow* cut = nullptr;
    for (int pixels = static_cast<int>(11 * scale); pixels >= 8; --pixels) {
        f.setPixelSize(pixels);
        const QFontMetrics fm(f);
        auto fits = [&](const ControlRow& row) {
            const int width = scale == 1 ? row.place.width() : Scaled(row.place, scale).width();
            return CaptionWidth(row.kind, QString::fromLatin1(row.text), fm, style()) <= width;
        };
        if (cut && !fits(*cut))
            continue;
        const auto misfit = std::find_if_not(FormLayoutRows().begin(), FormLayoutRows().end(), fits);
        if (misfit == FormLayoutRows().end())
            break;
        cut = &*misfit;
    }
    setFont(f);
}

QStringList MainWindow::CaptionsThatDoNotFit() const { return CaptionsThatDoNotFit(font()); }

QStringList MainWindow::CaptionsThatDoNotFit(const QFont& font) const
{
    const QFontMetrics fm(font);
    QStringList cut;
    for (const QWidget* w : findChildren<QWidget*>()) {
        int needed = 0;
        if (auto* box = qobject_cast<const QCheckBox*>(w))
            needed = CaptionWidth(K::Check, box->text(), fm, style());
        else if (auto* button = qobject_cast<const QPushButton*>(w))
            needed = CaptionWidth(K::Button, WithoutAccessKey(button->text()), fm, style());
        else if (auto* label = qobject_cast<const QLabel*>(w))
            needed = CaptionWidth(K::Label, label->text(), fm, style());
        if (needed > w->width())
            cut << w->objectName();
    }
    return cut;
}

} // namespace qm
