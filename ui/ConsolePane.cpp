#include "ui/ConsolePane.h"

#include "platform/Text.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace qm {
namespace {

// One step of catching up: long enough to move a flood along, short enough
// that the window answers between steps.
constexpr qint64 kStepNs = 8 * 1000 * 1000;
// The clock is looked at after this many lines, or bytes of one line.
constexpr int kBatchLines = 512;
constexpr size_t kChunkBytes = 64 * 1024;
// While assistive technology listens, a step also builds the text of its
// insert event, about a microsecond a row: it takes at most this many rows.
constexpr size_t kToldRows = 512;
// Text that leaves at once is built for its remove event up to this many
// units; past that it is told as Qt's own text boxes tell it, in spaces of its
// length, so that emptying a pane of huge lines does not hold up the window.
constexpr qint64 kToldRemovedUnits = static_cast<qint64>(kToldRows) * ConsolePane::kRowChars;
// Space between the frame and the text, as a text box leaves it.
constexpr int kMargin = 4;

// The length of the well-formed UTF-8 sequence at p, n bytes being there;
// 0 when it is not one (overlong forms, surrogates and code points above
// U+10FFFF are not), which is what Qt's decoder counts as an error.
size_t Utf8SequenceLength(const unsigned char* p, size_t n)
{
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    auto follows = [&](size_t i) { return i < n && (p[i] & 0xC0) == 0x80; };
    if (b < 0xC2)
        return 0;
    if (b < 0xE0)
        return follows(1) ? 2 : 0;
    if (b < 0xF0) {
        if (!follows(1) || !follows(2))
            return 0;
        const unsigned char lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
        return p[1] >= lo && p[1] <= hi ? 3 : 0;
    }
    if (b < 0xF5) {
        if (!follows(1) || !follows(2) || !follows(3))
            return 0;
        const unsigned char lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
        return p[1] >= lo && p[1] <= hi ? 4 : 0;
    }
    return 0;
}

// Checks bytes [from, to) of p (n in all); returns where it stopped: to or
// beyond when all is well-formed, n with bad set when something is not.
size_t CheckUtf8(const unsigned char* p, size_t n, size_t from, size_t to, bool& bad)
{
    size_t i = from;
    while (i < to) {
        // Plain ASCII eight bytes at a time.
        if (i + 8 <= to) {
            uint64_t word;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const size_t length = Utf8SequenceLength(p + i, n - i);
        if (length == 0) {
            bad = true;
            return n;
        }
        i += length;
    }
    return i;
}

bool IsUtf8(const std::string& bytes)
{
    bool bad = false;
    CheckUtf8(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0, bytes.size(), bad);
    return !bad;
}

QString Decode(const char* data, size_t size, bool latin1)
{
    const auto length = static_cast<qsizetype>(size);
    QString text;
    if (latin1) {
        text = QString::fromLatin1(data, length);
    } else {
        // A byte order mark is a character like any other here: a row that
        // starts with one keeps it.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        text = utf8(QByteArrayView(data, length));
    }
    text.remove(QLatin1Char('\r'));
    // A NUL would end the drawn text there; it shows as the symbol for NUL.
    text.replace(QChar(u'\0'), QChar(0x2400));
    return text;
}

} // namespace

ConsolePane::ConsolePane(QWidget* parent) : QAbstractScrollArea(parent), stepNs_(kStepNs)
{
    InstallAccessibility();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    setFont(mono);
    catchUp_ = new QTimer(this);
    catchUp_->setSingleShot(true);
    catchUp_->setInterval(0);
    connect(catchUp_, &QTimer::timeout, this, [this] { Sync(); });
}

void ConsolePane::AddLine(const std::string& line)
{
    lines_.Add(line);
    Sync();
}

void ConsolePane::AddNote(const std::string& text)
{
    const int columns = std::max(20, (viewport()->width() - 2 * kMargin) / CharWidth());
    for (const std::string& line : WrapWords(text, static_cast<size_t>(columns)))
        lines_.Add(line);
    Sync();
}

void ConsolePane::ReserveTop(int pixels)
{
    setViewportMargins(0, pixels, 0, 0);
    ScrollToEnd();
}

void ConsolePane::Clear()
{
    lines_.Clear();
    Sync();
}

bool ConsolePane::Pending() const { return lines_.HasChanges() || done_ < lines_.Count(); }

QString ConsolePane::Display(const std::string& line)
{
    return Decode(line.data(), line.size(), !IsUtf8(line));
}

void ConsolePane::Sync()
{
    DropChangedLines();
    // While the view is behind, output that comes meanwhile waits for the
    // next step: the handler that added it stays short.
    if (!Pending() || catchUp_->isActive())
        return;
    IndexSome();
    if (Pending())
        catchUp_->start();
}

// Changed lines leave the view with their rows; they come back as new lines.
void ConsolePane::DropChangedLines()
{
    if (!lines_.HasChanges())
        return;
    const size_t first = lines_.FirstChanged();
    if (first > done_) {
        lines_.MarkShown();
        return;
    }
    const auto firstRow = static_cast<size_t>(
        std::lower_bound(rows_.begin(), rows_.end(), first, [](const Row& r, size_t line) { return r.line < line; }) -
        rows_.begin());
    const bool dropsRows = firstRow < rows_.size();
    const bool told = dropsRows && QAccessible::isActive();
    // A selection, or the point a drag started from.
    const bool marked = dropsRows && SelectionEnd() > 0;
    qint64 from = 0, removedLength = 0;
    QString removed;
    if (told || marked) {
        // The line feed before the first line that goes, goes with it.
        from = std::max<qint64>(0, RowOffset(static_cast<qsizetype>(firstRow)) - (firstRow > 0 ? 1 : 0));
        removedLength = TextLength() - from;
        // What the rows showed: the lines as they were, cut where they were.
        if (told && removedLength <= kToldRemovedUnits)
            removed = TextOf(from, TextLength(), true);
    }
    lines_.MarkShown();
    done_ = first;
    scanPos_ = validPos_ = 0;
    scanValidated_ = scanLatin1_ = false;
    rowUnits_ = 0;
    if (!dropsRows)
        return;

    if (firstRow == 0)
        std::fill(widths_.begin(), widths_.end(), 0);
    else
        for (size_t r = firstRow; r < rows_.size(); ++r)
            --widths_[rows_[r].units];
    rows_.resize(firstRow);
    if (offsets_.size() > firstRow)
        offsets_.resize(firstRow);
    if (told)
        NotifyRemoved(from, removedLength, removed);
    if (marked && SelectionEnd() > from) {
        // What was selected goes with its lines; a drag over them ends.
        selecting_ = false;
        Select(0, 0);
    }
    UpdateScrollBars();
    viewport()->update();
}

// Indexes the rows of line done_ from where it stopped, until the step is
// over; true when the line is done.
bool ConsolePane::IndexLine(const std::string& bytes, const QElapsedTimer& clock)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    // A line shows as UTF-8 only when all of it is, so it is checked whole
    // before its rows are cut.
    while (!scanValidated_) {
        bool bad = false;
        validPos_ = CheckUtf8(p, n, validPos_, std::min(n, validPos_ + kChunkBytes), bad);
        if (validPos_ >= n) {
            scanValidated_ = true;
            scanLatin1_ = bad;
            AddRow(0);
            break;
        }
        if (StepOver(clock))
            return false;
    }

