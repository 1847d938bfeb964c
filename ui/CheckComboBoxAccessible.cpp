// Assistive technology sees the check combo as a combo box named by its
// caption, whose children are its items: check boxes named by their
// captions, with their checked state and a "toggle" action that works as a
// user's pick. So the options can be read and set without opening the list.
#include "ui/CheckComboBox.h"

#include "ui/ComboItemAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace qm {
namespace {

class ItemAccessible : public ComboItemAccessible {
public:
    ItemAccessible(CheckComboBox* combo, int index) : ComboItemAccessible(combo, index) {}

    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override
    {
        QAccessible::State s = BaseState();
        s.checkable = true;
        s.checked = isValid() && Box()->Checked(Index());
        return s;
    }
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override
    {
        if (name == toggleAction() && Usable())
            Box()->ToggleByUser(Index());
    }

private:
    CheckComboBox* Box() const { return static_cast<CheckComboBox*>(Combo()); }
};

class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(CheckComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox),
          items_([combo](int index) { return new ItemAccessible(combo, index); })
    {
    }
    CheckComboBox* combo() const { return static_cast<CheckComboBox*>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return combo()->Caption();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return combo()->Count(); }
    QAccessibleInterface* child(int index) const override
    {
        return index < childCount() ? items_.Item(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override { return items_.IndexOf(child); }

private:
    ComboItemIds items_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("qm::CheckComboBox") && object && object->isWidgetType())
        return new ComboAccessible(static_cast<CheckComboBox*>(object));
    return nullptr;
}

} // namespace

void CheckComboBox::InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

} // namespace qm
