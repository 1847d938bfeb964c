// The buttons that start jobs (checks, command line, launch), and the CDDB
// and TOC Tools pages that feed them.
#include "commands/Commands.h"
#include "jobs/ImageTracks.h"
#include "platform/qt/QtText.h"
#include "platform/Desktop.h"
#include "platform/Paths.h"
#include "ui/Application.h"
#include "ui/AudioCdOpen.h"
#include "ui/TCheckComboBox.h"
#include "ui/TEnhComboBox.h"
#include "ui/ProgressWatch.h"
#include "ui/TForm1.h"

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

void TForm1::BindJobButtons()
{
    auto on = [this](QPushButton* button, void (TForm1::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    on(Button2, &TForm1::Button2Click);
    on(Button4, &TForm1::Button4Click);
    on(Button5, &TForm1::Button5Click);
    on(Button7, &TForm1::Button7Click);
    on(Button8, &TForm1::Button8Click);
    on(Button15, &TForm1::Button15Click);
    on(Button16, &TForm1::Button16Click);
    on(Button20, &TForm1::Button20Click);
    on(Button21, &TForm1::Button21Click);
    on(Button13, &TForm1::Button13Click);
    on(Button14, &TForm1::Button14Click);
    on(Button12, &TForm1::Button12Click);
    on(Button17, &TForm1::Button17Click);
    on(Button18, &TForm1::Button18Click);
    on(Button19, &TForm1::Button19Click);
    on(Button22, &TForm1::Button22Click);
    on(BlankButton, &TForm1::BlankButtonClick);
    on(UnlockButton, &TForm1::UnlockButtonClick);
    on(EjectButton, &TForm1::EjectButtonClick);
    // The user's click on an entry, also on the one already selected (or
    // Enter on it); never a change of selection made by the program, such
    // as Remove selecting the next entry.
    for (auto signal : {&QListWidget::itemClicked, &QListWidget::itemActivated})
        connect(ListBox1, signal, this, [this](QListWidgetItem*) { Guarded([this] { ListBox1Click(); }); });
}

ToolPresence TForm1::Tools() const
{
    ToolPresence tools;
    tools.cdrdao = !FindTool("cdrdao").empty();
    tools.toc2cue = !FindTool("toc2cue").empty();
    tools.toc2mp3 = !FindTool("toc2mp3").empty();
    tools.eject = !FindTool("eject").empty();
    return tools;
}

std::vector<std::string> TForm1::ServerEntries() const
{
    std::vector<std::string> entries;
    for (int i = 0; i < ListBox1->count(); ++i) {
        const QByteArray bytes = ListBox1->item(i)->data(Qt::UserRole).toByteArray();
        entries.emplace_back(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    return entries;
}

void TForm1::AddServerEntry(const std::string& entry)
{
    auto* item = new QListWidgetItem(FromLocal8Bit(entry));
    item->setData(Qt::UserRole, QByteArray(entry.data(), static_cast<qsizetype>(entry.size())));
    ListBox1->addItem(item);
}

bool TForm1::LaunchChecked(const std::string& refusal, const std::function<Command()>& commandLine,
                           OutputFold fold, const char* banner, bool writesDisc)
{
    if (Refused(refusal))
        return false;
    JobCommandLine = commandLine();
    LaunchJob(fold, banner, JobCommandLine, writesDisc);
    return true;
}

Command TForm1::CDDBstring() const { return qm::CDDBstring(Settings()); }

// --- Read, Write, Copy ----------------------------------------------------

void TForm1::Button2Click()
{
    // The BIN name is normalised first, even when a check then fails.
    NormaliseSlashes(ReadBinEdit);
    const JobSettings s = Settings();
    LaunchChecked(CheckReadJob(s, Tools()), [&] { return ReadJobCommandLine(s); }, OutputFold::Read,
                  "Quillmoor: Reading a cd into an image...");
}

void TForm1::Button4Click()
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

void TForm1::Button5Click()
{
    if (Refused(CheckCopyJob(Settings(), Tools())))
        return;
    // Only once the checks have passed, kept image or not.
    NormaliseSlashes(Edit4);
    const JobSettings s = Settings();
    JobCommandLine = CopyJobCommandLine(s);
    LaunchJob(OutputFold::Copy, "Quillmoor: Copying a cd...", JobCommandLine, true);
}

// --- Information jobs -------------------------------------------------------

void TForm1::Button7Click()
{
    LaunchChecked(CheckScanBusJob(Tools()), ScanBusJobCommandLine, OutputFold::Plain, "Quillmoor: Scanning bus...");
}

void TForm1::Button8Click()
{
    const JobSettings s = Settings();
    LaunchChecked(CheckMediumInfoJob(s, Tools()), [&] { return MediumInfoJobCommandLine(s); }, OutputFold::Plain,
                  "Quillmoor: Getting Medium Info...");
}

void TForm1::Button16Click()
{
    const JobSettings s = Settings();
    LaunchChecked(CheckShowTocJob(s), [&] { return ShowTocJobCommandLine(s); }, OutputFold::Plain,
                  "Quillmoor: Checking TOC structure...");
}

// --- The writer's care --------------------------------------------------

void TForm1::BlankButtonClick()
{
    const JobSettings s = Settings();
    const std::string refusal = CheckBlankJob(s, Tools());
    if (Refused(refusal))
        return;
    const BlankMode mode = BlankModeBox->currentIndex() == 1 ? BlankMode::Full : BlankMode::Minimal;
    if (Ask("Blank the disc in " + s.writerLine + "? Everything on it is erased.", {"Blank", "Cancel"}, 1) != 0)
        return;
    LaunchChecked(refusal, [&] { return BlankJobCommandLine(s, mode); }, OutputFold::Write,
                  "Quillmoor: Blanking a CD-RW...", true);
}

void TForm1::UnlockButtonClick()
{
    const JobSettings s = Settings();
    LaunchChecked(CheckUnlockJob(s, Tools()), [&] { return UnlockJobCommandLine(s); }, OutputFold::Plain,
                  "Quillmoor: Unlocking the writer...");
}

void TForm1::EjectButtonClick()
{
    const JobSettings s = Settings();
    LaunchChecked(CheckEjectJob(s, Tools()), [&] { return EjectJobCommandLine(s); }, OutputFold::Plain,
                  "Quillmoor: Ejecting the disc...");
}

// --- CDDB ---------------------------------------------------------------

void TForm1::Button15Click()
{
    const JobSettings s = Settings();
    LaunchChecked(CheckReadCddbJob(s), [&] { return ReadCddbJobCommandLine(s); }, OutputFold::Plain,
                  "Quillmoor: Getting CDDB Info...");
}

void TForm1::Button13Click()
{
    const std::string entry = ToLocal8Bit(Edit7->text());
    // cddb.txt holds one entry a line: a pasted line break would come back
    // as two servers in the next run.
    if (entry.find_first_of("\r\n") != std::string::npos) {
        ShowMessage("The server entry contains a line break. Please type it on one line.");
        return;
    }
    AddServerEntry(entry);
}

void TForm1::Button14Click()
{
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    if (selected.isEmpty())
        return;
    delete ListBox1->takeItem(ListBox1->row(selected.first()));
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(-1);
}

void TForm1::ListBox1Click()
{
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    if (!selected.isEmpty())
        Edit7->setText(selected.first()->text());
}

void TForm1::PickFolder(QLineEdit* edit)
{
    const std::string before = JvBrowseFolder1.Directory;
    if (JvBrowseFolder1.Execute()) {
        const std::string folder = JvBrowseFolder1.Directory;
        // Such a name cannot be kept in the settings file, one value a line.
        if (folder.find_first_of("\r\n") != std::string::npos) {
            JvBrowseFolder1.Directory = before;
            ShowMessage("The folder name contains a line break. Please choose another folder.");
        } else {
            edit->setText(FromLocal8Bit(folder));
        }
    }
    NormaliseSlashes(edit);
}

void TForm1::Button12Click() { PickFolder(Edit6); }

// --- TOC Tools --------------------------------------------------------------

void TForm1::Button17Click() { PickFile(SaveDialog1, TOCToolsEdit); }
void TForm1::Button18Click() { TOCToolsEdit->setText(ReadCueEdit->text()); }
void TForm1::Button19Click() { PickFile(SaveDialog1, Edit9); }
void TForm1::Button22Click() { PickFolder(Edit10); }

void TForm1::Button20Click()
{
    const JobSettings s = Settings();
    LaunchChecked(CheckToc2CueJob(s, Tools()), [&] { return Toc2CueJobCommandLine(s); }, OutputFold::Plain,
                  "Quillmoor: Converting TOC to CUE...");
}

void TForm1::Button21Click()
{
    const JobSettings s = Settings();
    LaunchChecked(CheckToc2Mp3Job(s, Tools()), [&] { return Toc2Mp3JobCommandLine(s); }, OutputFold::Plain,
                  "Quillmoor: Converting TOC to MP3...");
}

} // namespace qm