    // Rows of at most kRowChars UTF-16 units as shown: a carriage return
    // shows as nothing, a character outside the basic plane as two units,
    // and a row never ends inside a character.
    size_t i = scanPos_;
    int units = rowUnits_;
    for (;;) {
        size_t chunkEnd = std::min(n, i + kChunkBytes);
        // A step ends after a whole character: the row in progress is
        // shown up to where it stopped.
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
        if (StepOver(clock)) {
            scanPos_ = i;
            rowUnits_ = units;
            return false;
        }
    }
    ++done_;
    scanPos_ = validPos_ = 0;
    scanValidated_ = scanLatin1_ = false;
    rowUnits_ = 0;
    return true;
}

// Indexes lines for one step at most, a huge line some rows at a time; then
// shows the end.
void ConsolePane::IndexSome()
{
    const bool told = QAccessible::isActive();
    const qint64 before = told ? TextLength() : 0;
    stepRowsEnd_ = told ? rows_.size() + kToldRows : SIZE_MAX;
    QElapsedTimer clock;
    clock.start();
    int count = 0;
    while (done_ < lines_.Count()) {
        if (!IndexLine(lines_.Line(done_), clock))
            break;
        if (++count % kBatchLines == 0 && StepOver(clock))
            break;
    }
    UpdateScrollBars();
    ScrollToEnd();
    viewport()->update();
    if (told)
        NotifyInserted(before);
}

bool ConsolePane::StepOver(const QElapsedTimer& clock) const
{
    return rows_.size() >= stepRowsEnd_ || clock.nsecsElapsed() >= stepNs_;
}

