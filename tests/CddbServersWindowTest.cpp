// The CDDB server list of a first start, and lookups that an empty list
// cannot serve, through the real window.
#include "ui/pages/CddbPage.h"
#include "ui/pages/CopyPage.h"
#include "ui/pages/ReadPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/WritePage.h"
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "support/ScriptedCdrdao.h"
#include "support/WindowHarness.h"
#include "ui/DriveComboBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace qm {
namespace {

using namespace test;

const Lines kGnudb{"gnudb.gnudb.org:8880", "gnudb.gnudb.org:80:/~cddb/cddb.cgi"};

class CddbServersWindowTest : public ::testing::Test {
protected:
    void SetUp() override { const ScriptedCdrdao cdrdao(dir); }
    std::unique_ptr<MainWindow> Start()
    {
        auto form = ShownForm();
        EXPECT_TRUE(WaitCompleted(*form));
        return form;
    }
    void WriteServers(const std::string& bytes) { std::ofstream(dir.File("cddb.txt"), std::ios::binary) << bytes; }

    ScratchDir dir;
    RecordingDesktop desktop;
};

TEST_F(CddbServersWindowTest, OnlyAFirstStartGetsTheDefaultServers)
{
    struct Case {
        const char* name;
        std::optional<std::string> file;
        Lines entries;
    };
    const std::vector<Case> cases = {
        {"no cddb.txt", std::nullopt, kGnudb},
        {"an empty one", "", {}},
        {"one of the user's", "cddb.example:888\r\n", {"cddb.example:888"}},
    };
    for (const Case& c : cases) {
        std::remove(dir.File("cddb.txt").c_str());
        if (c.file)
            WriteServers(*c.file);
        EXPECT_EQ(Start()->cddbPage->ServerEntries(), c.entries) << c.name;
    }

    // Kept at close with the settings, so the next start reads them back.
    std::remove(dir.File("cddb.txt").c_str());
    auto form = Start();
    form->settingsPage->stickySettingsBox->setChecked(true);
    form.reset();
    EXPECT_EQ(ReadFile(dir.File("cddb.txt")), "gnudb.gnudb.org:8880\r\ngnudb.gnudb.org:80:/~cddb/cddb.cgi\r\n");
    EXPECT_TRUE(desktop.Shown().empty());
}

TEST_F(CddbServersWindowTest, NoLookupStartsWithAnEmptyList)
{
    WriteServers("");
    auto form = Start();
    form->settingsPage->readerDriveBox->setCurrentIndex(0);
    form->settingsPage->writerDriveBox->setCurrentIndex(1);
    form->writePage->writeTocEdit->setText(QString::fromStdString(dir.File("disc.toc")));
    form->readPage->readTocEdit->setText(QString::fromStdString(dir.File("read.toc")));
    form->readPage->readBinEdit->setText(QString::fromStdString(dir.File("read.bin")));
    form->settingsPage->retrieveCddbBox->setChecked(true);

    form->writePage->addCddbButton->click(); // the CDDB page's Go!
    form->readPage->readButton->click();  // Read
    form->copyPage->copyButton->click();  // Copy
    EXPECT_EQ(desktop.Shown(), Lines(3, "message: CDDB server list is empty"));
    EXPECT_TRUE(form->pageTabs->isEnabled());
    EXPECT_TRUE(form->JobCommandLine.empty());

    // Without "Retrieve CDDB" a read asks no server.
    form->settingsPage->retrieveCddbBox->setChecked(false);
    form->readPage->readButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(ReadFile(dir.File("argv-read-cddb.txt")), "");
    EXPECT_EQ(ReadFile(dir.File("argv-copy.txt")), "");
    EXPECT_EQ(SplitLines(ReadFile(dir.File("argv-read-cd.txt"))).front(), "read-cd");
}

} // namespace
} // namespace qm
