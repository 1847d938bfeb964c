// The window's room: resizable from its designed size up, the pane (and the
// pages) taking what is added, every tab caption whole, and the window on
// its screen.
#include "support/DesktopFont.h"
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "support/WindowHarness.h"
#include "ui/ConsolePane.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowLayout.h"
#include "ui/ProgressCorner.h"
#include "ui/WindowRoom.h"
#include "ui/pages/AudioCdPage.h"

#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(WindowRoom, PlacedInsideMovesAFrameNoFurtherThanItMust)
{
    const QRect room(0, 24, 640, 376); // a panel above
    struct Case {
        QRect frame;
        QPoint placed;
    } cases[] = {
        {{10, 30, 550, 351}, {10, 30}},      // inside already
        {{388, 220, 550, 351}, {90, 49}},    // past the right and the bottom
        {{-40, 0, 550, 351}, {0, 24}},       // past the left and under the panel
        {{100, 100, 700, 300}, {0, 100}},    // wider than the room: its left at the room's
        {{50, 200, 600, 500}, {40, 24}},     // taller than the room: its top at the room's
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacedInside(c.frame, room), c.placed) << c.frame.x() << "," << c.frame.y();
}

TEST(WindowRoom, TheFontsScaleIsKeptToWhatTheScreenHoldsButNeverBelowTheDesign)
{
    EXPECT_DOUBLE_EQ(ScaleForScreen(1, QSize(1280, 800)), 1);
    EXPECT_DOUBLE_EQ(ScaleForScreen(1.5, QSize(1280, 800)), 1.5);
    // 640 by 400 (1280 by 800 at twice the scale): the height decides.
    const double scale = ScaleForScreen(1.5, QSize(640, 400));
    EXPECT_LT(scale, 1.5);
    EXPECT_GT(scale, 1);
    const QSize window = DesignedWindowSize(scale);
    EXPECT_LE(window.width() + kFrameAllowanceWidth, 640);
    EXPECT_LE(window.height() + kFrameAllowanceHeight, 400);
    EXPECT_DOUBLE_EQ(ScaleForScreen(1.5, QSize(500, 300)), 1) << "a tiny screen still gets the designed window";
    EXPECT_DOUBLE_EQ(ScaleForScreen(1.5, QSize()), 1.5) << "no screen known";
}

TEST(WindowRoom, TheDesignedSizeGivesTheDesignedPlacesAndALargerOneGoesToThePagesAndThePane)
{
    const WindowAreas designed = AreasFor(QSize(550, 351), 1);
    EXPECT_EQ(designed.tabs, QRect(0, 0, 545, 209));
    EXPECT_EQ(designed.pane, QRect(0, 216, 545, 129));
    const WindowAreas larger = AreasFor(QSize(850, 451), 1);
    EXPECT_EQ(larger.tabs, QRect(0, 0, 845, 259));
    EXPECT_EQ(larger.pane, QRect(0, 266, 845, 179));
    EXPECT_EQ(larger.pane.bottom(), 444) << "the designed margin below stays";
    EXPECT_EQ(AreasFor(QSize(551, 352), 1).pane.height(), 130) << "an odd pixel goes to the pane";
    const WindowAreas scaled = AreasFor(DesignedWindowSize(1.5), 1.5);
    EXPECT_EQ(scaled.tabs, Scaled(QRect(0, 0, 545, 209), 1.5));
    EXPECT_EQ(scaled.pane, Scaled(QRect(0, 216, 545, 129), 1.5));
}

class WindowRoomTest : public ::testing::Test {
protected:
    test::ScratchDir dir;
    test::RecordingDesktop desktop;
};

// Every control of the designed pages, at its designed place.
void ExpectDesignedPlaces(MainWindow& form, double scale)
{
    for (const ControlRow& row : FormLayoutRows()) {
        if (row.kind == ControlKind::Page || row.kind == ControlKind::Tabs || row.kind == ControlKind::Console)
            continue;
        QWidget* w = form.findChild<QWidget*>(row.name);
        ASSERT_NE(w, nullptr) << row.name;
        EXPECT_EQ(w->geometry(), Scaled(row.place, scale)) << row.name;
    }
}

