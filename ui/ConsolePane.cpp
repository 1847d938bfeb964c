#include "ui/ConsolePane.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace qm {
namespace {

// One step of catching up: long enough to move a flood along, short enough
// that the window answers between steps.
constexpr qint64 kStepNs = 8 * 1000 * 1000;
// One insertion: at most this many lines or characters.
constexpr int kBatchLines = 512;
constexpr int kBatchChars = 256 * 1024;

} // namespace

ConsolePane::ConsolePane(QWidget* parent) : QPlainTextEdit(parent), stepNs_(kStepNs)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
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

void ConsolePane::Clear()
{
    lines_.Clear();
    Sync();
}

bool ConsolePane::Pending() const { return lines_.HasChanges() || partial_ || shown_ < lines_.Count(); }

QString ConsolePane::Display(const std::string& line)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    if (utf8.hasError())
        text = QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    text.remove(QLatin1Char('\r'));
    return text;
}

qsizetype ConsolePane::RowEnd(const QString& text, qsizetype start)
{
    qsizetype end = std::min(start + kRowChars, text.size());
    if (end < text.size() && text.at(end).isLowSurrogate() && text.at(end - 1).isHighSurrogate())
        --end;
    return end;
}

void ConsolePane::Sync()
{
    DropChangedLines();
    if (!Pending())
        return;
    ShowSome();
    if (Pending())
        catchUp_->start();
}

// Changed lines leave the view with their rows and the line break before
// them; they come back as new lines.
void ConsolePane::DropChangedLines()
{
    if (!lines_.HasChanges())
        return;
    const size_t first = lines_.FirstChanged();
    lines_.MarkShown();
    const size_t inView = shown_ + (partial_ ? 1 : 0);
    if (first >= inView)
        return;
    QTextCursor cursor(document());
    if (first == 0) {
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        rows_ = 0;
    } else {
        const QTextBlock block = document()->findBlockByNumber(firstRow_[first]);
        cursor.setPosition(block.position() - 1);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        rows_ = firstRow_[first];
    }
    firstRow_.resize(first);
    shown_ = first;
    partial_ = false;
    partialText_.clear();
}

void ConsolePane::Insert(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// Adds lines for one step at most, in batches, a huge line some rows at a
// time; then shows the end.
void ConsolePane::ShowSome()
{
    QElapsedTimer clock;
    clock.start();
    // Appends text as rows; false when the batch is full first.
    int chars = 0;
    QString text;
    auto appendRows = [&](const QString& shown, qsizetype& done) {
        do {
            if (done > 0)
                text += QLatin1Char('\n');
            const qsizetype end = RowEnd(shown, done);
            text += QStringView(shown).mid(done, end - done);
            chars += static_cast<int>(end - done);
            done = end;
            ++rows_;
        } while (done < shown.size() && chars < kBatchChars);
        return done == shown.size();
    };
    do {
        text.clear();
        chars = 0;
        if (partial_) {
            if (appendRows(partialText_, partialDone_)) {
                partial_ = false;
                partialText_.clear();
                ++shown_;
            }
        } else {
            int count = 0;
            while (shown_ < lines_.Count() && count < kBatchLines && chars < kBatchChars) {
                QString shown = Display(lines_.Line(shown_));
                if (rows_ > 0)
                    text += QLatin1Char('\n');
                firstRow_.push_back(rows_);
                qsizetype done = 0;
                if (!appendRows(shown, done)) {
                    // The rest of a huge line goes in over later batches.
                    partial_ = true;
                    partialText_ = std::move(shown);
                    partialDone_ = done;
                    break;
                }
                ++count;
                ++shown_;
            }
        }
        if (!text.isEmpty())
            Insert(text);
    } while ((partial_ || shown_ < lines_.Count()) && clock.nsecsElapsed() < stepNs_);

    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    setTextCursor(end);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

} // namespace qm
