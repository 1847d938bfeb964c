#include "ui/TForm1.h"

#include "commands/DriveLine.h"
#include "commands/DriverOptions.h"
#include "commands/NoDriveNotice.h"
#include "platform/Devices.h"
#include "platform/Desktop.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "settings/ServerList.h"
#include "ui/Application.h"
#include "ui/ConsolePane.h"
#include "ui/KeyPreview.h"
#include "ui/ProgressCorner.h"
#include "ui/ProgressWatch.h"
#include "ui/TCheckComboBox.h"
#include "ui/TEnhComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>

#include <algorithm>

namespace qm {
namespace {

const char kCarriageReturnLine[] = "\r";
const char kTaskCompleted[] = "Task completed";
const char kStartupBanner[] = "Quillmoor scanning for devices...";
const char kLogStopped[] = "Quillmoor: The log file could not be written, the job goes on without it: ";
// How long a tool may take to stop after SIGTERM when the window closes.
constexpr std::chrono::milliseconds kCloseGrace(1500);
// cdrdao's scan says little; a flood must not grow without bound.
constexpr size_t kScanOutputKept = 64 * 1024;

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    BuildWindow();
    ProgressBox = new ProgressCorner(this);
    ProgressBox->PlaceBeside(PageControl1);
    Progress = std::make_unique<ProgressWatch>(ProgressBox, [this] { return isActiveWindow(); });
    BindEvents();
    keyPreview_ = new KeyPreview(this);
    qApp->installEventFilter(keyPreview_);
    FormCreate();
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(keyPreview_);
    FormDestroy();
}

// ---------------------------------------------------------------------------
// Start-up and shut-down

void TForm1::FormCreate()
{
    ComboBox2->setCurrentIndex(0);
    ComboBox1->setCurrentIndex(0);
    ComboBox5->setCurrentIndex(9);
    GroupBox3->hide();

    CheckComboBox1->SetCaption(kReaderOptionsCaption);
    ReaderOptionValues.clear();
    for (const DriverOption& option : ReaderDriverOptionTable()) {
        CheckComboBox1->AddItem(QString::fromLatin1(option.caption), false);
        ReaderOptionValues.push_back(option.flag);
    }
    CheckComboBox2->SetCaption(kWriterOptionsCaption);
    WriterOptionValues.clear();
    for (const DriverOption& option : WriterDriverOptionTable()) {
        CheckComboBox2->AddItem(QString::fromLatin1(option.caption), false);
        WriterOptionValues.push_back(option.flag);
    }

    Redirector = std::make_unique<TRedirector>();

    if (FindTool("cdrdao").empty())
        ShowMessage(std::string("cdrdao") + kExeSuffix + " not found!");
    else
        StartStartupScan();
    LoadServerList();
}

// The bus scan runs like a job, but only fills the drive lists.
void TForm1::StartStartupScan()
{
    JobLaunch scan;
    scan.output = [this](TRedirector* s, const char* b, uint32_t n) { DeviceLineOutput(s, b, n); };
    scan.completed = [this](TRedirector* s) { StartupScanCompleted(s); };
    scan.banner = kStartupBanner;
    scan.openLog = false;
    scan.clearPane = false;
    scan.commandLine = "cdrdao scanbus";
    Guarded([&] { LaunchJob(scan); });
}

void TForm1::FormDestroy()
{
    if (CheckBox16->isChecked()) {
        const bool servers =
            serverListUnread_ || WriteWholeFile(DataFile(kServerListFileName), ServerListText(ServerEntries()));
        if (servers && !settingsUnread_)
            WriteWholeFile(DataFile(kSettingsFileName), SettingsFileText(CurrentSettingsValues()));
    }
    // A job still running is ended without a question, also when a file could
    // not be written; its handlers must not touch this window any more.
    if (Redirector && Redirector->Active())
        Redirector->Abandon(kCloseGrace);
    Redirector.reset();
    endedRunners_.clear();
    ReaderOptionValues.clear();
    WriterOptionValues.clear();
}

void TForm1::DeviceLineOutput(TRedirector*, const char* Buffer, uint32_t Size)
{
    scanOutput_.append(Buffer, std::min<size_t>(Size, kScanOutputKept - std::min(kScanOutputKept, scanOutput_.size())));
    for (const std::string& line : DriveLinesOf(Buffer, Size)) {
        const QString shown = ConsolePane::Display(line);
        const QByteArray bytes(line.data(), static_cast<qsizetype>(line.size()));
        for (QComboBox* combo : {ComboBox3, ComboBox4}) {
            // Adding must not choose a drive: only the user or the saved
            // settings do.
            const int selected = combo->currentIndex();
            combo->addItem(shown, bytes);
            combo->setCurrentIndex(selected);
        }
    }
}

void TForm1::StartupScanCompleted(TRedirector*)
{
    Memo1->AddLine(kCarriageReturnLine);
    Memo1->AddLine(kTaskCompleted);
    if (ComboBox3->count() == 0)
        Memo1->AddLine(NoDriveNotice(scanOutput_, DeniedDriveDevices()));
    scanOutput_.clear();
    PageControl1->setEnabled(true);
    if (!FileExists(DataFile(kSettingsFileName)))
        return;
    CheckBox16->setChecked(true);
    RestoreSettings();
}

// ---------------------------------------------------------------------------
// Jobs

void TForm1::LaunchJob(OutputFold fold, const std::string& banner, const std::string& commandLine)
{
    JobLaunch job;
    job.output = OutputHandler(fold);
    job.completed = [this](TRedirector* s) { JobCompleted(s); };
    job.banner = banner;
    job.commandLine = commandLine;
    LaunchJob(job);
    Progress->JobStarted(banner);
}

TOutputEvent TForm1::OutputHandler(OutputFold fold)
{
    switch (fold) {
    case OutputFold::Read: return [this](TRedirector* s, const char* b, uint32_t n) { ReadJobOutput(s, b, n); };
    case OutputFold::Write: return [this](TRedirector* s, const char* b, uint32_t n) { WriteJobOutput(s, b, n); };
    case OutputFold::Copy: return [this](TRedirector* s, const char* b, uint32_t n) { CopyJobOutput(s, b, n); };
    case OutputFold::Plain: break;
    }
    return [this](TRedirector* s, const char* b, uint32_t n) { PlainJobOutput(s, b, n); };
}

void TForm1::LaunchJob(const JobLaunch& job)
{
    if (job.openLog)
        LogInitialize();
    PageControl1->setEnabled(false);

    // The runner being replaced has ended; it is let go once its pump is gone.
    if (Redirector)
        endedRunners_.push_back(std::move(Redirector));
    endedRunners_.erase(std::remove_if(endedRunners_.begin(), endedRunners_.end(),
                                       [](const auto& r) { return r->PumpFinished(); }),
                        endedRunners_.end());
    Redirector = std::make_unique<TRedirector>();
    Redirector->SetInititalPriority(1);
    Redirector->SetDefaultErrorMode(true);
    Redirector->OnStdOut = job.output;
    Redirector->OnStdErr = job.output;
    Redirector->OnTerminate = job.completed;
    Redirector->KillOnDestroy = true;
    if (job.clearPane)
        Memo1->Clear();
    Memo1->AddLine(job.banner);
    Memo1->AddLine(kCarriageReturnLine);
    Redirector->SetCommandline(job.commandLine);
    try {
        Redirector->Execute();
    } catch (...) {
        // A tool that could not be started leaves the window usable.
        PageControl1->setEnabled(true);
        if (job.openLog && LogFile.IsOpen()) {
            try {
                LogFinalize();
            } catch (...) {
            }
        }
        throw;
    }
}

void TForm1::FormKeyDown(int Key)
{
    if (Key == 27 && Redirector->Active())
        Redirector->Terminate(0);
    if (Key == 13 && Redirector->Active())
        Redirector->SendText("\n");
}

void TForm1::FormKeyPress(char Key)
{
    if (Key >= '0' && Key <= '9' && Redirector->Active())
        Redirector->SendText(std::string(1, Key));
}

void TForm1::JobCompleted(TRedirector* Sender)
{
    Progress->JobEnded(Sender->ExitStatus());
    Memo1->AddLine(kCarriageReturnLine);
    Memo1->AddLine(kTaskCompleted);
    PageControl1->setEnabled(true);
    LogFinalize();
}

void TForm1::ShowOutput(const char* Buffer, uint32_t Size, OutputFold fold)
{
    Progress->Output(Buffer, Size);
    const bool log = CheckBox10->isChecked() && LogFile.IsOpen();
    qm::ShowOutput(Memo1->Lines(), Buffer, Size, fold, [&](const std::string& line) {
        if (log)
            LogFile.AddLine(line);
    });
    Memo1->Sync();
    try {
        LogFile.Flush();
    } catch (const Error& e) {
        // The log session is over; the job goes on, and the runner shows the
        // error once the job has completed.
        Memo1->AddLine(std::string(kLogStopped) + e.what() + ".");
        Memo1->Sync();
        throw;
    }
}

void TForm1::ReadJobOutput(TRedirector*, const char* Buffer, uint32_t Size)
{
    ShowOutput(Buffer, Size, OutputFold::Read);
}

void TForm1::WriteJobOutput(TRedirector*, const char* Buffer, uint32_t Size)
{
    ShowOutput(Buffer, Size, OutputFold::Write);
}

void TForm1::CopyJobOutput(TRedirector*, const char* Buffer, uint32_t Size)
{
    ShowOutput(Buffer, Size, OutputFold::Copy);
}

void TForm1::PlainJobOutput(TRedirector*, const char* Buffer, uint32_t Size)
{
    ShowOutput(Buffer, Size, OutputFold::Plain);
}

// ---------------------------------------------------------------------------
// The session log

void TForm1::LogInitialize()
{
    if (CheckBox10->isChecked())
        LogFile.Begin(DataFile("log.txt"), LogStamp());
}

void TForm1::LogFinalize()
{
    if (CheckBox10->isChecked())
        LogFile.End(LogStamp());
}

} // namespace qm
