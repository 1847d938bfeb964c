// Drives plugged in or out while the window runs, told by a stand-in for
// the system's watch: the bus is scanned again once no job runs, and the
// drive lists keep what was chosen.
#include "ui/pages/SettingsPage.h"
#include "ui/pages/ToolsPage.h"
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "support/ScriptedCdrdao.h"
#include "support/WindowHarness.h"
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <fstream>

namespace qm {
namespace {

using namespace test;

const std::string kReader = "0,1,0: ACME    , Reader 48x     , 1.00";
const std::string kBurner = "/dev/sr1 : ACME    , Burner 52x     , 2.00";
const std::string kUsbBurner = "/dev/sr2 : PLUG    , Burner 24x     , 3.00";

class FakeDriveWatch : public IDriveWatch {
public:
    int Descriptor() const override { return -1; }
    void DescriptorReady() override {}
};

class HotPlugWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cdrdao = std::make_unique<ScriptedCdrdao>(dir, Lines{});
        cdrdao->SetBanner("Cdrdao version 1.2.4 - (C) its authors");
        // disk-info waits for Enter, so a job runs as long as the test wants.
        cdrdao->Scene("disk-info", "echo \"Please hit enter.\" >&2\nread answer\n");
        SetDrives({kReader, kBurner});
    }

    void Start()
    {
        form = ShownForm();
        ASSERT_TRUE(WaitCompleted(*form));
        auto fake = std::make_unique<FakeDriveWatch>();
        watch = fake.get();
        form->WatchDrives(std::move(fake));
    }
    // Plugged in or out: what the next scan finds, and the device files.
    void SetDrives(const Lines& drives) { cdrdao->SetDrives(drives); }
    size_t Scans() { return SplitLines(ReadFile(dir.File("scans.txt"))).size(); }
    bool WaitScans(size_t n)
    {
        return QTest::qWaitFor([&] { return Scans() == n && Completed(*form); }, 60000);
    }
    static Lines Items(const DriveComboBox* combo)
    {
        Lines items;
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(MainWindow::DriveLineAt(combo, i));
        return items;
    }
    void Choose(DriveComboBox* combo, const std::string& line)
    {
        const Lines items = Items(combo);
        combo->setCurrentIndex(static_cast<int>(std::find(items.begin(), items.end(), line) - items.begin()));
    }

    ScratchDir dir;
    RecordingDesktop desktop;
    std::unique_ptr<ScriptedCdrdao> cdrdao;
    std::unique_ptr<MainWindow> form;
    FakeDriveWatch* watch = nullptr;
};

TEST_F(HotPlugWindowTest, ABurstOfChangesScansOnceAndKeepsTheChoices)
{
    Start();
    Choose(form->settingsPage->readerDriveBox, kReader);
    Choose(form->settingsPage->writerDriveBox, kBurner);
    const Lines paneBefore = Pane(*form);

    SetDrives({kUsbBurner, kReader, kBurner}); // the new drive comes first
    for (int i = 0; i < 3; ++i)
        watch->OnDrivesChanged();
    // Once the scan has completed with nothing more on its way, no other
    // can start: every scan is launched from the window's own thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Completed(*form) && !form->RescanQueued(); }, 60000));
    EXPECT_FALSE(form->RescanWaitsForJob());
    EXPECT_EQ(Scans(), 2u) << "one scan for the burst";

    const Lines all{kUsbBurner, kReader, kBurner};
    EXPECT_EQ(Items(form->settingsPage->readerDriveBox), all);
    EXPECT_EQ(Items(form->settingsPage->writerDriveBox), all);
    EXPECT_EQ(MainWindow::SelectedDriveLine(form->settingsPage->readerDriveBox), kReader);
    EXPECT_EQ(MainWindow::SelectedDriveLine(form->settingsPage->writerDriveBox), kBurner);
    // Below what the pane held, as the start-up scan shows it.
    Lines expected = paneBefore;
    for (const char* line : {MainWindow::kDriveScanBanner, "\r", "\r", "Task completed"})
        expected.push_back(line);
    for (const std::string& drive : all)
        expected.push_back("Found: " + drive);
    EXPECT_EQ(Pane(*form), expected);
    EXPECT_TRUE(form->pageTabs->isEnabled());
    EXPECT_TRUE(desktop.Shown().empty());
}