void ConsolePane::AddRow(size_t begin)
{
    rows_.push_back(MakeRow(done_, begin, scanLatin1_));
    ++widths_[0];
}

void ConsolePane::SetUnits(Row& row, int units)
{
    --widths_[row.units];
    row.units = static_cast<unsigned>(units);
    ++widths_[static_cast<size_t>(units)];
}

int ConsolePane::WidestRow() const
{
    for (int units = kRowChars; units > 0; --units)
        if (widths_[static_cast<size_t>(units)] > 0)
            return units;
    return 0;
}

int ConsolePane::LineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int ConsolePane::CharWidth() const { return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M'))); }

void ConsolePane::UpdateScrollBars()
{
    const int inSight = std::max(1, (viewport()->height() - 2 * kMargin) / LineHeight());
    const qsizetype rows = RowCount();
    QScrollBar* v = verticalScrollBar();
    v->setSingleStep(1);
    v->setPageStep(inSight);
    v->setRange(0, static_cast<int>(std::min<qsizetype>(std::max<qsizetype>(0, rows - inSight), INT_MAX)));
    QScrollBar* h = horizontalScrollBar();
    h->setSingleStep(CharWidth());
    h->setPageStep(viewport()->width());
    h->setRange(0, std::max(0, WidestRow() * CharWidth() + 2 * kMargin - viewport()->width()));
}

void ConsolePane::ScrollToEnd() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

QString ConsolePane::RowText(qsizetype row) const
{
    if (row < 0 || row >= RowCount() || rows_[static_cast<size_t>(row)].line >= lines_.Count())
        return {};
    return RowText(row, lines_.Line(rows_[static_cast<size_t>(row)].line));
}

// The row as cut from line, the bytes of its line.
QString ConsolePane::RowText(qsizetype row, const std::string& line) const
{
    const Row& r = rows_[static_cast<size_t>(row)];
    size_t end = line.size();
    if (static_cast<size_t>(row) + 1 < rows_.size() && rows_[static_cast<size_t>(row) + 1].line == r.line)
        end = rows_[static_cast<size_t>(row) + 1].begin;
    else if (r.line == done_)
        end = scanPos_; // the line is still being indexed
    const size_t begin = std::min<size_t>(r.begin, line.size());
    end = std::clamp(end, begin, line.size());
    return Decode(line.data() + begin, end - begin, r.latin1);
}

void ConsolePane::ExtendOffsets() const
{
    for (size_t r = offsets_.size(); r < rows_.size(); ++r) {
        if (r == 0)
            offsets_.push_back(0);
        else
            offsets_.push_back(offsets_[r - 1] + rows_[r - 1].units + (rows_[r].line != rows_[r - 1].line ? 1 : 0));
    }
}

qint64 ConsolePane::RowOffset(qsizetype row) const
{
    if (rows_.empty() || row <= 0)
        return 0;
    ExtendOffsets();
    if (row >= RowCount())
        return TextLength();
    return offsets_[static_cast<size_t>(row)];
}

qint64 ConsolePane::TextLength() const
{
    if (rows_.empty())
        return 0;
    ExtendOffsets();
    return offsets_.back() + rows_.back().units;
}

qsizetype ConsolePane::RowAt(qint64 offset) const
{
    if (rows_.empty())
        return 0;
    ExtendOffsets();
    const auto it = std::upper_bound(offsets_.begin(), offsets_.end(), offset);
    return std::max<qsizetype>(0, (it - offsets_.begin()) - 1);
}

size_t ConsolePane::LineAt(qint64 offset) const
{
    return rows_.empty() ? 0 : rows_[static_cast<size_t>(RowAt(offset))].line;
}

qint64 ConsolePane::LineOffset(size_t line) const
{
    const auto row =
        std::lower_bound(rows_.begin(), rows_.end(), line, [](const Row& r, size_t l) { return r.line < l; }) -
        rows_.begin();
    return RowOffset(static_cast<qsizetype>(row));
}

QString ConsolePane::TextBetween(qint64 start, qint64 end) const { return TextOf(start, end, false); }

// The text from the lines as they are, or as they were when the view last
// caught up (the rows still cut from them).
QString ConsolePane::TextOf(qint64 start, qint64 end, bool asShown) const
{
    const qint64 length = TextLength();
    start = std::clamp<qint64>(start, 0, length);
    end = std::clamp<qint64>(end, start, length);
    QString text;
    if (start == end)
        return text;
    text.reserve(static_cast<qsizetype>(end - start));
    for (qsizetype row = RowAt(start); row < RowCount(); ++row) {
        const qint64 at = RowOffset(row);
        if (at >= end)
            break;
        QString shown = asShown ? RowText(row, lines_.Shown(rows_[static_cast<size_t>(row)].line)) : RowText(row);
        // A line's last row is followed by the line feed before the next.
        if (row + 1 < RowCount() && rows_[static_cast<size_t>(row) + 1].line != rows_[static_cast<size_t>(row)].line)
            shown += QLatin1Char('\n');
        const qint64 from = std::max<qint64>(0, start - at);
        const qint64 to = std::min<qint64>(shown.size(), end - at);
        if (from < to)
            text += QStringView(shown).mid(from, to - from);
    }
    return text;
}

void ConsolePane::Select(qint64 anchor, qint64 caret)
{
    const qint64 length = TextLength();
    anchor_ = std::clamp<qint64>(anchor, 0, length);
    caret_ = std::clamp<qint64>(caret, 0, length);
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextSelectionEvent event(this, static_cast<int>(std::min<qint64>(SelectionStart(), INT_MAX)),
                                            static_cast<int>(std::min<qint64>(SelectionEnd(), INT_MAX)));
        event.setCursorPosition(static_cast<int>(std::min<qint64>(caret_, INT_MAX)));
        QAccessible::updateAccessibility(&event);
    }
}

