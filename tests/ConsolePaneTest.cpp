// The console pane's view follows its lines in steps: once caught up, it
// shows every line whole and in order, a huge one on rows; its text reads
// the same to assistive technology and to the clipboard.
#include "support/AccessibilityOn.h"
#include "ui/ConsolePane.h"
#include "ui/TextPiece.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

QStringList ViewRows(const ConsolePane& pane)
{
    QStringList rows;
    for (qsizetype row = 0; row < pane.RowCount(); ++row)
        rows << pane.RowText(row);
    return rows;
}

// The rows an ASCII line takes: kRowChars characters each.
QStringList AsciiRows(const std::string& line)
{
    QStringList rows;
    for (size_t at = 0; at == 0 || at < line.size(); at += ConsolePane::kRowChars)
        rows << QString::fromLatin1(line.substr(at, ConsolePane::kRowChars));
    return rows;
}

bool CatchUp(ConsolePane& pane)
{
    return QTest::qWaitFor([&] { return !pane.Pending(); });
}

// One step of catching up, as the event loop runs it.
void Step() { QCoreApplication::processEvents(); }

// What a screen reader holds of the pane's text: its insert and remove
// events applied in turn, each removal checked against what it held.
class TextMirror {
public:
    explicit TextMirror(const ConsolePane& pane) : pane_(pane)
    {
        current_ = this;
        previous_ = QAccessible::installUpdateHandler(&TextMirror::Follow);
    }
    ~TextMirror()
    {
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
    }
    TextMirror(const TextMirror&) = delete;
    TextMirror& operator=(const TextMirror&) = delete;

    QString text;
    QStringList removed;
    qsizetype blanked = 0; // units removed as spaces
    std::vector<std::pair<int, int>> selections;

private:
    static void Follow(QAccessibleEvent* event)
    {
        TextMirror* m = current_;
        if (!m || event->object() != &m->pane_)
            return;
        if (event->type() == QAccessible::TextInserted) {
            const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
            m->text.insert(e->changePosition(), e->textInserted());
        } else if (event->type() == QAccessible::TextRemoved) {
            const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
            const QString& told = e->textRemoved();
            const QString was = m->text.mid(e->changePosition(), told.size());
            ASSERT_EQ(was.size(), told.size()) << "removes past the end";
            // A removal too large to build is told in spaces of its length.
            if (told != was && told == QString(told.size(), QLatin1Char(' ')))
                m->blanked += told.size();
            else
                EXPECT_EQ(was, told);
            m->text.remove(e->changePosition(), told.size());
            m->removed << told;
        } else if (event->type() == QAccessible::TextSelectionChanged) {
            const auto* e = static_cast<QAccessibleTextSelectionEvent*>(event);
            m->selections.emplace_back(e->selectionStart(), e->selectionEnd());
        }
    }

    const ConsolePane& pane_;
    static inline TextMirror* current_ = nullptr;
    static inline QAccessible::UpdateHandler previous_ = nullptr;
};

QString WholeText(const ConsolePane& pane) { return pane.TextBetween(0, pane.TextLength()); }

TEST(ConsolePane, CatchesUpWithAFloodFromTheEventLoop)
{
    ConsolePane pane(nullptr);
    pane.SetStepBudget(0);
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i)
        lines.push_back("line " + std::to_string(i));
    lines.push_back(std::string(300000, 'h'));
    lines.push_back("after the huge line");
    for (const auto& l : lines)
        pane.Lines().Add(l);
    pane.Sync();
    EXPECT_TRUE(pane.Pending()) << "a flood is shown over several steps";
    ASSERT_TRUE(CatchUp(pane));

    QStringList expected;
    for (const auto& l : lines)
        expected << AsciiRows(l);
    EXPECT_EQ(ViewRows(pane), expected);
}

