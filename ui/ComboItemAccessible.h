#pragma once
// What the window's drop-down lists (plain and with check marks) share
// before assistive technology: an item of the list as a child of the box,
// named by its text, where it is on the screen (ComboItemRect), with one
// action; and the box's store of those children, made as they are asked for.
#include <QAccessible>
#include <QComboBox>
#include <QPointer>

#include <functional>
#include <vector>

namespace qm {

class ComboItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ComboItemAccessible(QComboBox* combo, int index) : combo_(combo), index_(index) {}

    bool isValid() const override { return combo_ && index_ < combo_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    // The state every item has: disabled with its box, out of sight with
    // it or when scrolled away in the open list.
    QAccessible::State BaseState() const;
    // The box while it is there and takes a user's pick.
    bool Usable() const { return isValid() && combo_->isEnabled(); }
    QComboBox* Combo() const { return combo_.data(); }
    int Index() const { return index_; }

private:
    QPointer<QComboBox> combo_;
    int index_;
};

// A box's item children, registered with Qt's accessibility as they are
// first asked for, and let go with the box's interface.
class ComboItemIds {
public:
    using Make = std::function<QAccessibleInterface*(int index)>;
    explicit ComboItemIds(Make make) : make_(std::move(make)) {}
    ~ComboItemIds();
    ComboItemIds(const ComboItemIds&) = delete;
    ComboItemIds& operator=(const ComboItemIds&) = delete;

    QAccessibleInterface* Item(int index) const;
    // The item's index; -1 for none of them.
    int IndexOf(const QAccessibleInterface* child) const;

private:
    Make make_;
    mutable std::vector<QAccessible::Id> ids_;
};

} // namespace qm