void ConsolePane::Copy() const
{
    if (SelectionStart() < SelectionEnd())
        QGuiApplication::clipboard()->setText(SelectedText());
}

void ConsolePane::SelectionToClipboard() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && SelectionStart() < SelectionEnd())
        clipboard->setText(SelectedText(), QClipboard::Selection);
}

void ConsolePane::ShowPosition(qint64 offset)
{
    const qsizetype row = RowAt(offset);
    QScrollBar* v = verticalScrollBar();
    if (row < v->value())
        v->setValue(static_cast<int>(row));
    else if (row >= v->value() + v->pageStep())
        v->setValue(static_cast<int>(row - v->pageStep() + 1));
}

QRect ConsolePane::CharacterRect(qint64 offset) const
{
    if (rows_.empty())
        return {};
    const qsizetype row = RowAt(offset);
    const QString text = RowText(row);
    const auto column = static_cast<qsizetype>(std::clamp<qint64>(offset - RowOffset(row), 0, text.size()));
    const QFontMetrics metrics = fontMetrics();
    const int x = kMargin - horizontalScrollBar()->value() + metrics.horizontalAdvance(text.left(column));
    const int width = column < text.size() ? metrics.horizontalAdvance(text.mid(column, 1)) : CharWidth();
    const int y = kMargin + static_cast<int>(row - verticalScrollBar()->value()) * LineHeight();
    return QRect(x, y, width, LineHeight());
}

qsizetype ConsolePane::RowUnder(const QPoint& point) const
{
    return std::clamp<qsizetype>(verticalScrollBar()->value() + std::max(0, point.y() - kMargin) / LineHeight(), 0,
                                 RowCount() - 1);
}

qint64 ConsolePane::PositionAt(const QPoint& point) const
{
    if (rows_.empty())
        return 0;
    const qsizetype row = RowUnder(point);
    const QString text = RowText(row);
    const int x = point.x() - kMargin + horizontalScrollBar()->value();
    // The column whose left edge is nearest to x.
    const QFontMetrics metrics = fontMetrics();
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        const int left = metrics.horizontalAdvance(text.left(mid - 1));
        const int right = metrics.horizontalAdvance(text.left(mid));
        if ((left + right) / 2 <= x)
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo > 0 && lo < text.size() && text.at(lo).isLowSurrogate())
        --lo;
    return RowOffset(row) + lo;
}

