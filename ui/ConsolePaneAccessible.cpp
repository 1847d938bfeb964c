// Assistive technology reads the console pane as a read-only, multi-line
// text: the lines shown, each ended by a line feed but the last, with the
// selection and the places of its characters.
#include "ui/ConsolePane.h"
#include "ui/TextPiece.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <climits>
#include <utility>

namespace qm {
namespace {

int Clamped(qint64 value) { return static_cast<int>(std::clamp<qint64>(value, 0, INT_MAX)); }

enum class Side { Before, At, After };

// The word or sentence at an offset, found as Qt's own search finds it;
// that search never returns at the end of the text when a word or sentence
// ends there (where the caret is while nothing is selected), nor at its
// start when none starts there.
QString ItemAt(const QString& text, int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset)
{
    constexpr auto kItem = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    QTextBoundaryFinder finder(
        type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence, text);
    finder.setPosition(offset);
    while (!(finder.boundaryReasons() & kItem) && finder.position() > 0)
        finder.toPreviousBoundary();
    const auto start = static_cast<int>(finder.position());
    if (start >= text.size())
        return {};
    while (finder.toNextBoundary() < text.size() && !(finder.boundaryReasons() & kItem)) {
    }
    *startOffset = start;
    *endOffset = static_cast<int>(finder.position());
    return text.mid(start, *endOffset - start);
}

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

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        return Around(Side::Before, offset, type, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override
    {
        return Around(Side::At, offset, type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        return Around(Side::After, offset, type, startOffset, endOffset);
    }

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

private:
    // Qt's answer on the whole text, worked out on the lines around the
    // offset: the whole text of a long pane would be built on every
    // question. Line ends are breaks of every kind, so an answer clear of
    // the piece's ends is the whole text's; one that reaches an end, or
    // finds nothing, asks again over twice as many lines.
    QString Around(Side side, int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const
    {
        *startOffset = *endOffset = -1;
        const ConsolePane* p = pane();
        const int length = characterCount();
        if (offset == -1)
            offset = length;
        if (length == 0 || offset < 0 || offset > length)
            return {};
        if (type == QAccessible::NoBoundary) {
            if (side != Side::At)
                return {};
            *startOffset = 0;
            *endOffset = length;
            return p->TextBetween(0, length);
        }
        const size_t lines = p->Rows().LineCount();
        const size_t line = p->Rows().LineAt(offset);
        for (size_t reach = 1;; reach *= 2) {
            const size_t firstLine = line > reach ? line - reach : 0;
            const size_t endLine = std::min(lines, line + reach + 1);
            const int from = Clamped(p->Rows().LineOffset(firstLine));
            const int to = endLine < lines ? Clamped(p->Rows().LineOffset(endLine)) : length;
            const QString text = p->TextBetween(from, to);
            const TextPiece piece(text);
            int start = -1, end = -1;
            const int at = offset - from;
            const bool item = type == QAccessible::WordBoundary || type == QAccessible::SentenceBoundary;
            QString found = side == Side::Before ? piece.textBeforeOffset(at, type, &start, &end)
                            : side == Side::After ? piece.textAfterOffset(at, type, &start, &end)
                            : item               ? ItemAt(text, at, type, &start, &end)
                                                 : piece.textAtOffset(at, type, &start, &end);
            const bool clipped = (from > 0 && (start == 0 || (start < 0 && side == Side::Before))) ||
                                 (to < length && (end == to - from || (start < 0 && side == Side::After)));
            if (!clipped) {
                *startOffset = start < 0 ? start : start + from;
                *endOffset = end < 0 ? end : end + from;
                return found;
            }
        }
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