TEST_F(HotPlugWindowTest, TheScanWaitsForTheRunningJob)
{
    Start();
    Choose(form->settingsPage->writerDriveBox, kBurner);
    form->toolsPage->mediumInfoButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneHas(*form, "hit enter"); }, 20000));

    SetDrives({kReader, kBurner, kUsbBurner});
    watch->OnDrivesChanged();
    // The change has been taken and put aside for the job's end; the job
    // runs on, no scan replaced it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->RescanWaitsForJob(); }, 20000));
    ASSERT_NE(form->Jobs.Current(), nullptr);
    EXPECT_TRUE(form->Jobs.Current()->Active());
    EXPECT_EQ(form->Jobs.Current()->Launched().banner, "Quillmoor: Getting Medium Info...");
    EXPECT_EQ(Scans(), 1u);
    EXPECT_FALSE(form->pageTabs->isEnabled());
    EXPECT_EQ(form->settingsPage->readerDriveBox->count(), 2);

    Key(*form, Qt::Key_Return);
    ASSERT_TRUE(WaitScans(2));
    EXPECT_EQ(Items(form->settingsPage->writerDriveBox), (Lines{kReader, kBurner, kUsbBurner}));
    EXPECT_EQ(MainWindow::SelectedDriveLine(form->settingsPage->writerDriveBox), kBurner);
    EXPECT_EQ(Pane(*form).front(), "Quillmoor: Getting Medium Info...") << "the job's output stays";
}

// As for a saved drive that start-up does not find: its values are written
// back at close, and it is chosen again, with them, when it is back.
TEST_F(HotPlugWindowTest, AChosenDriveThatGoesIsKeptUntilItIsBack)
{
    Start();
    Choose(form->settingsPage->readerDriveBox, kReader);
    Choose(form->settingsPage->writerDriveBox, kBurner);
    form->settingsPage->writerOptionsBox->SetChecked(2, true);

    SetDrives({kReader});
    watch->OnDrivesChanged();
    ASSERT_TRUE(WaitScans(2));
    EXPECT_EQ(Items(form->settingsPage->writerDriveBox), Lines{kReader});
    EXPECT_EQ(form->settingsPage->writerDriveBox->currentIndex(), -1);
    form->settingsPage->writerOptionsBox->SetChecked(2, false);
    JobSettings kept = form->CurrentSettingsValues();
    EXPECT_EQ(kept.writer.line, kBurner);
    EXPECT_TRUE(kept.writerChecks[2]);
    EXPECT_EQ(kept.reader.line, kReader);

    SetDrives({kReader, kBurner});
    watch->OnDrivesChanged();
    ASSERT_TRUE(WaitScans(3));
    EXPECT_EQ(MainWindow::SelectedDriveLine(form->settingsPage->writerDriveBox), kBurner);
    EXPECT_TRUE(form->settingsPage->writerOptionsBox->Checked(2));
    EXPECT_EQ(MainWindow::SelectedDriveLine(form->settingsPage->readerDriveBox), kReader);
}

TEST_F(HotPlugWindowTest, ASavedDriveMissingAtStartIsChosenWhenPluggedIn)
{
    std::ofstream(dir.File("Quillmoor.ini"), std::ios::binary)
        << "[Reader]\r\nDrive=" << kReader << "\r\n[Writer]\r\nDrive=" << kUsbBurner << "\r\nSpeed=8x\r\n";
    Start();
    EXPECT_EQ(form->settingsPage->writerDriveBox->currentIndex(), -1);

    SetDrives({kReader, kBurner, kUsbBurner});
    watch->OnDrivesChanged();
    ASSERT_TRUE(WaitScans(2));
    EXPECT_EQ(MainWindow::SelectedDriveLine(form->settingsPage->writerDriveBox), kUsbBurner);
    EXPECT_EQ(form->settingsPage->speedBox->currentText(), "8x");

    // Gone again, and another drive picked meanwhile: that pick stays when
    // it comes back.
    SetDrives({kReader, kBurner});
    watch->OnDrivesChanged();
    ASSERT_TRUE(WaitScans(3));
    EXPECT_EQ(form->settingsPage->writerDriveBox->currentIndex(), -1);
    Choose(form->settingsPage->writerDriveBox, kBurner);
    SetDrives({kReader, kBurner, kUsbBurner});
    watch->OnDrivesChanged();
    ASSERT_TRUE(WaitScans(4));
    EXPECT_EQ(MainWindow::SelectedDriveLine(form->settingsPage->writerDriveBox), kBurner);
}

TEST_F(HotPlugWindowTest, AScanThatFindsNoDriveSaysSoAndEmptiesTheLists)
{
    Start();
    SetDrives({});
    watch->OnDrivesChanged();
    ASSERT_TRUE(WaitScans(2));
    EXPECT_EQ(form->settingsPage->readerDriveBox->count(), 0);
    EXPECT_EQ(form->settingsPage->writerDriveBox->count(), 0);
    EXPECT_EQ(Pane(*form).back().rfind(kNoDriveFound, 0), 0u);
}

} // namespace
} // namespace qm
