#pragma once
// A piece of text seen as assistive technology sees a text, and no more: so
// that Qt's own rules on characters, words, sentences and lines can be asked
// about it.
#include <QAccessibleTextInterface>
#include <QRect>
#include <QString>

#include <utility>

namespace qm {

class TextPiece final : public QAccessibleTextInterface {
public:
    explicit TextPiece(QString text) : text_(std::move(text)) {}
    QString text(int startOffset, int endOffset) const override
    {
        return text_.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(text_.size()); }

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        return {};
    }

private:
    QString text_;
};

} // namespace qm