TEST(ConsolePane, ShowsLinesAsQtDecodesUtf8ElseAsLatin1)
{
    const std::vector<std::string> lines = {
        "plain ascii \r with a carriage return",
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",         // two, three, four bytes
        "caf\xE9",                                           // Latin-1
        "\xC0\xAF overlong",                                 // overlong slash
        "\xED\xA0\x80 surrogate",                            // encoded surrogate
        "\xF4\x90\x80\x80 beyond U+10FFFF",                   //
        "cut at the end \xE2\x82",                            // incomplete sequence
        "\xEF\xBB\xBF" "after a byte order mark",                 //
        std::string(700, 'x') + "\xB5",                       // bad byte on a later row
        std::string("nul \0 inside", 13),
    };
    for (const auto& l : lines) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString expected = utf8(QByteArrayView(l.data(), static_cast<qsizetype>(l.size())));
        if (utf8.hasError())
            expected = QString::fromLatin1(l.data(), static_cast<qsizetype>(l.size()));
        expected.remove(QLatin1Char('\r'));
        expected.replace(QChar(u'\0'), QChar(0x2400)); // a NUL must not end the drawn line
        EXPECT_EQ(ConsolePane::Display(l), expected) << l;
    }
}

TEST(ConsolePane, TextReadsAsLinesEndedByLineFeedsForSelectionAndAssistiveTechnology)
{
    AccessibilityOn on;
    ConsolePane pane(nullptr);
    const std::string huge(1300, 'h');
    for (const std::string& l : {std::string("first"), huge, std::string("caf\xC3\xA9\r"), std::string("Wrote 1 MB")})
        pane.Lines().Add(l);
    pane.Sync();
    ASSERT_TRUE(CatchUp(pane));
    const QString whole = "first\n" + QString(1300, 'h') + "\ncaf\u00e9\nWrote 1 MB";
    EXPECT_EQ(pane.TextLength(), whole.size());
    EXPECT_EQ(pane.TextBetween(0, pane.TextLength()), whole);

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&pane);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    EXPECT_TRUE(a->state().readOnly);
    QAccessibleTextInterface* text = a->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, -1), whole);
    EXPECT_EQ(text->characterCount(), whole.size());
    int start = 0, end = 0;
    EXPECT_EQ(text->textAtOffset(1310, QAccessible::LineBoundary, &start, &end), "caf\u00e9\n");

    // A selection across the huge line's rows and into the next line copies
    // the lines as they are, rows joined.
    text->setSelection(0, 3, 1310);
    EXPECT_EQ(pane.SelectedText(), whole.mid(3, 1307));
    pane.Copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), whole.mid(3, 1307));

    // The last line folds: what it held goes, the selection before it stays.
    pane.Lines().Replace(3, "Wrote 2 MB");
    pane.Sync();
    ASSERT_TRUE(CatchUp(pane));
    EXPECT_EQ(text->text(0, -1), QString(whole).replace("Wrote 1 MB", "Wrote 2 MB"));
    EXPECT_EQ(text->selectionCount(), 1);
    // A change under the selection drops it.
    pane.Lines().Replace(1, "short");
    pane.Sync();
    ASSERT_TRUE(CatchUp(pane));
    EXPECT_EQ(text->selectionCount(), 0);
    EXPECT_EQ(text->text(0, -1), "first\nshort\ncaf\u00e9\nWrote 2 MB");
    pane.Clear();
    EXPECT_EQ(text->characterCount(), 0);
}

