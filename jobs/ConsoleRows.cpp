#include "jobs/ConsoleRows.h"

#include "text/Utf8.h"

#include <algorithm>

namespace qm {
namespace {

// The clock is looked at after this many lines, or bytes of one line.
constexpr int kBatchLines = 512;
constexpr size_t kChunkBytes = 64 * 1024;

// Bytes as shown, appended to out; those of a UTF-8 line are whole
// well-formed sequences.
void AppendShown(const char* data, size_t size, bool latin1, std::u16string& out)
{
    for (size_t i = 0; i < size;) {
        const size_t length = latin1 ? 1 : Utf8SequenceLength(data + i, size - i);
        char32_t c = length > 1 ? Utf8CodePoint(data + i, length) : static_cast<unsigned char>(data[i]);
        i += length > 0 ? length : 1; // cannot be 0: rows end after whole characters
        if (c == U'\r')
            continue;
        if (c == 0)
            c = 0x2400; // a NUL would end the drawn text there
        AppendUtf16(c, out);
    }
}

} // namespace

std::u16string ConsoleRows::Display(const std::string& line)
{
    std::u16string text;
    text.reserve(line.size());
    AppendShown(line.data(), line.size(), !IsUtf8(line), text);
    return text;
}

size_t ConsoleRows::FirstRowOf(size_t line) const
{
    return static_cast<size_t>(
        std::lower_bound(rows_.begin(), rows_.end(), line, [](const Row& r, size_t l) { return r.line < l; }) -
        rows_.begin());
}

size_t ConsoleRows::FirstChangedRow() const
{
    if (!lines_.HasChanges() || lines_.FirstChanged() > done_)
        return rows_.size();
    return FirstRowOf(lines_.FirstChanged());
}

bool ConsoleRows::DropChanged()
{
    if (!lines_.HasChanges())
        return false;
    const size_t first = lines_.FirstChanged();
    const size_t firstRow = FirstChangedRow();
    lines_.MarkShown();
    if (first > done_)
        return false;
    done_ = first;
    ResetScan();
    if (firstRow >= rows_.size())
        return false;
    if (firstRow == 0)
        std::fill(widths_.begin(), widths_.end(), 0);
    else
        for (size_t r = firstRow; r < rows_.size(); ++r)
            --widths_[rows_[r].units];
    rows_.resize(firstRow);
    if (offsets_.size() > firstRow)
        offsets_.resize(firstRow);
    return true;
}

void ConsoleRows::ResetScan()
{
    scanPos_ = validPos_ = 0;
    scanValidated_ = scanLatin1_ = false;
    rowUnits_ = 0;
}

void ConsoleRows::Index(std::chrono::nanoseconds budget, size_t rowLimit)
{
    const Step step{std::chrono::steady_clock::now() + budget,
                    rows_.size() + std::min(rowLimit, SIZE_MAX - rows_.size())};
    int count = 0;
    while (done_ < lines_.Count()) {
        if (!IndexLine(lines_.Line(done_), step))
            break;
        if (++count % kBatchLines == 0 && Over(step))
            break;
    }
}

bool ConsoleRows::Over(const Step& step) const
{
    return rows_.size() >= step.rowsEnd || std::chrono::steady_clock::now() >= step.end;
}

// Indexes the rows of line done_ from where it stopped, until the step is
// over; true when the line is done.
bool ConsoleRows::IndexLine(const std::string& bytes, const Step& step)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    // A line shows as UTF-8 only when all of it is, so it is checked whole
    // before its rows are cut.
    while (!scanValidated_) {
        const size_t to = std::min(n, validPos_ + kChunkBytes);
        const size_t at = Utf8WellFormedUpTo(bytes.data(), n, validPos_, to);
        if (at < to || at >= n) {
            scanValidated_ = true;
            scanLatin1_ = at < to;
            AddRow(0);
            break;
        }
        validPos_ = at;
        if (Over(step))
            return false;
    }

    // Rows of at most kRowChars units: a carriage return shows as nothing,
    // a character outside the basic plane as two units, and a row never
    // ends inside a character.
    size_t i = scanPos_;
    int units = rowUnits_;
    for (;;) {
        size_t chunkEnd = std::min(n, i + kChunkBytes);
        // A step ends after a whole character: the row in progress shows
        // up to where it stopped.
        while (!scanLatin1_ && chunkEnd < n && (p[chunkEnd] & 0xC0) == 0x80)
            ++chunkEnd;
        for (; i < chunkEnd; ++i) {
            const unsigned char b = p[i];
            int u;
            if (scanLatin1_)
                u = b == '\r' ? 0 : 1;
            else if ((b & 0xC0) == 0x80)
                continue;
            else
                u = b == '\r' ? 0 : (b >= 0xF0 ? 2 : 1);
            if (units + u > kRowChars) {
                SetUnits(rows_.back(), units);
                AddRow(i);
                units = 0;
            }
            units += u;
        }
        SetUnits(rows_.back(), units);
        if (i >= n)
            break;
        if (Over(step)) {
            scanPos_ = i;
            rowUnits_ = units;
            return false;
        }
    }
    ++done_;
    ResetScan();
    return true;
}

