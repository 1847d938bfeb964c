#include "ui/CheckComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QWheelEvent>

#include <algorithm>

namespace qm {
namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Taller only where a large desktop font would not fit.
        s.setHeight(std::max(CheckComboBox::kItemHeight, option.fontMetrics.height() + 2));
        return s;
    }
    // The delegate would flip a check mark by itself (Space, a click on the
    // box) and raise none of our events; every toggle goes through
    // ToggleByUser instead.
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override
    {
        return false;
    }
};

} // namespace

CheckComboBox::CheckComboBox(QWidget* parent) : QComboBox(parent), model_(new QStandardItemModel(this))
{
    setModel(model_);
    InstallAccessibility();
    // Nothing is bound to the combo's own "activated": the wheel, the
    // keyboard search and the popup's pick all raise it, and none of them
    // is a user's toggle.
    UpdateBackground();
}

// The list is made when it is first opened, which keeps a window with
// several of these light until then.
void CheckComboBox::showPopup()
{
    if (!listPrepared_) {
        listPrepared_ = true;
        setItemDelegate(new FixedHeightDelegate(this));
        // Installed after the popup's own filters, so ours see events first.
        view()->installEventFilter(this);
        view()->viewport()->installEventFilter(this);
        view()->setTextElideMode(Qt::ElideNone);
    }
    pressedRow_ = -1;
    QComboBox::showPopup();
}

void CheckComboBox::AddItem(const QString& caption, bool checked)
{
    auto* item = new QStandardItem(caption);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    model_->appendRow(item);
    // A check list has no current item; its face shows the caption.
    setCurrentIndex(-1);
}

bool CheckComboBox::Checked(int index) const
{
    if (index < 0 || index >= model_->rowCount())
        return false;
    return model_->item(index)->checkState() == Qt::Checked;
}

void CheckComboBox::SetChecked(int index, bool checked)
{
    if (index < 0 || index >= model_->rowCount())
        return;
    model_->item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    update();
    if (OnCheckClick)
        OnCheckClick(this);
}

void CheckComboBox::SetCaption(const QString& caption)
{
    caption_ = caption;
    setToolTip(caption);
    setAccessibleName(caption);
    update();
}

void CheckComboBox::ToggleByUser(int index)
{
    if (index < 0 || index >= model_->rowCount())
        return;
    SetChecked(index, !Checked(index));
    if (OnChange)
        OnChange(this);
}

void CheckComboBox::hidePopup()
{
    pressedRow_ = -1;
    QComboBox::hidePopup();
}

bool CheckComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (listPrepared_ && watched == view()->viewport()) {
        // A click toggles when it both starts and ends on one item of the
        // open list. The release of the press that opened the list lands
        // in it too (the list opens over the box) and must toggle nothing.
        // Neither press nor release reaches the view, which would pick the
        // item and close the list.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            pressedRow_ = mouse->button() == Qt::LeftButton ? view()->indexAt(mouse->position().toPoint()).row() : -1;
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const int row = view()->indexAt(mouse->position().toPoint()).row();
            const bool click = mouse->button() == Qt::LeftButton && row >= 0 && row == pressedRow_;
            pressedRow_ = -1;
            if (click)
                ToggleByUser(row);
            return true;
        }
        default:
            break;
        }
    }
    if (listPrepared_ && watched == view() && event->type() == QEvent::KeyPress) {
        // Space toggles and keeps the list open; Enter toggles and closes
        // it, as a pick does. A held key toggles once.
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Space:
        case Qt::Key_Select:
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            if (!key->isAutoRepeat()) {
                const bool close = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
                ToggleByUser(view()->currentIndex().row());
                if (close)
                    hidePopup();
            }
            return true;
        }
        default:
            break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void CheckComboBox::keyPressEvent(QKeyEvent* event)
{
    // Closed, the keys only open the list. The combo's own handling would
    // pick an item by arrow or by its first letter, which is no toggle and
    // would give the list a current item it must not have.
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (event->key() == Qt::Key_Space || (event->key() == Qt::Key_F4 && !event->modifiers()) ||
        (event->key() == Qt::Key_Down && alt)) {
        showPopup();
        event->accept();
        return;
    }
    event->ignore();
}

// Scrolling the page over a closed list must never change an option.
void CheckComboBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

void CheckComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = caption_;
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void CheckComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    UpdateBackground();
}

void CheckComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    UpdateBackground();
}

// The tooltip colour while it has no focus, so it stands out among the boxes.
void CheckComboBox::UpdateBackground()
{
    QPalette p = parentWidget() ? parentWidget()->palette() : QPalette();
    if (!hasFocus()) {
        p.setColor(QPalette::Button, p.color(QPalette::ToolTipBase));
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        p.setColor(QPalette::ButtonText, p.color(QPalette::ToolTipText));
    }
    setPalette(p);
}

} // namespace qm
