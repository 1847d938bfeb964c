// Quillmoor.ini and cddb.txt: restored at the end of the start-up scan and
// written when the window closes with "Sticky settings" checked.
#include "platform/Desktop.h"
#include "platform/Paths.h"
#include "settings/KeptFile.h"
#include "settings/ServerList.h"
#include "settings/SettingsFile.h"
#include "ui/TCheckComboBox.h"
#include "ui/TEnhComboBox.h"
#include "ui/TForm1.h"
#include "ui/TUpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>

namespace qm {
namespace {

std::string Bytes(const QString& s) { return s.toLocal8Bit().toStdString(); }
QString FromBytes(const std::string& s) { return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())); }

// The first item equal to value, letter case included; otherwise the list
// keeps its selection.
void SelectExactly(QComboBox* combo, const std::string& value)
{
    const QString wanted = FromBytes(value);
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
        if (!value.empty() && TForm1::DriveLineAt(combo, i) == value) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace

void TForm1::LoadServerList()
{
    const std::string path = DataFile(kServerListFileName);
    if (!FileExists(path))
        return;
    std::string bytes;
    const std::string reason = ReadKeptFile(path, bytes);
    if (!reason.empty()) {
        serverListUnread_ = true;
        ShowMessage("Cannot read the CDDB server list " + path + ": " + reason + ". It is left as it is.");
        return;
    }
    for (const std::string& entry : ParseServerList(bytes))
        AddServerEntry(entry);
}

void TForm1::RestoreSettings()
{
    const std::string path = DataFile(kSettingsFileName);
    std::string bytes;
    const std::string reason = ReadKeptFile(path, bytes);
    if (!reason.empty()) {
        settingsUnread_ = true;
        ShowMessage("Cannot read the settings file " + path + ": " + reason + ". It is left as it is.");
        return;
    }
    const SettingsValues v = ReadSettingsValues(IniReader(bytes));

    CheckBox1->setChecked(v.simulate);
    CheckBox7->setChecked(v.overburn);
    CheckBox2->setChecked(v.eject);
    CheckBox3->setChecked(v.leaveSessionOpen);
    CheckBox10->setChecked(v.keepLog);
    SelectExactly(ComboBox2, v.paranoiaMode);
    UpDown3->SetPosition(SpinPosition(v.cddbTimeout, UpDown3->Min(), UpDown3->Max(), 10));
    Edit6->setText(FromBytes(v.cddbDirectory));
    CheckBox17->setChecked(v.cddbEnabled);

    // What belongs to a drive is restored only for the drive it was saved
    // with, when this run's scan has found that drive again.
    if (SelectDrive(ComboBox3, v.readerDrive)) {
        CheckBox8->setChecked(v.readerRaw);
        for (size_t i = 0; i < v.readerOptions.size(); ++i)
            CheckComboBox1->SetChecked(static_cast<int>(i), v.readerOptions[i]);
    }
    if (SelectDrive(ComboBox4, v.writerDrive)) {
        CheckBox9->setChecked(v.writerRaw);
        UpDown4->SetPosition(SpinPosition(v.buffers, UpDown4->Min(), UpDown4->Max(), 64));
        SelectExactly(ComboBox1, v.speed);
        // Each set runs the CD-Text rule, after "RAW" has been restored.
        for (size_t i = 0; i < v.writerOptions.size(); ++i)
            CheckComboBox2->SetChecked(static_cast<int>(i), v.writerOptions[i]);
    }

    CheckBox18->setChecked(v.appendDirWithCdTitle);
    SelectExactly(ComboBox5, v.bitrate);
}

SettingsValues TForm1::CurrentSettingsValues() const
{
    SettingsValues v;
    v.simulate = CheckBox1->isChecked();
    v.overburn = CheckBox7->isChecked();
    v.eject = CheckBox2->isChecked();
    v.leaveSessionOpen = CheckBox3->isChecked();
    v.keepLog = CheckBox10->isChecked();
    v.cddbEnabled = CheckBox17->isChecked();
    v.paranoiaMode = Bytes(ComboBox2->currentText());
    v.cddbTimeout = Bytes(Edit5->text());
    v.cddbDirectory = Bytes(Edit6->text());
    v.readerDrive = SelectedDriveLine(ComboBox3);
    v.readerRaw = CheckBox8->isChecked();
    for (size_t i = 0; i < v.readerOptions.size(); ++i)
        v.readerOptions[i] = CheckComboBox1->Checked(static_cast<int>(i));
    v.writerDrive = SelectedDriveLine(ComboBox4);
    v.writerRaw = CheckBox9->isChecked();
    v.speed = Bytes(ComboBox1->currentText());
    v.buffers = Bytes(Edit8->text());
    for (size_t i = 0; i < v.writerOptions.size(); ++i)
        v.writerOptions[i] = CheckComboBox2->Checked(static_cast<int>(i));
    v.bitrate = Bytes(ComboBox5->currentText());
    v.appendDirWithCdTitle = CheckBox18->isChecked();
    return v;
}

bool TForm1::WriteWholeFile(const std::string& path, const std::string& bytes)
{
    const std::string reason = WriteKeptFile(path, bytes);
    if (!reason.empty())
        ShowMessage("Cannot write " + path + ": " + reason);
    return reason.empty();
}

std::string TForm1::LogStamp()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    return SessionLog::Stamp(Bytes(locale.toString(now.date(), QLocale::ShortFormat)),
                             Bytes(locale.toString(now.time(), QLocale::LongFormat)),
                             now.time().hour() == 0 && now.time().minute() == 0 && now.time().second() == 0);
}

} // namespace qm
