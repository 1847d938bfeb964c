#pragma once
// Memo1: the read-only console pane. Its content is a ConsoleLines list of
// bytes; Sync() brings the view up to date with the fewest edits (a folded
// progress line rewrites only the last line) and scrolls to the end.
#include "jobs/ConsoleLines.h"

#include <QPlainTextEdit>

namespace qm {

class ConsolePane : public QPlainTextEdit {
public:
    explicit ConsolePane(QWidget* parent);

    ConsoleLines& Lines() { return lines_; }
    const ConsoleLines& Lines() const { return lines_; }

    void AddLine(const std::string& line);
    void Clear();
    void Sync();

    // A line of bytes as shown: UTF-8, else Latin-1; a carriage return shows
    // as nothing.
    static QString Display(const std::string& line);

private:
    ConsoleLines lines_;
    size_t shown_ = 0;
};

} // namespace qm
