// Quillmoor.ini and cddb.txt: restored at the end of the start-up scan and
// written when the window closes with "Sticky settings" checked.
#include "commands/DriverOptions.h"
#include "platform/qt/QtText.h"
#include "platform/Desktop.h"
#include "platform/Paths.h"
#include "settings/KeptFile.h"
#include "settings/ServerList.h"
#include "settings/SettingsFile.h"
#include "ui/pages/AudioCdPage.h"
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"
#include "ui/MainWindow.h"
#include "ui/pages/CddbPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/SpinArrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>

#include <algorithm>
#include <cstdlib>

namespace qm {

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
            cddbPage->AddServerEntry(entry);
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
        cddbPage->AddServerEntry(entry);
}

std::vector<FieldBinding> MainWindow::Bindings() const
{
    std::vector<FieldBinding> b;
    for (const Page* page : Pages())
        page->AddBindings(b);
    audioCdPage->AddBindings(b);
    return b;
}

void MainWindow::RestoreFields(const JobSettings& values)
{
    for (const FieldBinding& binding : Bindings())
        binding.restore(values);
}

JobSettings MainWindow::Settings() const
{
    JobSettings s;
    for (const FieldBinding& binding : Bindings())
        binding.read(s);
    s.readerOptions = DriverOptionValue(settingsPage->ReaderOptionValues, s.readerChecks);
    s.writerOptions = DriverOptionValue(settingsPage->WriterOptionValues, s.writerChecks);
    s.cddbServers = cddbPage->ServerEntries();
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
    const std::vector<FieldBinding> bindings = Bindings();
    for (const SettingsField& field : SettingsFields()) {
        if (field.section != section)
            continue;
        for (const FieldBinding& binding : bindings) {
            if (!binding.Binds(field))
                continue;
            if (!binding.restore(values) && field.encoding == Encoding::Drive)
                return FieldValue(field, values).empty();
            break;
        }
    }
    return true;
}

void MainWindow::KeepDriveChoices(const JobSettings& before)
{
    const std::vector<SettingsField>& fields = SettingsFields();
    const std::vector<FieldBinding> bindings = Bindings();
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
            std::find_if(bindings.begin(), bindings.end(), [&](const FieldBinding& b) { return b.Binds(drive); });
        if (binding != bindings.end() && binding->restore(before))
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