TEST_F(WindowRoomTest, TheWindowOpensAtItsDesignedSizeAndGrowsWithThePaneTakingTheRoom)
{
    auto form = test::ShownForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->size(), QSize(550, 351));
    EXPECT_EQ(form->minimumSize(), QSize(550, 351));
    EXPECT_GT(form->maximumWidth(), 2000);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    form->pageTabs->setCurrentWidget(form->audioCdPage);
    ASSERT_NE(form->audioCdPage->trackTable, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->audioCdPage->trackTable->height() > 0; }));
    const QSize table = form->audioCdPage->trackTable->size();

    form->resize(900, 600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->size() == QSize(900, 600); }));
    // The track table takes the page's share: all the added width, and the
    // pages' part of the added height.
    const QSize tableWanted = table + QSize(350, (600 - 351) / 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->audioCdPage->trackTable->size() == tableWanted; }))
        << form->audioCdPage->trackTable->width() << "x" << form->audioCdPage->trackTable->height();
    form->pageTabs->setCurrentIndex(0);
    const WindowAreas areas = AreasFor(QSize(900, 600), 1);
    EXPECT_EQ(form->pageTabs->geometry(), areas.tabs);
    EXPECT_EQ(form->consolePane->geometry(), areas.pane);
    EXPECT_GT(form->consolePane->height(), 129 + 100);
    EXPECT_EQ(form->consolePane->width(), 895);
    ExpectDesignedPlaces(*form, 1);
    // The corner follows the tabs' right end.
    EXPECT_EQ(form->ProgressBox->geometry().right(), form->pageTabs->geometry().right() - 2);

    form->resize(400, 300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->size() == QSize(550, 351); })) << "never below the design";
    EXPECT_EQ(form->consolePane->geometry(), QRect(0, 216, 545, 129));
    ExpectDesignedPlaces(*form, 1);
}

// A style whose tabs are never narrower than a width of its own, as some
// desktops' are: nine of them need more than the designed row.
class WideTabs : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_TabBarTab)
            s.setWidth(std::max(s.width(), 120));
        return s;
    }
};

class LargeFontRoomTest : public WindowRoomTest {
protected:
    test::DesktopFont large{15};
};

// Each tab holds its whole caption and lies within the row in sight, and
// the corner covers none of them.
void ExpectWholeTabs(MainWindow& form)
{
    const QTabBar* bar = form.pageTabs->tabBar();
    const QRect row(bar->mapTo(&form, QPoint()), bar->size());
    ASSERT_EQ(bar->count(), 9);
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        const int caption = bar->fontMetrics().size(Qt::TextShowMnemonic, bar->tabText(i)).width();
        EXPECT_GE(tab.width(), caption) << WithoutAccessKey(bar->tabText(i)).toStdString();
        EXPECT_TRUE(bar->rect().contains(tab)) << WithoutAccessKey(bar->tabText(i)).toStdString() << " out of sight";
    }
    EXPECT_TRUE(form.rect().contains(row));
    EXPECT_GT(form.ProgressBox->geometry().left(), row.left() + bar->tabRect(bar->count() - 1).right());
}

TEST_F(LargeFontRoomTest, EveryTabCaptionIsWholeAndTheWindowWidensWhenTheTabsNeedIt)
{
    auto form = test::ShownForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->size(), DesignedWindowSize(1.5));
    ExpectWholeTabs(*form);

    QTabBar* bar = form->pageTabs->tabBar();
    auto* wide = new WideTabs(bar->style()); // takes the window's own tab style as its base
    wide->setParent(bar);
    bar->setStyle(wide);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->minimumWidth() > DesignedWindowSize(1.5).width(); }));
    EXPECT_EQ(form->width(), form->minimumWidth());
    ExpectWholeTabs(*form);
    ExpectDesignedPlaces(*form, 1.5);
    EXPECT_TRUE(form->CaptionsThatDoNotFit().isEmpty());
}

TEST_F(WindowRoomTest, TheWindowIsKeptOnItsScreen)
{
    auto form = std::make_unique<MainWindow>();
    const QRect room = form->screen()->availableGeometry();
    // As a window manager might place it, running off the right and bottom.
    form->move(room.right() - 200, room.bottom() - 100);
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return room.contains(form->frameGeometry()); }))
        << form->frameGeometry().x() << "," << form->frameGeometry().y();
    EXPECT_EQ(form->size(), DesignedWindowSize(1));
}

} // namespace
} // namespace qm