void ConsolePane::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = LineHeight();
    const int x = kMargin - horizontalScrollBar()->value();
    const qint64 selStart = SelectionStart(), selEnd = SelectionEnd();
    const QPalette& colours = palette();
    painter.setPen(colours.color(QPalette::Text));
    int y = kMargin;
    for (qsizetype row = verticalScrollBar()->value(); row < RowCount() && y < viewport()->height();
         ++row, y += lineHeight) {
        const QString text = RowText(row);
        if (selStart < selEnd) {
            const qint64 at = RowOffset(row);
            const qint64 from = std::max<qint64>(selStart - at, 0);
            const qint64 to = std::min<qint64>(selEnd - at, text.size() + 1);
            if (from < to && from <= text.size()) {
                const int left = x + metrics.horizontalAdvance(text.left(from));
                int right = x + metrics.horizontalAdvance(text.left(std::min<qint64>(to, text.size())));
                if (to > text.size())
                    right += CharWidth() / 2; // the line feed
                const QRect band(left, y, right - left, lineHeight);
                painter.fillRect(band, colours.brush(QPalette::Highlight));
                painter.drawText(x, y + metrics.ascent(), text);
                painter.save();
                painter.setClipRect(band);
                painter.setPen(colours.color(QPalette::HighlightedText));
                painter.drawText(x, y + metrics.ascent(), text);
                painter.restore();
                continue;
            }
        }
        painter.drawText(x, y + metrics.ascent(), text);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Also after a click: the pane has no caret to show it otherwise.
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.rect = viewport()->rect().adjusted(1, 1, -1, -1);
        focus.backgroundColor = colours.color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void ConsolePane::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const bool atEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    UpdateScrollBars();
    if (atEnd)
        ScrollToEnd();
}

void ConsolePane::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Rows of another height: a pane at its end stays there.
        const bool atEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
        UpdateScrollBars();
        if (atEnd)
            ScrollToEnd();
        viewport()->update();
    }
}

void ConsolePane::scrollContentsBy(int, int) { viewport()->update(); }

void ConsolePane::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy) {
        Copy();
    } else if (event == QKeySequence::SelectAll) {
        SelectAll();
        SelectionToClipboard();
    } else if (event == QKeySequence::MoveToStartOfDocument) {
        verticalScrollBar()->setValue(0);
    } else if (event == QKeySequence::MoveToEndOfDocument) {
        ScrollToEnd();
    } else {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ConsolePane::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const qint64 at = PositionAt(event->position().toPoint());
    selecting_ = true;
    Select(event->modifiers() & Qt::ShiftModifier ? anchor_ : at, at);
}

void ConsolePane::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_)
        return;
    const QPoint at = event->position().toPoint();
    // Dragging past the top or bottom edge scrolls one row.
    QScrollBar* v = verticalScrollBar();
    if (at.y() < 0)
        v->setValue(v->value() - 1);
    else if (at.y() > viewport()->height())
        v->setValue(v->value() + 1);
    Select(anchor_, PositionAt(at));
}

void ConsolePane::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && selecting_) {
        selecting_ = false;
        SelectionToClipboard();
    }
}

void ConsolePane::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || rows_.empty())
        return;
    // A word within the row under the pointer; the end of a row is also
    // where the next row of its line starts.
    const qint64 at = PositionAt(event->position().toPoint());
    const qsizetype row = RowUnder(event->position().toPoint());
    const QString text = RowText(row);
    const qint64 rowStart = RowOffset(row);
    auto inWord = [&](qsizetype i) { return i >= 0 && i < text.size() && !text.at(i).isSpace(); };
    qsizetype from = static_cast<qsizetype>(at - rowStart), to = from;
    while (inWord(from - 1))
        --from;
    while (inWord(to))
        ++to;
    Select(rowStart + from, rowStart + to);
    SelectionToClipboard();
}

void ConsolePane::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("&Copy"), this, [this] { Copy(); });
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(SelectionStart() < SelectionEnd());
    menu.addSeparator();
    QAction* all = menu.addAction(tr("Select All"), this, [this] { SelectAll(); });
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(!rows_.empty());
    menu.exec(event->globalPos());
}

void ConsolePane::NotifyInserted(qint64 from) const
{
    const qint64 length = TextLength();
    if (length <= from)
        return;
    QAccessibleTextInsertEvent event(const_cast<ConsolePane*>(this), static_cast<int>(std::min<qint64>(from, INT_MAX)),
                                     TextBetween(from, length));
    QAccessible::updateAccessibility(&event);
}

// removed: the text that left, or empty where it was not built; then the
// removal is told in pieces of spaces that share one string.
void ConsolePane::NotifyRemoved(qint64 from, qint64 length, const QString& removed) const
{
    auto* pane = const_cast<ConsolePane*>(this);
    const int at = static_cast<int>(std::min<qint64>(from, INT_MAX));
    if (!removed.isEmpty()) {
        QAccessibleTextRemoveEvent event(pane, at, removed);
        QAccessible::updateAccessibility(&event);
        return;
    }
    const QString spaces(static_cast<qsizetype>(std::min(length, kToldRemovedUnits)), QLatin1Char(' '));
    for (qint64 left = length; left > 0; left -= spaces.size()) {
        QAccessibleTextRemoveEvent event(pane, at, left >= spaces.size() ? spaces : spaces.left(left));
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace qm