TEST(ConsolePane, AssistiveTechnologyIsToldWhatLeftTheTextAndWhatCame)
{
    AccessibilityOn on;
    ConsolePane pane(nullptr);
    pane.SetStepBudget(0);
    TextMirror mirror(pane);
    std::string huge;
    while (huge.size() < 300000)
        huge += "caf\xC3\xA9 \xF0\x9F\x98\x80 ";

    for (const char* l : {"Quillmoor: Writing a cd...", "\r", "Wrote 1 of 650 MB (Buffer 98%)."})
        pane.Lines().Add(l);
    pane.Sync();
    ASSERT_TRUE(CatchUp(pane));
    EXPECT_EQ(mirror.text, WholeText(pane));

    // A progress line folds into the last one.
    pane.Lines().Replace(2, "Wrote 2 of 650 MB (Buffer 97%).");
    pane.Sync();
    ASSERT_EQ(mirror.removed.size(), 1);
    EXPECT_EQ(mirror.removed.back(), "\nWrote 1 of 650 MB (Buffer 98%).");
    ASSERT_TRUE(CatchUp(pane));
    EXPECT_EQ(mirror.text, WholeText(pane));

    // The line halfway in folds, then the pane is emptied halfway through
    // another.
    pane.AddLine(huge);
    Step();
    ASSERT_TRUE(pane.Pending());
    EXPECT_EQ(mirror.text, WholeText(pane));
    pane.Lines().Replace(3, "Wrote 3 of 650 MB (Buffer 97%).");
    pane.Sync();
    EXPECT_EQ(mirror.text, WholeText(pane));
    pane.AddLine(huge);
    Step();
    Step();
    pane.Lines().Clear();
    pane.Lines().Add("fresh");
    pane.Sync();
    ASSERT_TRUE(CatchUp(pane));
    EXPECT_EQ(mirror.text, "fresh");
    EXPECT_EQ(WholeText(pane), "fresh");
    EXPECT_EQ(mirror.blanked, 0) << "what left was small enough to tell as it was";

    // Emptying a pane of huge lines tells the length that left, not its text.
    const std::string big(200000, 'z');
    for (int i = 0; i < 4; ++i)
        pane.Lines().Add(big);
    pane.Sync();
    ASSERT_TRUE(CatchUp(pane));
    const qsizetype before = mirror.text.size();
    pane.Lines().Clear();
    pane.Lines().Add("again");
    pane.Sync();
    ASSERT_TRUE(CatchUp(pane));
    EXPECT_EQ(mirror.text, "again");
    EXPECT_EQ(mirror.blanked, before);
}

TEST(ConsolePane, StaysAtItsEndAsOutputComesAndWhenItsSizeOrFontChanges)
{
    ConsolePane pane(nullptr);
    pane.resize(300, 200);
    pane.show();
    QScrollBar* v = pane.verticalScrollBar();
    for (int i = 0; i < 100; ++i)
        pane.AddLine("line " + std::to_string(i));
    ASSERT_TRUE(CatchUp(pane));
    ASSERT_GT(v->maximum(), 0);
    EXPECT_EQ(v->value(), v->maximum());

    pane.resize(300, 120);
    EXPECT_EQ(v->value(), v->maximum()) << "smaller";
    const QFont original = pane.font();
    QFont larger = original;
    larger.setPixelSize(original.pixelSize() * 2);
    pane.setFont(larger);
    EXPECT_EQ(v->value(), v->maximum()) << "a larger font";
    pane.setFont(original);
    EXPECT_EQ(v->value(), v->maximum()) << "a smaller font";

    // Scrolled back, it stays where the user put it.
    v->setValue(3);
    pane.setFont(larger);
    EXPECT_EQ(v->value(), 3);
}

