// Drives plugged in or out while the program runs: the system's watch
// (platform/HotPlug.h) on the event loop, and the bus scan that refills the
// drive lists, kept out of any job's way.
#include "commands/NoDriveNotice.h"
#include "platform/Devices.h"
#include "ui/Application.h"
#include "ui/ConsolePane.h"
#include "ui/DriveComboBox.h"
#include "ui/MainWindow.h"

#include <QSocketNotifier>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace qm {
namespace {

// cdrdao's scan says little; a flood must not grow without bound.
constexpr size_t kRescanOutputKept = 64 * 1024;

// While the last job's end step is still on its way out (a message of it
// may be open), a new job must not replace it: look again a little later.
constexpr int kJobEndingRetryMs = 100;

// The scan's output goes to the lists at its end, all at once, so that the
// lists never show half a scan and one that fails leaves them as they were.
class DriveRescan : public JobObserver {
public:
    explicit DriveRescan(MainWindow& form) : form_(form) {}
    void Output(const char* bytes, uint32_t size) override
    {
        output_.append(bytes, std::min<size_t>(size, kRescanOutputKept - std::min(kRescanOutputKept, output_.size())));
    }
    void Completed(int exitStatus) override { form_.RescanCompleted(output_, exitStatus); }

private:
    MainWindow& form_;
    std::string output_;
};

} // namespace

void MainWindow::WatchDrives(std::unique_ptr<IDriveWatch> watch)
{
    driveNotifier_.reset();
    driveWatch_ = std::move(watch);
    if (!driveWatch_)
        return;
    driveWatch_->OnDrivesChanged = [this] { DrivesChanged(); };
    if (driveWatch_->Descriptor() < 0)
        return;
    driveNotifier_ = std::make_unique<QSocketNotifier>(driveWatch_->Descriptor(), QSocketNotifier::Read);
    connect(driveNotifier_.get(), &QSocketNotifier::activated, this,
            [this] { Guarded([this] { driveWatch_->DescriptorReady(); }); });
}

// A drive plugged in tells udev several times (the disk, then its
// properties); the events of one pass of the loop give one scan.
void MainWindow::DrivesChanged()
{
    if (std::exchange(rescanQueued_, true))
        return;
    QTimer::singleShot(0, this, [this] { Guarded([this] { RunQueuedRescan(); }); });
}

void MainWindow::RunQueuedRescan()
{
    rescanQueued_ = false;
    // A job runs (or the start-up scan): its end asks again.
    if (!pageTabs->isEnabled()) {
        rescanPending_ = true;
        return;
    }
    if (const Job* job = Jobs.Current(); job && !job->Finished()) {
        rescanQueued_ = true;
        QTimer::singleShot(kJobEndingRetryMs, this, [this] { Guarded([this] { RunQueuedRescan(); }); });
        return;
    }
    StartRescan();
}

// As the start-up scan shows it: the banner and "Task completed", below
// what the pane holds.
void MainWindow::StartRescan()
{
    if (!CheckScanBusJob(Tools()).empty())
        return;
    LaunchJob(DriveScanLaunch(std::make_shared<DriveRescan>(*this)));
}

void MainWindow::RescanCompleted(const std::string& output, int exitStatus)
{
    // Ended by Escape, or failed: what it said may be only part of the bus.
    if (exitStatus != 0)
        return;
    const JobSettings before = Settings();
    readerDriveBox->clear();
    writerDriveBox->clear();
    AddDriveLines(nullptr, output.data(), static_cast<uint32_t>(output.size()));
    KeepDriveChoices(before);
    TellDrivesFound(output);
    ChooseTheOnlyDrive();
}

} // namespace qm
