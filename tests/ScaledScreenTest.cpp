// The window on a 1280 by 800 screen at twice the scale (QT_SCALE_FACTOR=2:
// 640 by 400 to the window): it opens on the screen whole, with a large
// desktop font too.
#include "support/DesktopFont.h"
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "ui/MainWindow.h"
#include "ui/WindowRoom.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace qm {
namespace {

// Makes the real main window once for each desktop font size and checks that its whole frame lies
// in the room the screen offers, that it keeps a least size and that no caption is cut. The font
// is a fixture member, so it is set up before the test body makes the window.
class ScaledScreenTest : public ::testing::TestWithParam<double> {
protected:
    test::DesktopFont font{GetParam()};
    test::ScratchDir dir;
    test::RecordingDesktop desktop;
};

// The name is chosen by value: 10 is not above 10 and gives "Designed", 15 gives "Large".
INSTANTIATE_TEST_SUITE_P(DesktopFonts, ScaledScreenTest, ::testing::Values(10.0, 15.0),
                         [](const ::testing::TestParamInfo<double>& p) { return p.param > 10 ? "Large" : "Designed"; });

TEST_P(ScaledScreenTest, TheWindowOpensWholeOnTheScreen)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 640, 400)) << "the screen at twice the scale";
    auto form = std::make_unique<MainWindow>();
    const QRect room = form->screen()->availableGeometry();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The frame may still move or grow after the first expose, so the check is repeated until it
    // holds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return room.contains(form->frameGeometry()); }))
        << form->frameGeometry().width() << "x" << form->frameGeometry().height() << " at "
        << form->frameGeometry().x() << "," << form->frameGeometry().y();
    EXPECT_GE(form->width(), 550);
    EXPECT_GE(form->height(), 351);
    EXPECT_LE(form->width() + kFrameAllowanceWidth, room.width());
    EXPECT_LE(form->height() + kFrameAllowanceHeight, room.height());
    EXPECT_TRUE(form->CaptionsThatDoNotFit().isEmpty()) << form->CaptionsThatDoNotFit().join(", ").toStdString();
}

} // namespace
} // namespace qm
