#include "ui/ComboItemAccessible.h"

#include "ui/ComboListAccessible.h"

#include <QWidget>
#include <QWindow>

namespace qm {

// The top-level window's: a child widget has no window handle of its own.
QWindow* ComboItemAccessible::window() const
{
    return combo_ ? combo_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ComboItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(combo_.data());
}

QString ComboItemAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name && isValid() ? combo_->itemText(index_) : QString();
}

QRect ComboItemAccessible::rect() const { return combo_ ? ComboItemRect(combo_, index_) : QRect(); }

void* ComboItemAccessible::interface_cast(QAccessible::InterfaceType t)
{
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QAccessible::State ComboItemAccessible::BaseState() const
{
    QAccessible::State s;
    s.disabled = !combo_ || !combo_->isEnabled();
    AddComboItemSight(combo_, index_, s);
    return s;
}

ComboItemIds::~ComboItemIds()
{
    for (QAccessible::Id id : ids_)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* ComboItemIds::Item(int index) const
{
    if (index < 0)
        return nullptr;
    while (static_cast<int>(ids_.size()) <= index)
        ids_.push_back(QAccessible::registerAccessibleInterface(make_(static_cast<int>(ids_.size()))));
    return QAccessible::accessibleInterface(ids_[static_cast<size_t>(index)]);
}

int ComboItemIds::IndexOf(const QAccessibleInterface* child) const
{
    for (size_t i = 0; i < ids_.size(); ++i)
        if (QAccessible::accessibleInterface(ids_[i]) == child)
            return static_cast<int>(i);
    return -1;
}

} // namespace qm
