#include "ui/TCheckComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace qm {
namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(TCheckComboBox::kItemHeight);
        return s;
    }
};

} // namespace

TCheckComboBox::TCheckComboBox(QWidget* parent) : QComboBox(parent), model_(new QStandardItemModel(this))
{
    setModel(model_);
    InstallAccessibility();
    // A pick from the keyboard (Enter in the open list) toggles as well.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) { ToggleByUser(index); });
    UpdateBackground();
}

// The list is made when it is first opened, which keeps a window with
// several of these light until then.
void TCheckComboBox::showPopup()
{
    if (!listPrepared_) {
        listPrepared_ = true;
        setItemDelegate(new FixedHeightDelegate(this));
        view()->viewport()->installEventFilter(this);
        view()->setTextElideMode(Qt::ElideNone);
    }
    QComboBox::showPopup();
}

void TCheckComboBox::AddItem(const QString& caption, bool checked)
{
    auto* item = new QStandardItem(caption);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    model_->appendRow(item);
    // A check list has no current item; its face shows the caption.
    setCurrentIndex(-1);
}

bool TCheckComboBox::Checked(int index) const
{
    if (index < 0 || index >= model_->rowCount())
        return false;
    return model_->item(index)->checkState() == Qt::Checked;
}

void TCheckComboBox::SetChecked(int index, bool checked)
{
    if (index < 0 || index >= model_->rowCount())
        return;
    model_->item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    update();
    if (OnCheckClick)
        OnCheckClick(this);
}

void TCheckComboBox::SetCaption(const QString& caption)
{
    caption_ = caption;
    setToolTip(caption);
    setAccessibleName(caption);
    update();
}

void TCheckComboBox::ToggleByUser(int index)
{
    if (index < 0 || index >= model_->rowCount())
        return;
    SetChecked(index, !Checked(index));
    if (OnChange)
        OnChange(this);
}

bool TCheckComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (listPrepared_ && watched == view()->viewport()) {
        // Clicks toggle and keep the list open; the press and release must
        // not reach the view, which would pick the item and close the list.
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            ToggleByUser(view()->indexAt(mouse->position().toPoint()).row());
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void TCheckComboBox::keyPressEvent(QKeyEvent* event)
{
    // In the open list Space toggles the current item; closed, the arrows
    // must not "select" an item of a list that has no selection.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!(event->modifiers() & Qt::AltModifier)) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QComboBox::keyPressEvent(event);
}

void TCheckComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = caption_;
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void TCheckComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    UpdateBackground();
}

void TCheckComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    UpdateBackground();
}

// The tooltip colour while it has no focus, so it stands out among the boxes.
void TCheckComboBox::UpdateBackground()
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
