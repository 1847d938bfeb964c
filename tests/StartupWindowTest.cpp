// The window as the program makes it: what the first frame shows before it is
// shown, the rest once that frame is painted, and still every control, drive
// and restored setting in place before the tabs unlock.
#include "ui/pages/CddbPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/TocToolsPage.h"
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "support/ScriptedCdrdao.h"
#include "support/WindowHarness.h"
#include "ui/DriveComboBox.h"
#include "ui/MainWindowLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace qm {
namespace {

using namespace test;

const char kOneDrive[] = "/dev/sr0 : ACME    , Burner 52x     , 2.00";

class StartupWindowTest : public ::testing::Test {
protected:
    void SetUp() override { const ScriptedCdrdao cdrdao(dir, {kOneDrive}); }
    std::unique_ptr<MainWindow> Make() { return std::make_unique<MainWindow>(nullptr, MainWindow::Build::InSightFirst); }
    std::string Read(const std::string& name) { return ReadFile(dir.File(name)); }

    ScratchDir dir;
    RecordingDesktop desktop;
};

TEST_F(StartupWindowTest, TheFirstFrameComesFirstAndTheRestBeforeTheTabsUnlock)
{
    std::ofstream(dir.File("Quillmoor.ini")) << "[General]\nCDDBTimeout=45\n[TOCTools]\nBitrate=256\n";
    auto form = Make();
    // What the first frame shows, and no more.
    EXPECT_FALSE(form->WindowComplete());
    const std::vector<ControlRow>& rows = FormLayoutRows();
    ASSERT_GT(RowsInSightAtStart(), 10u);
    ASSERT_LT(RowsInSightAtStart(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const ControlRow& row = rows[i];
        EXPECT_EQ(form->findChild<QWidget*>(row.name) != nullptr, i < RowsInSightAtStart()) << row.name;
        const std::string parent = row.parent;
        if (parent == "readTab" || parent == "mainWindow" || parent == "pageTabs") {
            EXPECT_LT(i, RowsInSightAtStart()) << row.name << " shows in the first frame";
        }
    }
    EXPECT_EQ(form->tocToolsPage->toMp3Button, nullptr);
    EXPECT_EQ(form->pageTabs->count(), 8);
    EXPECT_FALSE(form->pageTabs->isEnabled());
    EXPECT_TRUE(PaneHas(*form, "scanning for devices"));

    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->WindowComplete(); }, 20000));
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_TRUE(form->pageTabs->isEnabled());
    EXPECT_FALSE(form->windowIcon().isNull());
    ASSERT_NE(form->tocToolsPage->toMp3Button, nullptr);
    EXPECT_EQ(form->settingsPage->writerDriveBox->count(), 1);
    EXPECT_EQ(form->cddbPage->cddbTimeoutEdit->text(), "45") << "restored into a control built after the first frame";
    EXPECT_EQ(form->tocToolsPage->bitrateBox->currentText(), "256");
    EXPECT_TRUE(form->settingsPage->stickySettingsBox->isChecked());
    EXPECT_EQ(desktop.Shown(), Lines{});
}

// Never painted (not shown at all here), the window still gets its controls
// and runs its scan.
TEST_F(StartupWindowTest, AWindowNotPaintedIsCompletedAllTheSame)
{
    auto form = Make();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->WindowComplete(); }, 20000));
    EXPECT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(form->settingsPage->readerDriveBox->count(), 1);
}

// A message box runs the event loop: the unread server list is told once
// the scan has ended, in one box, and nothing is built or run twice.
class BoxWithLoop : public RecordingDesktop {
public:
    std::function<void()> inBox;
    void ShowMessage(const std::string& text) override
    {
        RecordingDesktop::ShowMessage(text);
        if (inBox)
            inBox();
    }
};

TEST(StartupWindowBoxTest, AMessageAtStartUpLetsTheScanRunAndBuildsOnce)
{
    ScratchDir dir;
    const ScriptedCdrdao cdrdao(dir, {kOneDrive});
    ASSERT_TRUE(QDir(QString::fromStdString(dir.Path())).mkdir("cddb.txt")); // its message comes up
    BoxWithLoop desktop;
    std::unique_ptr<MainWindow> form = std::make_unique<MainWindow>(nullptr, MainWindow::Build::InSightFirst);
    bool inBoxAfterScan = false;
    desktop.inBox = [&] {
        inBoxAfterScan = PaneHas(*form, "Task completed");
        QTest::qWait(0); // the box's own loop
    };
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->WindowComplete() && !desktop.Shown().empty(); }, 20000));
    EXPECT_TRUE(inBoxAfterScan);
    EXPECT_EQ(desktop.Shown().size(), 1u);
    EXPECT_EQ(form->settingsPage->readerDriveBox->count(), 1) << "one scan";
    EXPECT_EQ(form->findChildren<QPushButton*>("toMp3Button").size(), 1);
}

// Closed before the rest was built: nothing was restored, so nothing is
// written over what the user keeps.
TEST_F(StartupWindowTest, ClosedBeforeItIsCompleteItKeepsTheFilesAsTheyAre)
{
    const std::string ini = "[General]\nSimulate=1\n";
    std::ofstream(dir.File("Quillmoor.ini")) << ini;
    std::ofstream(dir.File("cddb.txt")) << "a.example:888\n";
    Make().reset();
    EXPECT_EQ(Read("Quillmoor.ini"), ini);
    EXPECT_EQ(Read("cddb.txt"), "a.example:888\n");
}

} // namespace
} // namespace qm