void ConsoleRows::AddRow(size_t begin)
{
    Row row{};
    row.line = done_;
    row.begin = begin;
    row.latin1 = scanLatin1_ ? 1 : 0;
    rows_.push_back(row);
    ++widths_[0];
}

void ConsoleRows::SetUnits(Row& row, int units)
{
    --widths_[row.units];
    row.units = static_cast<unsigned>(units);
    ++widths_[static_cast<size_t>(units)];
}

int ConsoleRows::WidestRow() const
{
    for (int units = kRowChars; units > 0; --units)
        if (widths_[static_cast<size_t>(units)] > 0)
            return units;
    return 0;
}

std::u16string ConsoleRows::RowText(size_t row) const
{
    std::u16string text;
    if (row < rows_.size() && rows_[row].line < lines_.Count())
        AppendRow(row, lines_.Line(rows_[row].line), text);
    return text;
}

// The row as cut from line, the bytes of its line now or as shown.
void ConsoleRows::AppendRow(size_t row, const std::string& line, std::u16string& out) const
{
    const Row& r = rows_[row];
    size_t end = line.size();
    if (row + 1 < rows_.size() && rows_[row + 1].line == r.line)
        end = rows_[row + 1].begin;
    else if (r.line == done_)
        end = scanPos_; // the line is still being indexed
    const size_t begin = std::min<size_t>(r.begin, line.size());
    end = std::clamp(end, begin, line.size());
    AppendShown(line.data() + begin, end - begin, r.latin1, out);
}

void ConsoleRows::ExtendOffsets() const
{
    for (size_t r = offsets_.size(); r < rows_.size(); ++r) {
        if (r == 0)
            offsets_.push_back(0);
        else
            offsets_.push_back(offsets_[r - 1] + rows_[r - 1].units + (rows_[r].line != rows_[r - 1].line ? 1 : 0));
    }
}

int64_t ConsoleRows::RowOffset(size_t row) const
{
    if (rows_.empty() || row == 0)
        return 0;
    if (row >= rows_.size())
        return TextLength();
    ExtendOffsets();
    return offsets_[row];
}

int64_t ConsoleRows::TextLength() const
{
    if (rows_.empty())
        return 0;
    ExtendOffsets();
    return offsets_.back() + rows_.back().units;
}

size_t ConsoleRows::RowAt(int64_t offset) const
{
    if (rows_.empty())
        return 0;
    ExtendOffsets();
    const auto it = std::upper_bound(offsets_.begin(), offsets_.end(), offset);
    return it == offsets_.begin() ? 0 : static_cast<size_t>(it - offsets_.begin()) - 1;
}

size_t ConsoleRows::LineAt(int64_t offset) const { return rows_.empty() ? 0 : rows_[RowAt(offset)].line; }

int64_t ConsoleRows::LineOffset(size_t line) const { return RowOffset(FirstRowOf(line)); }

// The text from the lines as they are, or as they were when the rows last
// caught up (the rows still cut from them).
std::u16string ConsoleRows::TextOf(int64_t start, int64_t end, bool asShown) const
{
    const int64_t length = TextLength();
    start = std::clamp<int64_t>(start, 0, length);
    end = std::clamp<int64_t>(end, start, length);
    std::u16string text;
    if (start == end)
        return text;
    text.reserve(static_cast<size_t>(end - start));
    std::u16string shown;
    for (size_t row = RowAt(start); row < rows_.size(); ++row) {
        const int64_t at = RowOffset(row);
        if (at >= end)
            break;
        const size_t line = rows_[row].line;
        shown.clear();
        if (asShown)
            AppendRow(row, lines_.Shown(line), shown);
        else if (line < lines_.Count())
            AppendRow(row, lines_.Line(line), shown);
        // A line's last row is followed by the line feed before the next.
        if (row + 1 < rows_.size() && rows_[row + 1].line != line)
            shown += u'\n';
        const auto from = static_cast<size_t>(std::max<int64_t>(0, start - at));
        const auto to = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(shown.size()), end - at));
        if (from < to)
            text.append(shown, from, to - from);
    }
    return text;
}

} // namespace qm
