#pragma once
// consolePane: the read-only console pane. Its content is a ConsoleLines list of
// bytes, and it is held only there: the view draws the rows in sight
// (ConsoleRows) from those bytes, so that a flood of output costs its bytes
// and a small index, not a second copy as a text document.
//
// Under a flood the view indexes new rows in steps of a few milliseconds
// from the event loop, so that the window keeps answering; the lines
// themselves (and so the log) are complete at once. The pane follows new
// output while it is scrolled to its end; its text can be selected and
// copied, and assistive technology reads it as one text, lines ended by line
// feeds.
#include "jobs/ConsoleLines.h"
#include "jobs/ConsoleRows.h"

#include <QAbstractScrollArea>
#include <QString>

#include <algorithm>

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
    int ReservedTop() const { return viewportMargins().top(); }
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

    static constexpr int kRowChars = ConsoleRows::kRowChars;
    // How long one step may index rows; 0: one batch a step (for tests).
    void SetStepBudget(qint64 nanoseconds) { stepNs_ = nanoseconds; }

    // The view: its rows as shown, and the whole text as assistive
    // technology reads it (offsets in UTF-16 units).
    const ConsoleRows& Rows() const { return rows_; }
    qsizetype RowCount() const { return static_cast<qsizetype>(rows_.Count()); }
    QString RowText(qsizetype row) const;
    qint64 TextLength() const { return rows_.TextLength(); }
    QString TextBetween(qint64 start, qint64 end) const;
    qint64 RowOffset(qsizetype row) const { return rows_.RowOffset(static_cast<size_t>(std::max<qsizetype>(0, row))); }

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
    void DropChangedLines();
    void IndexSome();
    void UpdateScrollBars();
    void ScrollToEnd();
    void SelectionToClipboard() const;
    qsizetype RowUnder(const QPoint& point) const;
    int LineHeight() const;
    int CharWidth() const;
    void NotifyInserted(qint64 from) const;
    void NotifyRemoved(qint64 from, qint64 length, const QString& removed) const;

    ConsoleLines lines_;
    ConsoleRows rows_{lines_};

    qint64 anchor_ = 0;
    qint64 caret_ = 0;
    bool selecting_ = false;

    QTimer* catchUp_ = nullptr;
    qint64 stepNs_;
    // New output scrolls into sight while this holds: the view was at its
    // end, or what the user scrolled to went.
    bool follow_ = true;
    bool adjusting_ = false;
};

} // namespace qm
