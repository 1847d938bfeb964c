// The Audio CD page's Write CD: the plan composed on the worker thread,
// then a write of the image asked of the window, with the CD-Text flag.
#include "audio/Compose.h"
#include "platform/Desktop.h"
#include "platform/Error.h"
#include "platform/qt/QtText.h"
#include "ui/Application.h"
#include "ui/AudioCdPage.h"
#include "ui/AudioCdWorker.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace qm {
namespace {

// The CD-Text flag of the writer's driver options.
constexpr uint32_t kCdTextDriverFlag = 0x10;

std::string Names(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& n : names)
        text += (text.empty() ? "" : ", ") + n;
    return text;
}

} // namespace

void AudioCdPage::WriteCdClick()
{
    EnsureBuilt();
    if (composing_)
        return;
    if (rows_.empty()) {
        ShowMessage("Add music files first.");
        return;
    }
    if (probing_ > 0) {
        ShowMessage("The added files are still being read; try again in a moment.");
        return;
    }
    std::vector<std::string> undecodable, tooShort;
    for (const TrackCheck& c : Checks().tracks) {
        const std::string name = c.track < rows_.size() ? std::to_string(c.track + 1) + " (" +
                                                              rows_[c.track].plan.title + ")"
                                                        : std::string();
        if (c.kind == CheckKind::Undecodable)
            undecodable.push_back(name);
        if (c.kind == CheckKind::TooShort)
            tooShort.push_back(name);
    }
    if (!undecodable.empty()) {
        ShowMessage("These tracks cannot be decoded: " + Names(undecodable) + ". Remove them first.");
        return;
    }
    if (!tooShort.empty()) {
        ShowMessage("These tracks are shorter than 4 seconds, which cdrdao refuses: " + Names(tooShort) + ".");
        return;
    }
    const std::string folder = folder_.empty() ? DefaultFolder() : folder_;
    if (!QDir().mkpath(FromLocal8Bit(folder))) {
        ShowMessage("Cannot make the folder " + folder + ".");
        return;
    }

    composing_ = true;
    stopCompose_ = false;
    composePercent_ = -1;
    ComposeBar->setValue(0);
    Status->setText(QStringLiteral("Composing…"));
    ShowBusy();
    composer_->Post([this, plan = Plan(), folder](const std::atomic<bool>&) {
        bool completed = false, cdText = false;
        std::string toc, error;
        try {
            const ComposeResult r = Compose(
                plan, folder,
                [this](double fraction, size_t track) {
                    const int percent = static_cast<int>(fraction * 100);
                    if (composePercent_.exchange(percent) != percent)
                        Later([this, percent, track] { ComposeProgress(percent, track); });
                },
                &stopCompose_);
            completed = r.completed;
            toc = r.tocPath;
            cdText = r.cdText;
        } catch (const Error& e) {
            error = e.what();
        }
        Later([=] { ComposeEnded(completed, toc, cdText, error); });
    });
}

void AudioCdPage::StopClick() { stopCompose_ = true; }

void AudioCdPage::ComposeProgress(int percent, size_t track)
{
    if (!composing_)
        return;
    ComposeBar->setValue(percent);
    Status->setText(QString::asprintf("Composing track %zu of %zu…", track + 1, rows_.size()));
}

void AudioCdPage::ComposeEnded(bool completed, const std::string& tocPath, bool cdText, const std::string& error)
{
    composing_ = false;
    ShowBusy();
    if (!error.empty()) {
        Status->setText(QStringLiteral("Composing failed."));
        ShowMessage(error);
        return;
    }
    if (!completed) {
        Status->setText(QStringLiteral("Stopped; nothing was left behind."));
        return;
    }
    if (!WriteComposed)
        return;
    Status->setText(QStringLiteral("Composed ") + FromLocal8Bit(tocPath) + QStringLiteral("; writing."));
    // Planned as the Write tab's write, with its checks and settings; the
    // CD-Text flag for this write only, whatever the user ticked.
    PlanExtras extras;
    extras.writerFlags = cdText ? kCdTextDriverFlag : 0;
    WriteAnswer answer = WriteAnswer::Refused;
    Guarded([&] { answer = WriteComposed(tocPath, extras); });
    // Another page may have started a job meanwhile: one job at a time.
    if (answer == WriteAnswer::Busy) {
        Status->setText(QStringLiteral("Composed ") + FromLocal8Bit(tocPath) + QStringLiteral("."));
        ShowMessage("Composed " + tocPath + ". Another job is running: write it from the Write tab once it has ended.");
    }
}

} // namespace qm
