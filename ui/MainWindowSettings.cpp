// Quillmoor.ini and cddb.txt: restored at the end of the start-up scan and
// written when the window closes with "Sticky settings" checked.
#include "commands/DriverOptions.h"
#include "platform/qt/QtText.h"
#include "platform/Desktop.h"
#include "platform/Paths.h"
#include "settings/KeptFile.h"
#include "settings/ServerList.h"
#include "settings/SettingsFile.h"
#include "ui/AudioCdPage.h"
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"
#include "ui/MainWindow.h"
#include "ui/SpinArrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>

#include <algorithm>

namespace qm {
namespace {


// The first item equal to value, letter case included; otherwise the list
// keeps its selection.
void SelectExactly(QComboBox* combo, const std::string& value)
{
    const QString wanted = FromLocal8Bit(value);
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == wanted) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

// The first drive line equal to value, byte for byte; false when none is.
bool SelectDrive(QComboBox* combo, const std::string& value)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (!value.empty() && MainWindow::DriveLineAt(combo, i) == value) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace

// One message for every kept file that could not be read at start-up: a
// box opened inside another's loop would take no click.
void MainWindow::ShowUnreadFiles()
{
    if (unreadFiles_.empty())
        return;
    std::string text;
    for (const std::string& line : unreadFiles_)
        text += (text.empty() ? "" : "\n") + line;
    unreadFiles_.clear();
    ShowMessage(text);
}

void MainWindow::LoadServerList()
{
    const std::string path = DataFile(kServerListFileName);
    // An empty file is the user's own choice; only a first start gets ours.
    if (!PathPresent(path)) {
        for (const std::string& entry : DefaultServerEntries())
            AddServerEntry(entry);
        return;
    }
    std::string bytes;
    const std::string reason = ReadKeptFile(path, bytes);
    if (!reason.empty()) {
        serverListUnread_ = true;
        unreadFiles_.push_back("Cannot read the CDDB server list " + path + ": " + reason + ". It is left as it is.");
        return;
    }
    for (const std::string& entry : ParseServerList(bytes))
        AddServerEntry(entry);
}

// How one field of the settings shows in the window: read from its control,
// and restored into it. A restore returns false for a drive that this run's
// scan has not found.
struct MainWindow::Binding {
    bool JobSettings::*flag = nullptr;
    std::string JobSettings::*text = nullptr;
    std::vector<bool> JobSettings::*checks = nullptr;
    std::function<void(JobSettings&)> read;
    std::function<bool(const JobSettings&, size_t item)> restore;

