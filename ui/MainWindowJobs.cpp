// The buttons that start jobs (checks, command line, launch), and the CDDB
// and TOC Tools pages that feed them.
#include "commands/Commands.h"
#include "jobs/ImageTracks.h"
#include "platform/qt/QtText.h"
#include "platform/Desktop.h"
#include "platform/Paths.h"
#include "ui/Application.h"
#include "ui/AudioCdOpen.h"
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"
#include "ui/ProgressWatch.h"
#include "ui/MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstdlib>
#include <utility>

namespace qm {
namespace {


// An option value ("0x00000010") with more flags set.
std::string WithExtraFlags(const std::string& optionValue, uint32_t extra)
{
    const uint32_t word = static_cast<uint32_t>(std::strtoul(optionValue.c_str(), nullptr, 16)) | extra;
    return DriverOptionValue({word}, {true});
}

// Shows a failed check's message; true when the job must not start.
bool Refused(const std::string& message)
{
    if (message.empty())
        return false;
    ShowMessage(message);
    return true;
}

} // namespace

void MainWindow::BindJobButtons()
{
    auto on = [this](QPushButton* button, void (MainWindow::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    on(readButton, &MainWindow::StartRead);
    on(writeButton, &MainWindow::StartWrite);
    on(copyButton, &MainWindow::StartCopy);
    on(scanButton, &MainWindow::StartScan);
    on(mediumInfoButton, &MainWindow::StartMediumInfo);
    on(addCddbButton, &MainWindow::StartAddCddb);
    on(checkTocButton, &MainWindow::StartCheckToc);
    on(toCueButton, &MainWindow::StartTocToCue);
    on(toMp3Button, &MainWindow::StartTocToMp3);
    on(addServerButton, &MainWindow::AddServer);
    on(removeServerButton, &MainWindow::RemoveServer);
    on(cddbFolderButton, &MainWindow::PickCddbFolder);
    on(tocToolsPickButton, &MainWindow::PickTocToolsFile);
    on(tocFromReadButton, &MainWindow::TakeTocToolsFromRead);
    on(cueFilePickButton, &MainWindow::PickCueFile);
    on(mp3FolderButton, &MainWindow::PickMp3Folder);
    on(blankButton, &MainWindow::StartBlank);
    on(unlockButton, &MainWindow::StartUnlock);
    on(ejectButton, &MainWindow::StartEject);
    // The user's click on an entry, also on the one already selected (or
    // Enter on it); never a change of selection made by the program, such
    // as Remove selecting the next entry.
    for (auto signal : {&QListWidget::itemClicked, &QListWidget::itemActivated})
        connect(cddbServerList, signal, this, [this](QListWidgetItem*) { Guarded([this] { ServerClicked(); }); });
}

ToolPresence MainWindow::Tools() const
{
    ToolPresence tools;
    tools.cdrdao = !FindTool("cdrdao").empty();
    tools.toc2cue = !FindTool("toc2cue").empty();
    tools.toc2mp3 = !FindTool("toc2mp3").empty();
    tools.eject = !FindTool("eject").empty();
    return tools;
}

std::vector<std::string> MainWindow::ServerEntries() const
{
    std::vector<std::string> entries;
    for (int i = 0; i < cddbServerList->count(); ++i) {
        const QByteArray bytes = cddbServerList->item(i)->data(Qt::UserRole).toByteArray();
        entries.emplace_back(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    return entries;
}

void MainWindow::AddServerEntry(const std::string& entry)
{
    auto* item = new QListWidgetItem(FromLocal8Bit(entry));
    item->setData(Qt::UserRole, QByteArray(entry.data(), static_cast<qsizetype>(entry.size())));
    cddbServerList->addItem(item);
}

bool MainWindow::LaunchChecked(const std::string& refusal, const std::function<Command()>& commandLine,
                           OutputFold fold, const char* banner, bool writesDisc)
{
    if (Refused(refusal))
        return false;
    JobCommandLine = commandLine();
    LaunchJob(fold, banner, JobCommandLine, writesDisc);
    return true;
}

Command MainWindow::CddbOptions() const { return qm::CddbOptions(Settings()); }

// --- Read, Write, Copy ----------------------------------------------------

void MainWindow::StartRead()
{
    // The BIN name is normalised first, even when a check then fails.
    NormaliseSlashes(readBinEdit);
    const JobSettings s = Settings();
    LaunchChecked(CheckReadJob(s, Tools()), [&] { return ReadJobCommandLine(s); }, OutputFold::Read,
                  "Quillmoor: Reading a cd into an image...");
}

void MainWindow::StartWrite()
{
    JobSettings s = Settings();
    if (const uint32_t extra = std::exchange(NextWriteExtraFlags, 0))
        s.writerOptions = WithExtraFlags(s.writerOptions, extra);
    // cdrdao would burn compressed audio as noise without a word.
    if (RefusedAsCompressedAudio(*this, s.writeTocFile))
        return;
    // The TOC's track count lets the corner say "track 3 of 12" early; only
    // a job that started may set it.
    if (LaunchChecked(CheckWriteJob(s, Tools()), [&] { return WriteJobCommandLine(s); }, OutputFold::Write,
                      "Quillmoor: Writing a cd from an image...", true))
        Progress->SetTrackCount(TracksInImageFile(s.writeTocFile));
}

void MainWindow::StartCopy()
{
    if (Refused(CheckCopyJob(Settings(), Tools())))
        return;
    // Only once the checks have passed, kept image or not.
    NormaliseSlashes(copyBinEdit);
    const JobSettings s = Settings();
    JobCommandLine = CopyJobCommandLine(s);
    LaunchJob(OutputFold::Copy, "Quillmoor: Copying a cd...", JobCommandLine, true);
}

// --- Information jobs -------------------------------------------------------

void MainWindow::StartScan()
{
    LaunchChecked(CheckScanBusJob(Tools()), ScanBusJobCommandLine, OutputFold::Plain, "Quillmoor: Scanning bus...");
}

void MainWindow::StartMediumInfo()
{
    const JobSettings s = Settings();
    LaunchChecked(CheckMediumInfoJob(s, Tools()), [&] { return MediumInfoJobCommandLine(s); }, OutputFold::Plain,
                  "Quillmoor: Getting Medium Info...");
}

void MainWindow::StartCheckToc()
{
    const JobSettings s = Settings();
    LaunchChecked(CheckShowTocJob(s), [&] { return ShowTocJobCommandLine(s); }, OutputFold::Plain,
                  "Quillmoor: Checking TOC structure...");
}

// --- The writer's care --------------------------------------------------

void MainWindow::StartBlank()
{
    const JobSettings s = Settings();
    const std::string refusal = CheckBlankJob(s, Tools());
    if (Refused(refusal))
        return;
    const BlankMode mode = blankModeBox->currentIndex() == 1 ? BlankMode::Full : BlankMode::Minimal;
    if (Ask("Blank the disc in " + s.writerLine + "? Everything on it is erased.", {"Blank", "Cancel"}, 1) != 0)
        return;
    LaunchChecked(refusal, [&] { return BlankJobCommandLine(s, mode); }, OutputFold::Write,
                  "Quillmoor: Blanking a CD-RW...", true);
}

void MainWindow::StartUnlock()
{
    const JobSettings s = Settings();
    LaunchChecked(CheckUnlockJob(s, Tools()), [&] { return UnlockJobCommandLine(s); }, OutputFold::Plain,
                  "Quillmoor: Unlocking the writer...");
}

void MainWindow::StartEject()
{
    const JobSettings s = Settings();
    LaunchChecked(CheckEjectJob(s, Tools()), [&] { return EjectJobCommandLine(s); }, OutputFold::Plain,
                  "Quillmoor: Ejecting the disc...");
}

// --- CDDB ---------------------------------------------------------------

void MainWindow::StartAddCddb()
{
    const JobSettings s = Settings();
    LaunchChecked(CheckReadCddbJob(s), [&] { return ReadCddbJobCommandLine(s); }, OutputFold::Plain,
                  "Quillmoor: Getting CDDB Info...");
}

void MainWindow::AddServer()
{
    const std::string entry = ToLocal8Bit(cddbServerEdit->text());
    // cddb.txt holds one entry a line: a pasted line break would come back
    // as two servers in the next run.
    if (entry.find_first_of("\r\n") != std::string::npos) {
        ShowMessage("The server entry contains a line break. Please type it on one line.");
        return;
    }
    AddServerEntry(entry);
}

void MainWindow::RemoveServer()
{
    const QList<QListWidgetItem*> selected = cddbServerList->selectedItems();
    if (selected.isEmpty())
        return;
    delete cddbServerList->takeItem(cddbServerList->row(selected.first()));
    cddbServerList->clearSelection();
    cddbServerList->setCurrentRow(-1);
}

void MainWindow::ServerClicked()
{
    const QList<QListWidgetItem*> selected = cddbServerList->selectedItems();
    if (!selected.isEmpty())
        cddbServerEdit->setText(selected.first()->text());
}

void MainWindow::PickFolder(QLineEdit* edit)
{
    const std::string before = folderDialog.Directory;
    if (folderDialog.Execute()) {
        const std::string folder = folderDialog.Directory;
        // Such a name cannot be kept in the settings file, one value a line.
        if (folder.find_first_of("\r\n") != std::string::npos) {
            folderDialog.Directory = before;
            ShowMessage("The folder name contains a line break. Please choose another folder.");
        } else {
            edit->setText(FromLocal8Bit(folder));
        }
    }
    NormaliseSlashes(edit);
}

void MainWindow::PickCddbFolder() { PickFolder(cddbFolderEdit); }

// --- TOC Tools --------------------------------------------------------------

void MainWindow::PickTocToolsFile() { PickFile(tocFileDialog, tocToolsEdit); }
void MainWindow::TakeTocToolsFromRead() { tocToolsEdit->setText(readTocEdit->text()); }
void MainWindow::PickCueFile() { PickFile(tocFileDialog, cueFileEdit); }
void MainWindow::PickMp3Folder() { PickFolder(mp3FolderEdit); }

void MainWindow::StartTocToCue()
{
    const JobSettings s = Settings();
    LaunchChecked(CheckToc2CueJob(s, Tools()), [&] { return Toc2CueJobCommandLine(s); }, OutputFold::Plain,
                  "Quillmoor: Converting TOC to CUE...");
}

void MainWindow::StartTocToMp3()
{
    const JobSettings s = Settings();
    LaunchChecked(CheckToc2Mp3Job(s, Tools()), [&] { return Toc2Mp3JobCommandLine(s); }, OutputFold::Plain,
                  "Quillmoor: Converting TOC to MP3...");
}

} // namespace qm
