#include "ui/ConsolePane.h"

#include "platform/Text.h" // WrapWords

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <climits>
#include <utility>

namespace qm {
namespace {

// One step of catching up: long enough to move a flood along, short enough
// that the window answers between steps.
constexpr qint64 kStepNs = 8 * 1000 * 1000;
// While assistive technology listens, a step also builds the text of its
// insert event, about a microsecond a row: it takes at most this many rows.
constexpr size_t kToldRows = 512;
// Text that leaves at once is built for its remove event up to this many
// units; past that it is told as Qt's own text boxes tell it, in spaces of its
// length, so that emptying a pane of huge lines does not hold up the window.
constexpr qint64 kToldRemovedUnits = static_cast<qint64>(kToldRows) * ConsolePane::kRowChars;
// Space between the frame and the text, as a text box leaves it.
constexpr int kMargin = 4;

// Not QString::fromUtf16: it takes a byte order mark at the start for one
// and drops it, where a row shows it.
QString ToQString(const std::u16string& text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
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
    // However the user scrolls (wheel, keys, the bar, a drag past an edge),
    // reaching the end follows the output again and leaving it stops.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!adjusting_)
            follow_ = value == verticalScrollBar()->maximum();
    });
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

bool ConsolePane::Pending() const { return rows_.Pending(); }

QString ConsolePane::Display(const std::string& line) { return ToQString(ConsoleRows::Display(line)); }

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
    const size_t firstRow = rows_.FirstChangedRow();
    const bool dropsRows = firstRow < rows_.Count();
    const bool told = dropsRows && QAccessible::isActive();
    // A selection, or the point a drag started from.
    const bool marked = dropsRows && SelectionEnd() > 0;
    qint64 from = 0, removedLength = 0;
    QString removed;
    if (told || marked) {
        // The line feed before the first line that goes, goes with it.
        from = std::max<qint64>(0, rows_.RowOffset(firstRow) - (firstRow > 0 ? 1 : 0));
        removedLength = TextLength() - from;
        // What the rows showed: the lines as they were, cut where they were.
        if (told && removedLength <= kToldRemovedUnits)
            removed = ToQString(rows_.TextAsShown(from, TextLength()));
    }
    if (!rows_.DropChanged())
        return;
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

// Indexes rows for one step at most, a huge line some rows at a time.
void ConsolePane::IndexSome()
{
    const bool told = QAccessible::isActive();
    const qint64 before = told ? TextLength() : 0;
    rows_.Index(std::chrono::nanoseconds(stepNs_), told ? kToldRows : SIZE_MAX);
    UpdateScrollBars();
    viewport()->update();
    if (told)
        NotifyInserted(before);
}

int ConsolePane::LineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int ConsolePane::CharWidth() const { return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M'))); }

void ConsolePane::UpdateScrollBars()
{
    const bool nested = std::exchange(adjusting_, true);
    const int inSight = std::max(1, (viewport()->height() - 2 * kMargin) / LineHeight());
    const qsizetype rows = RowCount();
    QScrollBar* v = verticalScrollBar();
    v->setSingleStep(1);
    v->setPageStep(inSight);
    QScrollBar* h = horizontalScrollBar();
    h->setSingleStep(CharWidth());
    h->setPageStep(viewport()->width());
    h->setRange(0, std::max(0, rows_.WidestRow() * CharWidth() + 2 * kMargin - viewport()->width()));
    const int place = v->value();
    v->setRange(0, static_cast<int>(std::min<qsizetype>(std::max<qsizetype>(0, rows - inSight), INT_MAX)));
    // Where the rows the user scrolled to went, there is no place to keep.
    if (v->value() != place)
        follow_ = true;
    if (follow_)
        ScrollToEnd();
    adjusting_ = nested;
}

void ConsolePane::ScrollToEnd() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

QString ConsolePane::RowText(qsizetype row) const
{
    return row < 0 ? QString() : ToQString(rows_.RowText(static_cast<size_t>(row)));
}

QString ConsolePane::TextBetween(qint64 start, qint64 end) const { return ToQString(rows_.Text(start, end)); }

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
    const auto row = static_cast<qsizetype>(rows_.RowAt(offset));
    QScrollBar* v = verticalScrollBar();
    if (row < v->value())
        v->setValue(static_cast<int>(row));
    else if (row >= v->value() + v->pageStep())
        v->setValue(static_cast<int>(row - v->pageStep() + 1));
}

QRect ConsolePane::CharacterRect(qint64 offset) const
{
    if (rows_.Count() == 0)
        return {};
    const auto row = static_cast<qsizetype>(rows_.RowAt(offset));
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
    if (rows_.Count() == 0)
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
    UpdateScrollBars();
}

void ConsolePane::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Rows of another height: a pane at its end stays there.
        UpdateScrollBars();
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
    if (event->button() != Qt::LeftButton || rows_.Count() == 0)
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
    all->setEnabled(!rows_.Count() == 0);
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
