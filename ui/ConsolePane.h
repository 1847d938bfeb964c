#pragma once
// Memo1: the read-only console pane. Its content is a ConsoleLines list of
// bytes, and it is held only there: the view draws the rows in sight from
// those bytes, so that a flood of output costs its bytes and a small index,
// not a second copy as a text document.
//
// A line longer than kRowChars characters shows on several rows, so that no
// row is ever laid out whole when it is huge. Under a flood the view indexes
// new rows in steps of a few milliseconds from the event loop, so that the
// window keeps answering; the lines themselves (and so the log) are complete
// at once. The pane stays scrolled to the end; its text can be selected and
// copied, and assistive technology reads it as one text, lines ended by
// line feeds.
#include "jobs/ConsoleLines.h"

#include <QAbstractScrollArea>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

class QElapsedTimer;
class QTimer;

namespace qm {

class ConsolePane : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ConsolePane(QWidget* parent);

    ConsoleLines& Lines() { return lines_; }
    const ConsoleLines& Lines() const { return lines_; }

    void AddLine(const std::string& line);
    // A line of our own: as many lines as it takes to show it whole at the
    // pane's width. The tool's lines are never cut.
    void AddNote(const std::string& text);
    // Keeps the top of the pane free for a strip laid over it (0: none), so
    // that the rows shown move below it rather than hide under it.
    void ReserveTop(int pixels);
    void Clear();
    // Drops from the view what changed, indexes new rows for one step and
    // leaves the rest to the event loop.
    void Sync();
    // True while the view has not caught up with the lines.
    bool Pending() const;

    bool isReadOnly() const { return true; }
    static void InstallAccessibility();

    // A line of bytes as shown: UTF-8, else Latin-1; a carriage return shows
    // as nothing.
    static QString Display(const std::string& line);

    static constexpr int kRowChars = 512;
    // How long one step may index rows; 0: one batch a step (for tests).
    void SetStepBudget(qint64 nanoseconds) { stepNs_ = nanoseconds; }

    // The view: its rows as shown, and the whole text as assistive
    // technology reads it (offsets in UTF-16 units).
    qsizetype RowCount() const { return static_cast<qsizetype>(rows_.size()); }
    QString RowText(qsizetype row) const;
    qint64 TextLength() const;
    QString TextBetween(qint64 start, qint64 end) const;
    // The text position where a row starts, and the row that holds a position.
    qint64 RowOffset(qsizetype row) const;
    qsizetype RowAt(qint64 offset) const;
    // The lines in the view: how many, the one that holds a position, and
    // where one starts (the text's length for one past the last).
    size_t ShownLineCount() const { return rows_.empty() ? 0 : rows_.back().line + 1; }
    size_t LineAt(qint64 offset) const;
    qint64 LineOffset(size_t line) const;

    // The selection, as text positions; equal when nothing is selected.
    qint64 SelectionStart() const { return std::min(anchor_, caret_); }
    qint64 SelectionEnd() const { return std::max(anchor_, caret_); }
    void Select(qint64 anchor, qint64 caret);
    QString SelectedText() const { return TextBetween(SelectionStart(), SelectionEnd()); }
    void SelectAll() { Select(0, TextLength()); }
    void Copy() const;
    // Scrolls so that the row of a position is in sight.
    void ShowPosition(qint64 offset);
    // The row's rectangle in viewport coordinates, and the position under a
    // point of the viewport.
    QRect CharacterRect(qint64 offset) const;
    qint64 PositionAt(const QPoint& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // One row: the bytes of line from begin up to the next row's begin, or
    // to the line's end. units: its length as shown (UTF-16 units).
    struct Row {
        size_t line;
        uint64_t begin : 52;
        uint64_t units : 11;
        uint64_t latin1 : 1;
    };
    static Row MakeRow(size_t line, size_t begin, bool latin1)
    {
        Row row{};
        row.line = line;
        row.begin = begin;
        row.latin1 = latin1 ? 1 : 0;
        return row;
    }

    QString RowText(qsizetype row, const std::string& line) const;
    QString TextOf(qint64 start, qint64 end, bool asShown) const;
    void AddRow(size_t begin);
    void SetUnits(Row& row, int units);
    int WidestRow() const;
    void DropChangedLines();
    void IndexSome();
    bool IndexLine(const std::string& bytes, const QElapsedTimer& clock);
    bool StepOver(const QElapsedTimer& clock) const;
    void UpdateScrollBars();
    void ScrollToEnd();
    void ExtendOffsets() const;
    void SelectionToClipboard() const;
    qsizetype RowUnder(const QPoint& point) const;
    int LineHeight() const;
    int CharWidth() const;
    void NotifyInserted(qint64 from) const;
    void NotifyRemoved(qint64 from, qint64 length, const QString& removed) const;

    ConsoleLines lines_;
    // Deques, as the lines: a flood never moves the rows held already, where
    // a vector's growth copied them all within one step.
    std::deque<Row> rows_;
    // Lines wholly indexed; the next one is being indexed from scanPos_.
    size_t done_ = 0;
    size_t scanPos_ = 0;
    size_t validPos_ = 0;
    bool scanValidated_ = false;
    bool scanLatin1_ = false;
    int rowUnits_ = 0;
    // How many rows there are of each width: the widest stays known as
    // rows go.
    std::vector<size_t> widths_ = std::vector<size_t>(kRowChars + 1);
    // Where each row starts in the whole text, for rows up to its size.
    mutable std::deque<qint64> offsets_;

    qint64 anchor_ = 0;
    qint64 caret_ = 0;
    bool selecting_ = false;

    QTimer* catchUp_ = nullptr;
    qint64 stepNs_;
    // The step ends at this many rows.
    size_t stepRowsEnd_ = SIZE_MAX;
};

} // namespace qm
