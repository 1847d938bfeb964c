// The buttons that start jobs (checks, command line, launch), and the CDDB
// and TOC Tools pages that feed them.
#include "commands/Commands.h"
#include "jobs/ImageTracks.h"
#include "platform/qt/QtText.h"
#include "platform/Desktop.h"
#include "platform/Paths.h"
#include "ui/Application.h"
#include "ui/pages/AudioCdOpen.h"
#include "ui/pages/AudioCdPage.h"
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"
#include "ui/FollowUpQueue.h"
#include "ui/ProgressWatch.h"
#include "ui/MainWindow.h"
#include "ui/pages/CopyPage.h"
#include "ui/pages/ReadPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/TocToolsPage.h"
#include "ui/pages/ToolsPage.h"
#include "ui/pages/WritePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <utility>

namespace qm {
namespace {


// Shows a failed check's message; true when the job must not start.
bool Refused(const std::string& message)
{
    if (message.empty())
        return false;
    ShowMessage(message);
    return true;
}

} // namespace

void MainWindow::ConnectPages()
{
    auto on = [this](auto* page, auto signal, void (MainWindow::*start)()) {
        connect(page, signal, this, [this, start] { Guarded([&] { (this->*start)(); }); });
    };
    on(readPage, &ReadPage::startReadRequested, &MainWindow::StartRead);
    on(writePage, &WritePage::startWriteRequested, &MainWindow::StartWrite);
    on(writePage, &WritePage::addCddbRequested, &MainWindow::StartAddCddb);
    on(writePage, &WritePage::checkTocRequested, &MainWindow::StartCheckToc);
    on(copyPage, &CopyPage::startCopyRequested, &MainWindow::StartCopy);
    on(toolsPage, &ToolsPage::scanRequested, &MainWindow::StartScan);
    on(toolsPage, &ToolsPage::mediumInfoRequested, &MainWindow::StartMediumInfo);
    on(toolsPage, &ToolsPage::blankRequested, &MainWindow::StartBlank);
    on(toolsPage, &ToolsPage::unlockRequested, &MainWindow::StartUnlock);
    on(toolsPage, &ToolsPage::ejectRequested, &MainWindow::StartEject);
    on(toolsPage, &ToolsPage::compareRequested, &MainWindow::StartCompare);
    on(tocToolsPage, &TocToolsPage::toCueRequested, &MainWindow::StartTocToCue);
    on(tocToolsPage, &TocToolsPage::toMp3Requested, &MainWindow::StartTocToMp3);
    // "Get From Read": the window hands the Read tab's TOC file over.
    connect(writePage, &WritePage::tocFromReadRequested, this,
            [this] { Guarded([this] { writePage->SetTocFile(readPage->TocFile()); }); });
    connect(tocToolsPage, &TocToolsPage::tocFromReadRequested, this,
            [this] { Guarded([this] { tocToolsPage->SetTocFile(readPage->TocFile()); }); });
}

ToolPresence MainWindow::Tools() const
{
    ToolPresence tools;
    tools.cdrdao = !FindTool("cdrdao").empty();
    tools.toc2cue = !FindTool("toc2cue").empty();
    tools.toc2mp3 = !FindTool("toc2mp3").empty();
    tools.eject = !FindTool("eject").empty();
    tools.verifier = !FindTool("quillmoor-verify").empty();
    // The lists hold what the last scan found, and nothing else.
    std::vector<Drive> found;
    for (int i = 0; i < settingsPage->writerDriveBox->count(); ++i)
        found.push_back(settingsPage->writerDriveBox->DriveAt(i));
    tools.drivesFound = std::move(found);
    return tools;
}



bool MainWindow::LaunchPlanned(JobKind kind, const JobSettings& settings, const PlanExtras& extras)
{
    PlannedJob planned = Plan(kind, settings, Tools(), extras);
    if (Refused(planned.refusal))
        return false;
    followUps_->Abandon();
    JobCommandLine = planned.launch.command;
    const JobLaunch launched = planned.launch;
    LaunchFollowed(std::move(planned.launch));
    // A write is followed by what its plan says (its verify, its copies).
    if (kind == JobKind::WriteImage || kind == JobKind::WriteAudioCd || kind == JobKind::CopyCd)
        followUps_->Begin(launched);
    return true;
}

Command MainWindow::CddbOptions() const { return qm::CddbOptions(Settings()); }

// --- Read, Write, Copy ----------------------------------------------------

void MainWindow::StartRead()
{
    // The BIN name is normalised first, even when a check then fails.
    readPage->NormaliseBinName();
    LaunchPlanned(JobKind::ReadCd, Settings());
}

void MainWindow::StartWrite() { StartWriteOf(JobKind::WriteImage, Settings(), {}); }

bool MainWindow::WriteImage(const std::string& tocFile, const PlanExtras& extras)
{
    writePage->SetTocFile(FromLocal8Bit(tocFile));
    JobSettings s = Settings();
    s.writeTocFile = tocFile;
    return StartWriteOf(JobKind::WriteAudioCd, s, extras);
}

bool MainWindow::StartWriteOf(JobKind kind, const JobSettings& s, const PlanExtras& extras)
{
    // cdrdao would burn compressed audio as noise without a word.
    const CompressedAudioAnswer compressed = AskAboutCompressedAudio(s.writeTocFile);
    if (compressed.refused) {
        // The sheet becomes the compilation, as Open… makes it; music files
        // named by a TOC join the page's tracks.
        bool shown = false;
        if (!compressed.cueSheet.empty())
            shown = audioCdPage->OpenCueSheet(compressed.cueSheet);
        else if (!compressed.files.empty()) {
            audioCdPage->AddPaths(compressed.files);
            shown = true;
        }
        if (shown)
            ShowAudioCdPage();
        return false;
    }
    // The TOC's track count lets the corner say "track 3 of 12" early; only
    // a job that started may set it.
    if (!LaunchPlanned(kind, s, extras))
        return false;
    Progress->SetTrackCount(TracksInImageFile(s.writeTocFile));
    return true;
}

void MainWindow::StartCopy()
{
    if (Refused(CheckCopyJob(Settings(), Tools())))
        return;
    // Only once the checks have passed, kept image or not.
    copyPage->NormaliseBinName();
    LaunchPlanned(JobKind::CopyCd, Settings());
}

// --- Information jobs -------------------------------------------------------

void MainWindow::StartScan()
{
    LaunchPlanned(JobKind::ScanBus, Settings());
}

void MainWindow::StartMediumInfo()
{
    LaunchPlanned(JobKind::MediumInfo, Settings());
}

std::string MainWindow::LookAtTheDisc()
{
    if (Jobs.Active())
        return "another job is running.";
    PlannedJob planned = Plan(JobKind::MediumInfo, Settings(), Tools());
    if (planned.Refused())
        return planned.refusal;
    JobCommandLine = planned.launch.command;
    LaunchFollowed(std::move(planned.launch));
    return {};
}

void MainWindow::StartCheckToc()
{
    LaunchPlanned(JobKind::CheckToc, Settings());
}

// --- The writer's care --------------------------------------------------

void MainWindow::StartBlank()
{
    const JobSettings s = Settings();
    const std::string refusal = CheckBlankJob(s, Tools());
    if (Refused(refusal))
        return;
    const BlankMode mode = toolsPage->FullBlank() ? BlankMode::Full : BlankMode::Minimal;
    if (Ask("Blank the disc in " + s.writer.line + "? Everything on it is erased.", {"Blank", "Cancel"}, 1) != 0)
        return;
    LaunchPlanned(mode == BlankMode::Full ? JobKind::BlankCdRwFull : JobKind::BlankCdRw, s);
}

void MainWindow::StartUnlock()
{
    LaunchPlanned(JobKind::Unlock, Settings());
}

void MainWindow::StartEject()
{
    LaunchPlanned(JobKind::Eject, Settings());
}

void MainWindow::StartCompare()
{
    // What would stop the compare is said before a file is picked for it.
    PlanExtras compare;
    const std::string before = Plan(JobKind::Verify, Settings(), Tools(), compare).refusal;
    if (before != kChooseCompareImage) {
        Refused(before);
        return;
    }
    compare.verifyImage = toolsPage->PickCompareImage();
    if (compare.verifyImage.empty())
        return;
    LaunchPlanned(JobKind::Verify, Settings(), compare);
}

// --- CDDB ---------------------------------------------------------------

void MainWindow::StartAddCddb()
{
    LaunchPlanned(JobKind::CddbInfo, Settings());
}






// --- TOC Tools --------------------------------------------------------------


void MainWindow::StartTocToCue()
{
    LaunchPlanned(JobKind::TocToCue, Settings());
}

void MainWindow::StartTocToMp3()
{
    LaunchPlanned(JobKind::TocToMp3, Settings());
}

} // namespace qm
