#include "ui/ConsolePane.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace qm {

ConsolePane::ConsolePane(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    setFont(mono);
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

QString ConsolePane::Display(const std::string& line)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    if (utf8.hasError())
        text = QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    text.remove(QLatin1Char('\r'));
    return text;
}

void ConsolePane::Sync()
{
    if (!lines_.HasChanges())
        return;
    const size_t first = std::min(lines_.FirstChanged(), shown_);
    const auto& lines = lines_.Lines();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    if (first == 0) {
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
    } else {
        // Drop the changed lines with the line break before the first.
        QTextBlock block = document()->findBlockByNumber(static_cast<int>(first));
        if (block.isValid()) {
            cursor.setPosition(block.position() - 1);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    }
    QString text;
    for (size_t i = first; i < lines.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += Display(lines[i]);
    }
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    cursor.endEditBlock();
    shown_ = lines.size();
    lines_.MarkShown();

    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    setTextCursor(end);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

} // namespace qm
