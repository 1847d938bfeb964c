// The Audio CD page's Write CD: everything that can be checked without
// decoding is checked first, then the Write CD dialog's choices are taken,
// the plan is composed on the worker thread, and a write of the image is
// asked of the window with the CD-Text flag.
#include "audio/Compose.h"
#include "commands/Commands.h"
#include "commands/SettingsFields.h"
#include "platform/Desktop.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/qt/QtText.h"
#include "ui/Application.h"
#include "ui/pages/AudioCdPage.h"
#include "ui/pages/AudioCdWorker.h"
#include "ui/dialogs/WriteCdDialog.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <filesystem>
#include <memory>

namespace qm {
namespace {

std::string Names(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& n : names)
        text += (text.empty() ? "" : ", ") + n;
    return text;
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += (text.empty() ? "" : "\n") + l;
    return text;
}

} // namespace

void AudioCdPage::StartWriteCd()
{
    EnsureBuilt();
    if (composing_ || writing_ || writeDialog_)
        return;
    TakeTypedCatalog();
    if (rows_.empty()) {
        ShowMessage("Add music files first.");
        return;
    }
    if (probing_ > 0) {
        ShowMessage("The added files are still being read; try again in a moment.");
        return;
    }
    const JobSettings settings = CurrentSettings ? CurrentSettings() : JobSettings();
    auto overburnAgreed = std::make_shared<bool>(false);
    if (!CheckedBeforeWrite(settings, *overburnAgreed))
        return;
    const int64_t checkedAgainst = discFrames_;

    std::vector<std::string> speeds;
    if (const SettingsField* speed = FieldOf(&JobSettings::speed))
        for (const auto& item : speed->items)
            speeds.emplace_back(item);
    WriteCdChoices defaults;
    defaults.speed = settings.speed;
    defaults.simulate = settings.simulate;
    defaults.eject = settings.eject;
    auto* dialog = new WriteCdDialog(DriveName(settings.writer), speeds, defaults, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->SetNeeded(Checks().totalFrames);
    writeDialog_ = dialog;
    connect(dialog, &QDialog::rejected, this, [this] {
        writeDialog_ = nullptr;
        statusLabel->setText(QStringLiteral("Not written."));
    });
    connect(dialog, &QDialog::accepted, this, [this, dialog, settings, checkedAgainst, overburnAgreed] {
        writeDialog_ = nullptr;
        Guarded([&] {
            // The look at the disc found another room than the checks were
            // made against: they are made again, before any work. Overburn,
            // once agreed to, is not asked again: the dialog has shown by
            // how much the compilation exceeds this disc.
            if (discFrames_ != checkedAgainst && !CheckedBeforeWrite(settings, *overburnAgreed))
                return;
            const WriteCdChoices c = dialog->Choices();
            PlanExtras choices;
            choices.speed = c.speed;
            choices.simulate = c.simulate;
            choices.eject = c.eject;
            choices.verify = c.verify;
            choices.copies = c.copies;
            StartCompose(settings, !c.deleteComposed, choices);
        });
    });
    dialog->LookAtDisc = [this] { LookAtTheDisc(); };
    statusLabel->setText(QString());
    dialog->open();
    LookAtTheDisc();
}

void AudioCdPage::LookAtTheDisc()
{
    if (!writeDialog_)
        return;
    const std::string problem = LookAtDisc ? LookAtDisc() : std::string("nobody to ask");
    if (problem.empty())
        writeDialog_->SetLooking();
    else
        writeDialog_->SetNotLooked(problem);
}

void AudioCdPage::DiscSeen(const DiscState& disc)
{
    SetDiscCapacity(disc.FreeFrames());
    if (writeDialog_)
        writeDialog_->SetDisc(disc);
}

bool AudioCdPage::CheckedBeforeWrite(const JobSettings& settings, bool& overburnAgreed)
{
    auto refuse = [this](const std::string& why) {
        statusLabel->setText(QStringLiteral("Not written: ") + FromLocal8Bit(why));
        ShowMessage(why);
        return false;
    };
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
    if (!undecodable.empty())
        return refuse("These tracks cannot be decoded: " + Names(undecodable) + ". Remove them first.");
    if (!tooShort.empty())
        return refuse("These tracks are shorter than 4 seconds, which cdrdao refuses: " + Names(tooShort) + ".");

    // The writer before the music: nothing is composed for a write that
    // cannot start.
    const std::string writerProblem = VerifySettings(kVerifyWriter, settings, CurrentTools());
    if (!writerProblem.empty())
        return refuse(writerProblem);

    std::vector<ProbeResult> probes;
    for (const Row& r : rows_)
        probes.push_back(r.probe);
    const WriteCheck check = CheckBeforeWrite(Plan(), probes, discFrames_ > 0 ? discFrames_ : 0, settings.overburn);
    if (check.verdict == WriteVerdict::Refuse)
        return refuse(Lines(check.refusals));
    if (check.verdict == WriteVerdict::AskOverburn && !overburnAgreed) {
        if (Ask(check.question, {"Write anyway", "Cancel"}, 1) != 0) {
            statusLabel->setText(QStringLiteral("Not written: too long for the disc."));
            return false;
        }
        overburnAgreed = true;
    }
    return true;
}

void AudioCdPage::StartCompose(const JobSettings& settings, bool keepComposed, const PlanExtras& choices)
{
    (void)settings;
    // A folder of the user's keeps what is composed there; the default is a
    // new folder of its own in the cache.
    std::string folder = folder_;
    const bool ownFolder = folder.empty();
    if (ownFolder) {
        try {
            folder = NewComposeFolder();
        } catch (const Error& e) {
            statusLabel->setText(QStringLiteral("Not written: no folder for the composed audio."));
            ShowMessage(e.what());
            return;
        }
    } else if (!QDir().mkpath(FromLocal8Bit(folder))) {
        statusLabel->setText(QStringLiteral("Not written: cannot make the folder."));
        ShowMessage("Cannot make the folder " + folder + ".");
        return;
    }
    keepComposed_ = keepComposed;
    choices_ = choices;
    composing_ = true;
    stopCompose_ = false;
    composePercent_ = -1;
    composeBar->setValue(0);
    statusLabel->setText(QStringLiteral("Composing…"));
    ShowBusy();
    composer_->Post([this, plan = Plan(), folder, ownFolder](const std::atomic<bool>&) {
        ComposeResult result;
        std::string error;
        try {
            result = Compose(
                plan, folder,
                [this](double fraction, size_t track) {
                    const int percent = static_cast<int>(fraction * 100);
                    if (composePercent_.exchange(percent) != percent)
                        Later([this, percent, track] { ComposeProgress(percent, track); });
                },
                &stopCompose_);
        } catch (const Error& e) {
            error = e.what();
        }
        // The cache folder made for this write goes with what was composed
        // in it (removed only if empty), also when the window is closing.
        if (ownFolder && (!result.completed || !error.empty())) {
            std::error_code ec;
            std::filesystem::remove(folder, ec);
        }
        Later([=] { ComposeEnded(result, error); });
    });
}

void AudioCdPage::StopPressed()
{
    if (StopRequested)
        StopRequested();
    else
        StopCompose();
}

void AudioCdPage::StopCompose()
{
    if (composing_)
        stopCompose_ = true;
}

void AudioCdPage::ComposeProgress(int percent, size_t track)
{
    if (!composing_)
        return;
    composeBar->setValue(percent);
    statusLabel->setText(QString::asprintf("Composing track %zu of %zu…", track + 1, rows_.size()));
}

void AudioCdPage::ComposeEnded(const ComposeResult& result, const std::string& error)
{
    composing_ = false;
    ShowBusy();
    if (!error.empty()) {
        statusLabel->setText(QStringLiteral("Composing failed."));
        ShowMessage(error);
        return;
    }
    if (!result.completed) {
        statusLabel->setText(QStringLiteral("Stopped; nothing was left behind."));
        return;
    }
    composed_ = result;
    const QString toc = FromLocal8Bit(result.tocPath);
    if (!WriteComposed) {
        statusLabel->setText(QStringLiteral("Composed ") + toc + QStringLiteral("."));
        return;
    }
    // Planned as the Write tab's write, with its checks (the plan adds the
    // CD-Text flag for the composed TOC's text) and the dialog's choices
    // for this write only.
    const PlanExtras extras = choices_;
    statusLabel->setText(QStringLiteral("Writing ") + toc + QStringLiteral("…"));
    writing_ = true;
    ShowBusy();
    WriteAnswer answer = WriteAnswer::Refused;
    Guarded([&] { answer = WriteComposed(result.tocPath, extras); });
    if (answer == WriteAnswer::Started)
        return;
    writing_ = false;
    ShowBusy();
    // Another page may have started a job meanwhile: one job at a time. The
    // image stays for the Write tab.
    if (answer == WriteAnswer::Busy) {
        composed_ = {};
        statusLabel->setText(QStringLiteral("Composed ") + toc + QStringLiteral("; not written yet."));
        ShowMessage("Composed " + result.tocPath +
                    ". Another job is running: write it from the Write tab once it has ended.");
        return;
    }
    statusLabel->setText(QStringLiteral("Not written: the write was refused."));
    ClearComposed();
}

void AudioCdPage::WriteEnded(const AfterWrite::Outcome& outcome)
{
    if (!writing_)
        return;
    writing_ = false;
    ShowBusy();
    statusLabel->setText(FromLocal8Bit(AfterWrite::Summary(outcome)));
    ClearComposed();
}

// After the last copy and its verify, unless the user keeps the audio.
void AudioCdPage::ClearComposed()
{
    if (!keepComposed_ && !composed_.wavPath.empty()) {
        const std::string failed = RemoveComposed(composed_);
        if (!failed.empty())
            ShowMessage("The composed audio could not be removed: " + failed);
    }
    composed_ = {};
}

} // namespace qm