TEST(ConsolePane, FollowsOutputOnlyWhileScrolledToItsEnd)
{
    ConsolePane pane(nullptr);
    pane.SetStepBudget(0);
    pane.resize(300, 200);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    QScrollBar* v = pane.verticalScrollBar();
    int next = 0;
    auto flood = [&](int count) {
        for (int end = next + count; next < end; ++next)
            pane.Lines().Add("line " + std::to_string(next));
        pane.Sync();
        return CatchUp(pane);
    };
    ASSERT_TRUE(flood(100));
    ASSERT_EQ(v->value(), v->maximum());

    // Scrolled up to read an error: the place stays while the tool writes on
    // and while its last line folds.
    pane.setFocus();
    QTest::keyClick(&pane, Qt::Key_PageUp);
    const int place = v->value();
    ASSERT_LT(place, v->maximum());
    const QString top = pane.RowText(place);
    ASSERT_TRUE(flood(3000));
    EXPECT_EQ(v->value(), place);
    EXPECT_EQ(pane.RowText(v->value()), top);
    pane.Lines().Replace(pane.Lines().Count() - 1, "Wrote 1 of 650 MB");
    pane.Sync();
    ASSERT_TRUE(CatchUp(pane));
    EXPECT_EQ(v->value(), place);

    // Back at the end, by key or by the bar, it follows again.
    QTest::keyClick(&pane, Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(flood(500));
    EXPECT_EQ(v->value(), v->maximum());
    EXPECT_EQ(pane.RowText(pane.RowCount() - 1), QString::fromStdString("line " + std::to_string(next - 1)));
    v->triggerAction(QAbstractSlider::SliderPageStepSub);
    v->triggerAction(QAbstractSlider::SliderToMaximum);
    ASSERT_TRUE(flood(500));
    EXPECT_EQ(v->value(), v->maximum());

    // Where the place the user kept is gone, as when a new job empties the
    // pane, the new output is followed.
    v->setValue(5);
    pane.Clear();
    ASSERT_TRUE(flood(100));
    EXPECT_GT(v->maximum(), 0);
    EXPECT_EQ(v->value(), v->maximum());
}

TEST(ConsolePane, TheHorizontalScrollBarReachesTheWidestRowThatIsLeft)
{
    ConsolePane pane(nullptr);
    pane.resize(400, 200);
    pane.show();
    QScrollBar* h = pane.horizontalScrollBar();
    pane.AddLine("Quillmoor: Reading a cd...");
    pane.AddLine(std::string(300, 'i'));
    ASSERT_TRUE(CatchUp(pane));
    EXPECT_GT(h->maximum(), 0);

    // A progress line folds into the long line under a read.
    pane.Lines().Replace(1, "Wrote 1 of 650 MB (Buffer 98%).");
    pane.Sync();
    ASSERT_TRUE(CatchUp(pane));
    EXPECT_EQ(h->maximum(), 0);

    pane.AddLine(std::string(300, 'i'));
    pane.AddLine("Wrote 2 of 650 MB (Buffer 98%).");
    ASSERT_TRUE(CatchUp(pane));
    const int wide = h->maximum();
    pane.Lines().Replace(3, "Wrote 3 of 650 MB (Buffer 98%).");
    pane.Sync();
    ASSERT_TRUE(CatchUp(pane));
    EXPECT_EQ(h->maximum(), wide) << "the long line is still there";
}

TEST(ConsolePane, ADragOverLinesThatChangeEndsWithItsSelection)
{
    AccessibilityOn on;
    ConsolePane pane(nullptr);
    pane.resize(300, 200);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    TextMirror mirror(pane);
    for (int i = 0; i < 5; ++i)
        pane.AddLine("Wrote " + std::to_string(i) + " of 650 MB (Buffer 98%).");
    ASSERT_TRUE(CatchUp(pane));
    QWidget* viewport = pane.viewport();
    const QPoint from = pane.CharacterRect(pane.RowOffset(2) + 2).center();
    const QPoint to = pane.CharacterRect(pane.RowOffset(4) + 3).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, to);
    ASSERT_EQ(pane.SelectedText().count('\n'), 2);

    // The last line folds under the pointer.
    pane.Lines().Replace(4, "Wrote 5 of 650 MB (Buffer 98%).");
    pane.Sync();
    EXPECT_EQ(pane.SelectionStart(), pane.SelectionEnd());
    ASSERT_FALSE(mirror.selections.empty());
    EXPECT_EQ(mirror.selections.back().first, mirror.selections.back().second);
    // Moving on selects nothing: the drag ended with what it had selected.
    QTest::mouseMove(viewport, to + QPoint(0, 1));
    EXPECT_EQ(pane.SelectedText(), "");
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    EXPECT_EQ(pane.SelectedText(), "");
}

