/*
 * Describes the tab as a static table of control rows, then ties the controls to the page's
 * pointers by name in Bind. Those pointers are null until Bind has run, so the drive and option
 * methods must come after it. Driver options travel from the option tables into the check combos,
 * with their flags kept in parallel vectors, and come back as one option string built from the
 * ticks. Two callbacks set in Bind keep conflicting choices apart while the user ticks.
 */
#include "ui/pages/SettingsPage.h"

#include "ui/pages/FieldShape.h"

#include "commands/DriverOptions.h"
#include "commands/JobSettings.h"
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"
#include "ui/SpinArrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace qm {
namespace {

using K = ControlKind;
using S = JobSettings;
using namespace shape;

// Element i of the result is the tick of item i, the same index the flag vectors use.
std::vector<bool> CheckStates(const CheckComboBox* combo)
{
    std::vector<bool> states;
    for (int i = 0; i < combo->Count(); ++i)
        states.push_back(combo->Checked(i));
    return states;
}

} // namespace

// Ranges, items and defaults from the field table.
const std::vector<ControlRow>& SettingsPage::LayoutRows()
{
    // Coordinates count from the parent named in the row: writerDriveBox at y 16 inside
    // writerGroup at y 48 lands at y 64 of the tab. Groups stand before the rows that name them as
    // parent. buffersArrows starts at x 481 because buffersEdit ends there (448 + 33), so moving
    // or widening one means moving the other.
    static const std::vector<ControlRow> rows = {
        {"simulateBox", K::Check, "settingsTab", {8, 128, 105, 17}, "Simulate"},
        {"overburnBox", K::Check, "settingsTab", {8, 144, 105, 17}, "Overburn"},
        {"ejectBox", K::Check, "settingsTab", {8, 160, 105, 17}, "Eject after writing"},
        {"leaveSessionOpenBox", K::Check, "settingsTab", {144, 128, 120, 17}, "Leave session open"},
        {"keepLogBox", K::Check, "settingsTab", {144, 144, 120, 17}, "Keep log file"},
        {"stickySettingsBox", K::Check, "settingsTab", {144, 160, 120, 17}, "Sticky settings"},
        {"retrieveCddbBox", K::Check, "settingsTab", {296, 128, 120, 17}, "Retrieve CDDB data"},
        {"paranoiaModeLabel", K::Label, "settingsTab", {296, 156, 72, 13}, "Paranoia Mode", 0, "paranoiaModeBox"},
        {"paranoiaModeBox", K::Combo, "settingsTab", {376, 152, 49, 21}, defaults::kParanoiaMode, 0, nullptr, Items(&S::paranoiaMode)},
        {"readerGroup", K::Group, "settingsTab", {8, 0, 521, 41}, "Reader"},
        {"writerGroup", K::Group, "settingsTab", {8, 48, 521, 73}, "Writer"},
        {"readerDriveBox", K::DriveCombo, "readerGroup", {8, 16, 145, 21}},
        {"readerRawBox", K::Check, "readerGroup", {168, 16, 50, 17}, "RAW"},
        {"readerOptionsBox", K::CheckCombo, "readerGroup", {232, 16, 153, 22}, "Additional Reader Options", 0, nullptr,
         {}, 0, 0, 0, 0, 12},
        {"writerDriveBox", K::DriveCombo, "writerGroup", {8, 16, 145, 21}},
        {"writerRawBox", K::Check, "writerGroup", {168, 16, 50, 17}, "RAW"},
        {"speedLabel", K::Label, "writerGroup", {248, 20, 31, 13}, "Speed", 0, "speedBox"},
        {"speedBox", K::Combo, "writerGroup", {288, 16, 57, 21}, defaults::kSpeed, 0, nullptr, Items(&S::speed)},
        {"writerOptionsBox", K::CheckCombo, "writerGroup", {8, 44, 145, 22}, "Additional Writer Options", 0, nullptr, {},
         0, 0, 0, 0, 8},
        {"buffersLabel", K::Label, "writerGroup", {408, 20, 33, 13}, "Buffers", 0, "buffersEdit"},
        {"buffersEdit", K::Edit, "writerGroup", {448, 16, 33, 21}, defaults::kBuffers, 0, nullptr, {}, Digits(&S::buffers)},
        {"buffersArrows", K::Arrows, "writerGroup", {481, 16, 15, 21}, "", 0, "buffersEdit", {}, 0, Low(&S::buffers), High(&S::buffers), defaults::kBuffersNumber},
    };
    return rows;
}

