// Assistive technology sees the drop-down lists of our windows (the drive
// lists, Paranoia Mode, Speed, Bitrate, the Write CD dialog's Speed) as
// combo boxes named by the caption beside them, never by their value (Qt
// names a combo by its text on Linux), whose children are their items:
// list items named by their text, the current one selected, each with a
// "press" action that picks it as the user would.
// Qt 6.4 has no selection interface for assistive technology, so picking
// is an action. An editable list keeps its line edit as its first child.
#include "ui/ComboListAccessible.h"

#include "ui/ComboItemAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace qm {
namespace {

class ItemAccessible : public ComboItemAccessible {
public:
    using ComboItemAccessible::ComboItemAccessible;

    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s = BaseState();
        s.selectable = true;
        s.selected = isValid() && Combo()->currentIndex() == Index();
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // As a pick in the opened list: the item becomes current, then
    // "activated" tells it was the user's.
    void doAction(const QString& name) override
    {
        if (name != pressAction() || !Usable())
            return;
        Combo()->setCurrentIndex(Index());
        emit Combo()->activated(Index());
    }
};

class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox),
          items_([combo](int index) { return new ItemAccessible(combo, index); })
    {
    }
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return combo()->isEditable() && combo()->lineEdit() ? combo()->lineEdit()->text() : combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.editable = combo()->isEditable();
        return s;
    }
    int childCount() const override { return Own() + combo()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (index < Own())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return items_.Item(index - Own());
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (Own() && child && child->object() == combo()->lineEdit())
            return 0;
        const int item = items_.IndexOf(child);
        return item < 0 ? -1 : Own() + item;
    }

private:
    // The line edit of an editable list comes before the items.
    int Own() const { return combo()->isEditable() && combo()->lineEdit() ? 1 : 0; }

    ComboItemIds items_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    // The lists of our own windows (the main window, the Write CD dialog);
    // the check combo has its own, Qt's dialogs (the file dialogs) keep Qt's.
    const bool ours = QByteArray(w->window()->metaObject()->className()).startsWith("qm::");
    if ((className == QLatin1String("qm::DriveComboBox") || className == QLatin1String("QComboBox")) && ours)
        return new ComboAccessible(static_cast<QComboBox*>(w));
    return nullptr;
}

} // namespace

namespace {

// An item's row in the open list, in the list's viewport; invalid while
// the list is closed.
QRect OpenRow(const QComboBox* combo, int index)
{
    const QAbstractItemView* view = combo->view();
    if (!view || !view->isVisible())
        return {};
    return view->visualRect(combo->model()->index(index, combo->modelColumn(), combo->rootModelIndex()));
}

} // namespace

QRect ComboItemRect(const QComboBox* combo, int index)
{
    const QRect r = OpenRow(combo, index);
    if (r.isValid()) {
        // The row's part in sight: a row may be laid out wider than the
        // list; one scrolled out of sight keeps its place outside.
        const QAbstractItemView* view = combo->view();
        const QRect shown = r.intersected(view->viewport()->rect());
        return (shown.isEmpty() ? r : shown).translated(view->viewport()->mapToGlobal(QPoint()));
    }
    return combo->rect().translated(combo->mapToGlobal(QPoint()));
}

void AddComboItemSight(const QComboBox* combo, int index, QAccessible::State& state)
{
    if (!combo || !combo->isVisible()) {
        state.invisible = true;
        return;
    }
    const QRect r = OpenRow(combo, index);
    state.offscreen = r.isValid() && !r.intersects(combo->view()->viewport()->rect());
}

void InstallComboListAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

} // namespace qm
