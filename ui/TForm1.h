#pragma once
// The main window: eight tabs above the console pane. Every job starts
// through LaunchJob, shows its output through one of the output handlers and
// ends in JobCompleted; the start-up bus scan fills the drive lists.
#include "jobs/OutputFolding.h"
#include "runner/Redirector.h"

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QTabWidget;

namespace qm {

class ConsolePane;
class KeyPreview;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr); // runs FormCreate
    ~TForm1() override;                         // runs FormDestroy

    // Controls (the window's layout fills in the rest around these).
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // Read
    QWidget* TabSheet2 = nullptr; // Write
    QWidget* TabSheet3 = nullptr; // Copy
    QWidget* TabSheet4 = nullptr; // Settings
    QWidget* TabSheet7 = nullptr; // CDDB
    QWidget* TabSheet6 = nullptr; // Tools
    QWidget* TabSheet8 = nullptr; // TOC Tools
    QWidget* TabSheet5 = nullptr; // About
    ConsolePane* Memo1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr; // reader drive lines
    QComboBox* ComboBox4 = nullptr; // writer drive lines
    QCheckBox* CheckBox10 = nullptr; // "Keep log file"
    QCheckBox* CheckBox16 = nullptr; // "Sticky settings"

    // The runner of the current or last job; never empty after FormCreate.
    std::unique_ptr<TRedirector> Redirector;

    // What a launch site hands to the launch sequence.
    struct JobLaunch {
        TOutputEvent output;
        TNotifyEvent completed;
        std::string banner;
        bool openLog = true;
        bool clearPane = true;
        std::string commandLine;
    };
    void LaunchJob(const JobLaunch& job);
    // The usual job: folding handler, JobCompleted, log and cleared pane.
    void LaunchJob(OutputFold fold, const std::string& banner, const std::string& commandLine);

    void FormKeyDown(int Key);
    void FormKeyPress(char Key);
    void JobCompleted(TRedirector* Sender);

    void ReadJobOutput(TRedirector* Sender, const char* Buffer, uint32_t Size);
    void WriteJobOutput(TRedirector* Sender, const char* Buffer, uint32_t Size);
    void CopyJobOutput(TRedirector* Sender, const char* Buffer, uint32_t Size);
    void PlainJobOutput(TRedirector* Sender, const char* Buffer, uint32_t Size);

    void DeviceLineOutput(TRedirector* Sender, const char* Buffer, uint32_t Size);
    void StartupScanCompleted(TRedirector* Sender);

    void LogInitialize();
    void LogFinalize();

    // A drive line as it was received (the combo shows it decoded).
    static std::string DriveLineAt(const QComboBox* combo, int index);

private:
    void BuildWindow();
    void FormCreate();
    void FormDestroy();
    void ShowOutput(const char* Buffer, uint32_t Size, OutputFold fold);
    void WriteLogLine(const std::string& line);
    TOutputEvent OutputHandler(OutputFold fold);

    // Runners of ended jobs wait here until their pumps have finished.
    std::vector<std::unique_ptr<TRedirector>> endedRunners_;
    KeyPreview* keyPreview_ = nullptr;
    bool logSessionOpen_ = false;
};

} // namespace qm