TEST(ConsolePane, DoubleClickAtTheEndOfARowSelectsTheWordThere)
{
    // The first row ends with "tail"; the second row of the line starts
    // with a space.
    const std::string line = std::string(ConsolePane::kRowChars - 5, 'w') + " tail next";
    ConsolePane pane(nullptr);
    pane.resize(400, 200);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    pane.AddLine(line);
    ASSERT_TRUE(CatchUp(pane));
    ASSERT_EQ(pane.RowText(0).right(5), " tail");
    pane.horizontalScrollBar()->setValue(pane.horizontalScrollBar()->maximum());
    // The right half of the row's last character: the position there is
    // the row's end.
    const QRect last = pane.CharacterRect(ConsolePane::kRowChars - 1);
    QTest::mouseDClick(pane.viewport(), Qt::LeftButton, {}, QPoint(last.right(), last.center().y()));
    EXPECT_EQ(pane.SelectedText(), "tail");
}

TEST(ConsolePane, AssistiveTechnologyFindsCharactersWordsSentencesAndLinesAsInTheWholeText)
{
    std::string words;
    for (int i = 0; words.size() < 1100; ++i)
        words += "word" + std::to_string(i) + (i % 7 == 6 ? ". " : " ");
    std::string emoji = "a";
    for (int i = 0; i < 300; ++i)
        emoji += "\xF0\x9F\x98\x80";
    const std::vector<std::string> lines = {"",  "\r", "Track 1. Mode AUDIO, copy ok.", words, emoji, "   ", "",
                                            "",  "",   "end of output. Done"};
    ConsolePane pane(nullptr);
    for (const auto& l : lines)
        pane.Lines().Add(l);
    pane.Sync();
    ASSERT_TRUE(CatchUp(pane));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&pane)->textInterface();
    ASSERT_NE(text, nullptr);
    const int length = text->characterCount();

    // Qt's own search for the word or sentence at an offset never returns
    // at the end, where the caret is, nor at the start when the text starts
    // with a line feed.
    for (auto type : {QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
        int start = 0, end = 0;
        EXPECT_EQ(text->textAtOffset(text->cursorPosition(), type, &start, &end), "");
        EXPECT_EQ(start, -1);
        EXPECT_EQ(text->textAtOffset(-1, type, &start, &end), "");
        const QString first = text->textAtOffset(0, type, &start, &end);
        EXPECT_EQ(start, 0);
        EXPECT_GT(end, 0);
        EXPECT_TRUE(first.startsWith('\n'));
    }

    // Qt's answers over the whole text, for comparison.
    const TextPiece reference(WholeText(pane));
    int differences = 0;
    for (auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                      QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary}) {
        for (int side = 0; side < 3; ++side) {
            for (int offset = -1; offset <= length + 1; ++offset) {
                const bool endless = side == 1 && (offset == -1 || offset == 0 || offset == length) &&
                                     (type == QAccessible::WordBoundary || type == QAccessible::SentenceBoundary);
                if (endless)
                    continue;
                int start = 0, end = 0, wantStart = 0, wantEnd = 0;
                QString got, want;
                if (side == 0) {
                    got = text->textBeforeOffset(offset, type, &start, &end);
                    want = reference.textBeforeOffset(offset, type, &wantStart, &wantEnd);
                } else if (side == 1) {
                    got = text->textAtOffset(offset, type, &start, &end);
                    want = reference.textAtOffset(offset, type, &wantStart, &wantEnd);
                } else {
                    got = text->textAfterOffset(offset, type, &start, &end);
                    want = reference.textAfterOffset(offset, type, &wantStart, &wantEnd);
                }
                if (got != want || start != wantStart || end != wantEnd) {
                    ADD_FAILURE() << "boundary " << type << ", side " << side << ", offset " << offset << ": ["
                                  << start << ", " << end << ") instead of [" << wantStart << ", " << wantEnd << ")";
                    if (++differences == 10)
                        return;
                }
            }
        }
    }
}

} // namespace
} // namespace qm
