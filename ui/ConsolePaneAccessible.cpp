// Assistive technology reads the console pane as a read-only, multi-line
// text: the lines shown, each ended by a line feed but the last, with the
// selection and the places of its characters.
#include "ui/ConsolePane.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>

#include <climits>

namespace qm {
namespace {

int Clamped(qint64 value) { return static_cast<int>(std::clamp<qint64>(value, 0, INT_MAX)); }

class PaneAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PaneAccessible(ConsolePane* pane) : QAccessibleWidget(pane, QAccessible::EditableText) {}

    ConsolePane* pane() const { return static_cast<ConsolePane*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        s.editable = false;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return pane()->TextBetween(0, pane()->TextLength());
        return QAccessibleWidget::text(t);
    }

    // The selection: one at most.
    void selection(int index, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (index == 0 && selectionCount() == 1) {
            *startOffset = Clamped(pane()->SelectionStart());
            *endOffset = Clamped(pane()->SelectionEnd());
        }
    }
    int selectionCount() const override { return pane()->SelectionStart() < pane()->SelectionEnd() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { pane()->Select(startOffset, endOffset); }
    void removeSelection(int index) override
    {
        if (index == 0)
            pane()->Select(pane()->SelectionEnd(), pane()->SelectionEnd());
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        if (index == 0)
            pane()->Select(startOffset, endOffset);
    }

    // Without a selection the caret is at the end, where output goes.
    int cursorPosition() const override
    {
        if (selectionCount() == 1)
            return Clamped(pane()->SelectionEnd());
        return characterCount();
    }
    void setCursorPosition(int position) override
    {
        pane()->Select(position, position);
        pane()->ShowPosition(position);
    }

    QString text(int startOffset, int endOffset) const override
    {
        if (endOffset < 0)
            endOffset = characterCount();
        return pane()->TextBetween(startOffset, endOffset);
    }
    int characterCount() const override { return Clamped(pane()->TextLength()); }

    QRect characterRect(int offset) const override
    {
        const QRect r = pane()->CharacterRect(offset);
        return r.translated(pane()->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = pane()->viewport()->mapFromGlobal(point);
        if (!pane()->viewport()->rect().contains(local))
            return -1;
        return Clamped(pane()->PositionAt(local));
    }
    void scrollToSubstring(int startIndex, int) override { pane()->ShowPosition(startIndex); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = std::max(offset, characterCount());
        return {};
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("qm::ConsolePane") && object && object->isWidgetType())
        return new PaneAccessible(static_cast<ConsolePane*>(object));
    return nullptr;
}

} // namespace

void ConsolePane::InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

} // namespace qm