    bool Binds(const SettingsField& f) const
    {
        return (f.flag && f.flag == flag) || (f.text && f.text == text) || (f.checks && f.checks == checks);
    }
};

std::vector<MainWindow::Binding> MainWindow::Bindings() const
{
    using S = JobSettings;
    std::vector<Binding> b;
    auto box = [&](bool S::*field, QCheckBox* control) {
        b.push_back({field, nullptr, nullptr, [=](S& s) { s.*field = control->isChecked(); },
                     [=](const S& s, size_t) {
                         control->setChecked(s.*field);
                         return true;
                     }});
    };
    auto edit = [&](std::string S::*field, QLineEdit* control) {
        b.push_back({nullptr, field, nullptr, [=](S& s) { s.*field = ToLocal8Bit(control->text()); },
                     [=](const S& s, size_t) {
                         control->setText(FromLocal8Bit(s.*field));
                         return true;
                     }});
    };
    // A spin edit restores through its arrows: a whole number within their
    // bounds, else fallback.
    auto spin = [&](std::string S::*field, SpinArrows* arrows, int fallback) {
        QLineEdit* control = arrows->Associate();
        b.push_back({nullptr, field, nullptr, [=](S& s) { s.*field = ToLocal8Bit(control->text()); },
                     [=](const S& s, size_t) {
                         arrows->SetPosition(SpinPosition(s.*field, arrows->Min(), arrows->Max(), fallback));
                         return true;
                     }});
    };
    auto combo = [&](std::string S::*field, QComboBox* control) {
        b.push_back({nullptr, field, nullptr, [=](S& s) { s.*field = ToLocal8Bit(control->currentText()); },
                     [=](const S& s, size_t) {
                         SelectExactly(control, s.*field);
                         return true;
                     }});
    };
    auto drive = [&](std::string S::*field, QComboBox* control) {
        b.push_back({nullptr, field, nullptr, [=](S& s) { s.*field = SelectedDriveLine(control); },
                     [=](const S& s, size_t) { return SelectDrive(control, s.*field); }});
    };
    auto options = [&](std::vector<bool> S::*field, CheckComboBox* control) {
        b.push_back({nullptr, nullptr, field,
                     [=](S& s) {
                         for (size_t i = 0; i < (s.*field).size(); ++i)
                             (s.*field)[i] = control->Checked(static_cast<int>(i));
                     },
                     [=](const S& s, size_t item) {
                         control->SetChecked(static_cast<int>(item), (s.*field)[item]);
                         return true;
                     }});
    };

    // Settings page
    drive(&S::readerLine, readerDriveBox);
    box(&S::readerRaw, readerRawBox);
    options(&S::readerChecks, readerOptionsBox);
    drive(&S::writerLine, writerDriveBox);
    box(&S::writerRaw, writerRawBox);
    options(&S::writerChecks, writerOptionsBox);
    box(&S::simulate, simulateBox);
    box(&S::overburn, overburnBox);
    box(&S::eject, ejectBox);
    box(&S::multiSession, leaveSessionOpenBox);
    box(&S::retrieveCddb, retrieveCddbBox);
    box(&S::keepLog, keepLogBox);
    combo(&S::paranoiaMode, paranoiaModeBox);
    spin(&S::buffers, buffersArrows, defaults::kBuffersNumber);
    combo(&S::speed, speedBox);
    // Read page
    edit(&S::readTocFile, readTocEdit);
    edit(&S::readBinFile, readBinEdit);
    box(&S::tocOnly, tocOnlyBox);
    box(&S::readFastToc, readFastTocBox);
    box(&S::readSelectSession, readSessionBox);
    edit(&S::readSession, readSessionEdit);
    box(&S::rawRead, rawReadBox);
    // Write page
    edit(&S::writeTocFile, writeTocEdit);
    // Copy page
    box(&S::keepImage, keepImageBox);
    edit(&S::copyBinFile, copyBinEdit);
    edit(&S::copyTocFile, copyTocEdit);
    box(&S::copySelectSession, copySessionBox);
    edit(&S::copySession, copySessionEdit);
    box(&S::copyFastToc, copyFastTocBox);
    box(&S::onTheFly, onTheFlyBox);
    // CDDB page (the server list is read apart)
    spin(&S::cddbTimeout, cddbTimeoutArrows, defaults::kCddbTimeoutNumber);
    edit(&S::cddbDirectory, cddbFolderEdit);
    // TOC Tools page
    edit(&S::tocToolsFile, tocToolsEdit);
    edit(&S::cueFile, cueFileEdit);
    edit(&S::mp3Folder, mp3FolderEdit);
    combo(&S::bitrate, bitrateBox);
    box(&S::appendCdTitle, appendCdTitleBox);
    // Audio CD page: its folder is kept whether or not the page was shown.
    AudioCdPage* audioCd = audioCdPage;
    b.push_back({nullptr, &S::audioCdFolder, nullptr, [=](S& s) { s.audioCdFolder = audioCd->Folder(); },
                 [=](const S& s, size_t) {
                     audioCd->SetFolder(s.audioCdFolder);
                     return true;
                 }});
    return b;
}

JobSettings MainWindow::Settings() const
{
    JobSettings s;
    for (const Binding& binding : Bindings())
        binding.read(s);
    s.readerOptions = DriverOptionValue(ReaderOptionValues, s.readerChecks);
    s.writerOptions = DriverOptionValue(WriterOptionValues, s.writerChecks);
    s.cddbServers = ServerEntries();
    return s;
}

JobSettings MainWindow::CurrentSettingsValues() const
{
    JobSettings s = Settings();
    const std::vector<SettingsField>& fields = SettingsFields();
    for (const std::string& section : unseenDriveSections_) {
        // A drive picked there in this run brings this run's values.
        const bool picked = std::any_of(fields.begin(), fields.end(), [&](const SettingsField& f) {
            return f.section == section && f.encoding == Encoding::Drive && !FieldValue(f, s).empty();
        });
        if (picked)
            continue;
        for (const SettingsField& f : fields)
            if (f.section == section)
                SetFieldValue(f, s, FieldValue(f, keptSettings_));
    }
    return s;
}

void MainWindow::RestoreSettings()
{
    const std::string path = DataFile(kSettingsFileName);
    std::string bytes;
    const std::string reason = ReadKeptFile(path, bytes);
    if (!reason.empty()) {
        settingsUnread_ = true;
        unreadFiles_.push_back("Cannot read the settings file " + path + ": " + reason + ". It is left as it is.");
        return;
    }
    const JobSettings kept = ReadSettingsFile(IniReader(bytes));
    keptSettings_ = kept;
    unseenDriveSections_.clear();
    std::string section;
    for (const SettingsField& field : SettingsFields()) {
        if (field.section == section)
            continue;
        section = field.section;
        if (!RestoreSection(kept, section))
            unseenDriveSections_.push_back(section);
    }
}

// What belongs to a drive is restored only for the drive it was saved
// with, when this run's scan has found that drive. A section saved without
// a drive has nothing to keep for the next run.
bool MainWindow::RestoreSection(const JobSettings& values, const std::string& section)
{
    const std::vector<Binding> bindings = Bindings();
    for (const SettingsField& field : SettingsFields()) {
        if (field.section != section)
            continue;
        for (const Binding& binding : bindings) {
            if (!binding.Binds(field))
                continue;
            if (!binding.restore(values, field.item) && field.encoding == Encoding::Drive)
                return FieldValue(field, values).empty();
            break;
        }
    }
    return true;
}

void MainWindow::KeepDriveChoices(const JobSettings& before)
{
    const std::vector<SettingsField>& fields = SettingsFields();
    const std::vector<Binding> bindings = Bindings();
    for (const SettingsField& drive : fields) {
        if (drive.encoding != Encoding::Drive)
            continue;
        const auto unseen = std::find(unseenDriveSections_.begin(), unseenDriveSections_.end(), drive.section);
        if (FieldValue(drive, before).empty()) {
            // Nothing picked in this run: a kept drive that is back is
            // chosen as the start-up would have chosen it.
            if (unseen != unseenDriveSections_.end() && RestoreSection(keptSettings_, drive.section))
                unseenDriveSections_.erase(unseen);
            continue;
        }
        const auto binding =
            std::find_if(bindings.begin(), bindings.end(), [&](const Binding& b) { return b.Binds(drive); });
        if (binding != bindings.end() && binding->restore(before, drive.item))
            continue;
        // Unplugged while chosen: its values are kept for the next run and
        // for its return, until another drive is picked there.
        for (const SettingsField& f : fields)
            if (f.section == drive.section)
                SetFieldValue(f, keptSettings_, FieldValue(f, before));
        if (unseen == unseenDriveSections_.end())
            unseenDriveSections_.push_back(drive.section);
    }
}

bool MainWindow::WriteWholeFile(const std::string& path, const std::string& bytes)
{
    const std::string reason = WriteKeptFile(path, bytes);
    if (!reason.empty())
        ShowMessage("Cannot write " + path + ": " + reason);
    return reason.empty();
}

std::string MainWindow::LogStamp()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    return SessionLog::Stamp(ToLocal8Bit(locale.toString(now.date(), QLocale::ShortFormat)),
                             ToLocal8Bit(locale.toString(now.time(), QLocale::LongFormat)),
                             now.time().hour() == 0 && now.time().minute() == 0 && now.time().second() == 0);
}

} // namespace qm
