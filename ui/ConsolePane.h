#pragma once
// Memo1: the read-only console pane. Its content is a ConsoleLines list of
// bytes; the view follows it with the fewest edits (a folded progress line
// rewrites only the last line) and stays scrolled to the end.
//
// Under a flood the view catches up in steps of a few milliseconds from the
// event loop, so that the window keeps answering; the lines themselves (and
// so the log) are complete at once. A line longer than kRowChars shows on
// several rows, so that no row is ever laid out whole when it is huge.
#include "jobs/ConsoleLines.h"

#include <QPlainTextEdit>
#include <QString>
#include <vector>

class QTimer;

namespace qm {

class ConsolePane : public QPlainTextEdit {
public:
    explicit ConsolePane(QWidget* parent);

    ConsoleLines& Lines() { return lines_; }
    const ConsoleLines& Lines() const { return lines_; }

    void AddLine(const std::string& line);
    void Clear();
    // Drops from the view what changed, shows new lines for one step and
    // leaves the rest to the event loop.
    void Sync();
    // True while the view has not caught up with the lines.
    bool Pending() const;

    // A line of bytes as shown: UTF-8, else Latin-1; a carriage return shows
    // as nothing.
    static QString Display(const std::string& line);
    // Where the row of a shown line that starts at start ends: after at most
    // kRowChars characters, never between the halves of a surrogate pair.
    static qsizetype RowEnd(const QString& text, qsizetype start);

    static constexpr int kRowChars = 512;
    // How long one step may add lines; 0: one batch a step (for tests).
    void SetStepBudget(qint64 nanoseconds) { stepNs_ = nanoseconds; }

private:
    void DropChangedLines();
    void ShowSome();
    void Insert(const QString& text);

    ConsoleLines lines_;
    // Lines wholly in the view, and the first row (block) of each; a line
    // being added row by row has its first row at firstRow_[shown_].
    size_t shown_ = 0;
    std::vector<int> firstRow_;
    int rows_ = 0;
    QString partialText_;
    qsizetype partialDone_ = 0;
    bool partial_ = false;
    QTimer* catchUp_ = nullptr;
    qint64 stepNs_;
};

} // namespace qm
