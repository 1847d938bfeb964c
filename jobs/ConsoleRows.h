#pragma once
// The console pane's rows, apart from any view: where each line of a
// ConsoleLines list shows, and its text as shown, in UTF-16 units as the
// window and assistive technology count them.
//
// A line shows as UTF-8 when all of it is, else as Latin-1; a carriage
// return shows as nothing, a NUL as the symbol for NUL. A line longer than
// kRowChars units shows on several rows, so that no row is ever laid out
// whole when it is huge. Rows are indexed in steps of a time budget, so that
// a flood never holds up the thread that shows them; the text of a row that
// is being indexed is what is indexed of it so far. The whole text is the
// lines, each ended by a line feed but the last.
#include "jobs/ConsoleLines.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace qm {

class ConsoleRows {
public:
    static constexpr int kRowChars = 512;

    // The rows mark the lines shown when they catch up with their changes.
    explicit ConsoleRows(ConsoleLines& lines) : lines_(lines) {}
    ConsoleRows(const ConsoleRows&) = delete;
    ConsoleRows& operator=(const ConsoleRows&) = delete;

    // True while the rows have not caught up with the lines.
    bool Pending() const { return lines_.HasChanges() || done_ < lines_.Count(); }
    // The first row of a line changed since the last drop, Count() when no
    // row is; the text from there on is what DropChanged takes.
    size_t FirstChangedRow() const;
    // Changed lines lose their rows; they come back as new lines. True when
    // rows went.
    bool DropChanged();
    // Indexes new rows until the budget is spent (after one batch at least)
    // or rowLimit more rows are there; changed lines are to be dropped first.
    void Index(std::chrono::nanoseconds budget, size_t rowLimit = SIZE_MAX);

    size_t Count() const { return rows_.size(); }
    size_t LineOf(size_t row) const { return rows_[row].line; }
    // Units of a row, and of the widest row there is.
    int Units(size_t row) const { return static_cast<int>(rows_[row].units); }
    int WidestRow() const;
    // Lines that have rows.
    size_t LineCount() const { return rows_.empty() ? 0 : rows_.back().line + 1; }

    std::u16string RowText(size_t row) const;
    int64_t TextLength() const;
    std::u16string Text(int64_t start, int64_t end) const { return TextOf(start, end, false); }
    // The text as the rows showed it before the lines changed.
    std::u16string TextAsShown(int64_t start, int64_t end) const { return TextOf(start, end, true); }
    // Where a row starts in the text (the text's length past the last row),
    // and the row that holds a position.
    int64_t RowOffset(size_t row) const;
    size_t RowAt(int64_t offset) const;
    // The line that holds a position, and where a line starts.
    size_t LineAt(int64_t offset) const;
    int64_t LineOffset(size_t line) const;

    // A line of bytes as shown.
    static std::u16string Display(const std::string& line);

private:
    // One row: the bytes of line from begin up to the next row's begin, or
    // to the line's end. units: its length as shown.
    struct Row {
        size_t line;
        uint64_t begin : 52;
        uint64_t units : 11;
        uint64_t latin1 : 1;
    };
    struct Step {
        std::chrono::steady_clock::time_point end;
        size_t rowsEnd;
    };

    void AppendRow(size_t row, const std::string& line, std::u16string& out) const;
    std::u16string TextOf(int64_t start, int64_t end, bool asShown) const;
    size_t FirstRowOf(size_t line) const;
    bool IndexLine(const std::string& bytes, const Step& step);
    bool Over(const Step& step) const;
    void AddRow(size_t begin);
    void SetUnits(Row& row, int units);
    void ExtendOffsets() const;
    void ResetScan();

    ConsoleLines& lines_;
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
    // Where each row starts in the text, for rows up to its size: built when
    // asked, so that a flood nobody reads costs none.
    mutable std::deque<int64_t> offsets_;
};

} // namespace qm
