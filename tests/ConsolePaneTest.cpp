// The console pane's view follows its lines in steps: once caught up, it
// shows every line whole and in order, a huge one on rows.
#include "ui/ConsolePane.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace qm {
namespace {

QStringList ViewRows(const ConsolePane& pane)
{
    QStringList rows;
    for (QTextBlock b = pane.document()->begin(); b.isValid(); b = b.next())
        rows << b.text();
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

TEST(ConsolePane, ViewCatchesUpWithEveryLineInOrderAndHugeLinesOnRows)
{
    ConsolePane pane(nullptr);
    pane.SetStepBudget(0);
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i)
        lines.push_back("line " + std::to_string(i));
    std::string huge;
    for (int i = 0; huge.size() < 300000; ++i)
        huge += std::to_string(i) + ",";
    lines.push_back(huge);
    lines.push_back("");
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

TEST(ConsolePane, LinesChangedWhileTheViewCatchesUpAreShownAsTheyAreNow)
{
    ConsolePane pane(nullptr);
    pane.SetStepBudget(0);
    const std::string huge(1000000, 'h');
    pane.Lines().Add("banner");
    pane.Lines().Add(huge);
    pane.Sync();
    ASSERT_TRUE(pane.Pending()) << "the huge line is still going in";
    // A folded progress line takes the place of the line being shown.
    pane.Lines().Replace(1, "Wrote 2 of 650 MB (Buffer 98%).");
    pane.Lines().Add(huge);
    pane.Sync();
    ASSERT_TRUE(CatchUp(pane));
    EXPECT_EQ(ViewRows(pane), QStringList({"banner", "Wrote 2 of 650 MB (Buffer 98%)."}) + AsciiRows(huge));

    pane.Lines().Replace(2, "last");
    pane.Sync();
    ASSERT_TRUE(CatchUp(pane));
    EXPECT_EQ(ViewRows(pane), QStringList({"banner", "Wrote 2 of 650 MB (Buffer 98%).", "last"}));

    pane.Clear();
    pane.AddLine("fresh");
    ASSERT_TRUE(CatchUp(pane));
    EXPECT_EQ(ViewRows(pane), QStringList({"fresh"}));
}

TEST(ConsolePane, RowsNeverSplitACharacterOutsideTheBasicPlane)
{
    // "a" then U+1F600 (four UTF-8 bytes, two UTF-16 units): a row end at
    // kRowChars falls between the halves of a pair.
    std::string line = "a";
    for (int i = 0; i < 1500; ++i)
        line += "\xF0\x9F\x98\x80";
    ConsolePane pane(nullptr);
    pane.AddLine(line);
    ASSERT_TRUE(CatchUp(pane));
    const QStringList rows = ViewRows(pane);
    ASSERT_GT(rows.size(), 1);
    for (const QString& row : rows) {
        EXPECT_LE(row.size(), ConsolePane::kRowChars);
        EXPECT_FALSE(row.front().isLowSurrogate());
        EXPECT_FALSE(row.back().isHighSurrogate());
    }
    EXPECT_EQ(rows.join(QString()), ConsolePane::Display(line));
}

} // namespace
} // namespace qm