SettingsPage::SettingsPage(QWidget* parent) : Page(parent) {}

void SettingsPage::Bind()
{
    // Each string must match a name in LayoutRows, so renaming a row means changing it here too.
    Take(simulateBox, "simulateBox");
    Take(overburnBox, "overburnBox");
    Take(ejectBox, "ejectBox");
    Take(leaveSessionOpenBox, "leaveSessionOpenBox");
    Take(keepLogBox, "keepLogBox");
    Take(stickySettingsBox, "stickySettingsBox");
    Take(retrieveCddbBox, "retrieveCddbBox");
    Take(paranoiaModeLabel, "paranoiaModeLabel");
    Take(paranoiaModeBox, "paranoiaModeBox");
    Take(readerGroup, "readerGroup");
    Take(writerGroup, "writerGroup");
    Take(readerDriveBox, "readerDriveBox");
    Take(readerRawBox, "readerRawBox");
    Take(readerOptionsBox, "readerOptionsBox");
    Take(writerDriveBox, "writerDriveBox");
    Take(writerRawBox, "writerRawBox");
    Take(speedLabel, "speedLabel");
    Take(speedBox, "speedBox");
    Take(writerOptionsBox, "writerOptionsBox");
    Take(buffersLabel, "buffersLabel");
    Take(buffersArrows, "buffersArrows");
    Take(buffersEdit, "buffersEdit");

    readerOptionsBox->SetCaption(kReaderOptionsCaption);
    ReaderOptionValues.clear();
    // Item and flag are added in the same pass, so flag i belongs to item i. Adding an item
    // elsewhere without its flag would shift the pairing.
    for (const DriverOption& option : ReaderDriverOptionTable()) {
        readerOptionsBox->AddItem(QString::fromLatin1(option.caption), false);
        ReaderOptionValues.push_back(option.flag);
    }
    writerOptionsBox->SetCaption(kWriterOptionsCaption);
    WriterOptionValues.clear();
    for (const DriverOption& option : WriterDriverOptionTable()) {
        writerOptionsBox->AddItem(QString::fromLatin1(option.caption), false);
        WriterOptionValues.push_back(option.flag);
    }
    // Set after both lists are filled, so filling them cannot run the option rules on a half-built
    // list.
    readerOptionsBox->OnChange = [this](CheckComboBox*) { ReaderOptionsChanged(); };
    writerOptionsBox->OnCheckClick = [this](CheckComboBox*) { WriterOptionClicked(); };
}

void SettingsPage::AddDrive(const Drive& drive)
{
    // Both boxes get the drive in the same call, which keeps reader and writer offering the same
    // drives.
    readerDriveBox->AddDrive(drive);
    writerDriveBox->AddDrive(drive);
}

void SettingsPage::ClearDrives()
{
    readerDriveBox->clear();
    writerDriveBox->clear();
}

std::string SettingsPage::ReaderDriverOptions() const
{
    // Flags and ticks are matched by index and read from the combo at the time of the call, so
    // nothing has to be refreshed after a tick.
    return DriverOptionValue(ReaderOptionValues, CheckStates(readerOptionsBox));
}

std::string SettingsPage::WriterDriverOptions() const
{
    return DriverOptionValue(WriterOptionValues, CheckStates(writerOptionsBox));
}

void SettingsPage::ReaderOptionsChanged()
{
    std::vector<bool> states = CheckStates(readerOptionsBox);
    // ApplyReaderOptionRules edits the states in place; the copy shows afterwards which ones it
    // altered.
    const std::vector<bool> before = states;
    ApplyReaderOptionRules(states);
    for (size_t i = 0; i < states.size(); ++i) {
        // Writes back just the differences: if the rules turn {true, true, false} into {false,
        // true, false}, the one call made is SetChecked(0, false).
        if (states[i] != before[i])
            readerOptionsBox->SetChecked(static_cast<int>(i), states[i]);
    }
}

void SettingsPage::WriterOptionClicked()
{
    // The rule is bound to position 0, so the first entry of WriterDriverOptionTable decides which
    // option clears RAW; reordering that table moves the rule. It works one way: unticking the
    // item does not tick RAW again.
    if (writerOptionsBox->Checked(0))
        writerRawBox->setChecked(false);
}

} // namespace qm
