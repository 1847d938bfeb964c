// Drives plugged in or out while the window runs, told by a stand-in for
// the system's watch: the bus is scanned again once no job runs, and the
// drive lists keep what was chosen.
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "support/WindowHarness.h"
#include "ui/TCheckComboBox.h"
#include "ui/TEnhComboBox.h"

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

// The scan lists drives.txt and counts itself in scans.txt; disk-info
// waits for Enter, so a job runs as long as the test wants.
const char kScriptedCdrdao[] = R"(
here=$(dirname "$0")
case "$1" in
scanbus)
  echo scan >> "$here/scans.txt"
  echo "Cdrdao version 1.2.4 - (C) its authors" >&2
  cat "$here/drives.txt" ;;
disk-info)
  echo "Please hit enter." >&2
  read answer ;;
esac
)";

class FakeDriveWatch : public IDriveWatch {
public:
    int Descriptor() const override { return -1; }
    void DescriptorReady() override {}
};

class HotPlugWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.WriteScript("cdrdao", kScriptedCdrdao);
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
    void SetDrives(const Lines& drives)
    {
        std::ofstream out(dir.File("drives.txt"), std::ios::binary);
        for (const std::string& d : drives)
            out << d << "\n";
    }
    size_t Scans() { return SplitLines(ReadFile(dir.File("scans.txt"))).size(); }
    bool WaitScans(size_t n)
    {
        return QTest::qWaitFor([&] { return Scans() == n && Completed(*form); }, 60000);
    }
    static Lines Items(const QComboBox* combo)
    {
        Lines items;
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(TForm1::DriveLineAt(combo, i));
        return items;
    }
    void Choose(QComboBox* combo, const std::string& line)
    {
        const Lines items = Items(combo);
        combo->setCurrentIndex(static_cast<int>(std::find(items.begin(), items.end(), line) - items.begin()));
    }

    ScratchDir dir;
    RecordingDesktop desktop;
    std::unique_ptr<TForm1> form;
    FakeDriveWatch* watch = nullptr;
};

TEST_F(HotPlugWindowTest, ABurstOfChangesScansOnceAndKeepsTheChoices)
{
    Start();
    Choose(form->ComboBox3, kReader);
    Choose(form->ComboBox4, kBurner);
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
    EXPECT_EQ(Items(form->ComboBox3), all);
    EXPECT_EQ(Items(form->ComboBox4), all);
    EXPECT_EQ(TForm1::SelectedDriveLine(form->ComboBox3), kReader);
    EXPECT_EQ(TForm1::SelectedDriveLine(form->ComboBox4), kBurner);
    // Below what the pane held, as the start-up scan shows it.
    Lines expected = paneBefore;
    for (const char* line : {TForm1::kDriveScanBanner, "\r", "\r", "Task completed"})
        expected.push_back(line);
    for (const std::string& drive : all)
        expected.push_back("Found: " + drive);
    EXPECT_EQ(Pane(*form), expected);
    EXPECT_TRUE(form->PageControl1->isEnabled());
    EXPECT_TRUE(desktop.Shown().empty());
}

TEST_F(HotPlugWindowTest, TheScanWaitsForTheRunningJob)
{
    Start();
    Choose(form->ComboBox4, kBurner);
    form->Button8->click();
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
    EXPECT_FALSE(form->PageControl1->isEnabled());
    EXPECT_EQ(form->ComboBox3->count(), 2);

    Key(*form, Qt::Key_Return);
    ASSERT_TRUE(WaitScans(2));
    EXPECT_EQ(Items(form->ComboBox4), (Lines{kReader, kBurner, kUsbBurner}));
    EXPECT_EQ(TForm1::SelectedDriveLine(form->ComboBox4), kBurner);
    EXPECT_EQ(Pane(*form).front(), "Quillmoor: Getting Medium Info...") << "the job's output stays";
}

// As for a saved drive that start-up does not find: its values are written
// back at close, and it is chosen again, with them, when it is back.
TEST_F(HotPlugWindowTest, AChosenDriveThatGoesIsKeptUntilItIsBack)
{
    Start();
    Choose(form->ComboBox3, kReader);
    Choose(form->ComboBox4, kBurner);
    form->CheckComboBox2->SetChecked(2, true);

    SetDrives({kReader});
    watch->OnDrivesChanged();
    ASSERT_TRUE(WaitScans(2));
    EXPECT_EQ(Items(form->ComboBox4), Lines{kReader});
    EXPECT_EQ(form->ComboBox4->currentIndex(), -1);
    form->CheckComboBox2->SetChecked(2, false);
    JobSettings kept = form->CurrentSettingsValues();
    EXPECT_EQ(kept.writerLine, kBurner);
    EXPECT_TRUE(kept.writerChecks[2]);
    EXPECT_EQ(kept.readerLine, kReader);

    SetDrives({kReader, kBurner});
    watch->OnDrivesChanged();
    ASSERT_TRUE(WaitScans(3));
    EXPECT_EQ(TForm1::SelectedDriveLine(form->ComboBox4), kBurner);
    EXPECT_TRUE(form->CheckComboBox2->Checked(2));
    EXPECT_EQ(TForm1::SelectedDriveLine(form->ComboBox3), kReader);
}

TEST_F(HotPlugWindowTest, ASavedDriveMissingAtStartIsChosenWhenPluggedIn)
{
    std::ofstream(dir.File("Quillmoor.ini"), std::ios::binary)
        << "[Reader]\r\nDrive=" << kReader << "\r\n[Writer]\r\nDrive=" << kUsbBurner << "\r\nSpeed=8x\r\n";
    Start();
    EXPECT_EQ(form->ComboBox4->currentIndex(), -1);

    SetDrives({kReader, kBurner, kUsbBurner});
    watch->OnDrivesChanged();
    ASSERT_TRUE(WaitScans(2));
    EXPECT_EQ(TForm1::SelectedDriveLine(form->ComboBox4), kUsbBurner);
    EXPECT_EQ(form->ComboBox1->currentText(), "8x");

    // Gone again, and another drive picked meanwhile: that pick stays when
    // it comes back.
    SetDrives({kReader, kBurner});
    watch->OnDrivesChanged();
    ASSERT_TRUE(WaitScans(3));
    EXPECT_EQ(form->ComboBox4->currentIndex(), -1);
    Choose(form->ComboBox4, kBurner);
    SetDrives({kReader, kBurner, kUsbBurner});
    watch->OnDrivesChanged();
    ASSERT_TRUE(WaitScans(4));
    EXPECT_EQ(TForm1::SelectedDriveLine(form->ComboBox4), kBurner);
}

TEST_F(HotPlugWindowTest, AScanThatFindsNoDriveSaysSoAndEmptiesTheLists)
{
    Start();
    SetDrives({});
    watch->OnDrivesChanged();
    ASSERT_TRUE(WaitScans(2));
    EXPECT_EQ(form->ComboBox3->count(), 0);
    EXPECT_EQ(form->ComboBox4->count(), 0);
    EXPECT_EQ(Pane(*form).back().rfind(kNoDriveFound, 0), 0u);
}

} // namespace
} // namespace qm
