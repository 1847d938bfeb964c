#pragma once
// A row of the field table bound to the control that shows it: read from
// the control into the settings, and restored into it. Each page binds its
// own controls; a restore returns false for a drive this run's scan has not
// found.
#include "commands/SettingsFields.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace qm {

class CheckComboBox;
class DriveComboBox;
class SpinArrows;

struct FieldBinding {
    const SettingsField* field;
    std::function<void(JobSettings&)> read;
    std::function<bool(const JobSettings&)> restore;

    bool Binds(const SettingsField& f) const { return SameField(*field, f); }
};

FieldBinding BindFlag(bool JobSettings::*member, QCheckBox* box);
FieldBinding BindText(std::string JobSettings::*member, QLineEdit* edit);
// Restores through its arrows: a whole number within the field's range,
// else the window's default.
FieldBinding BindNumber(std::string JobSettings::*member, SpinArrows* arrows);
// Restores only an item equal to the value, letter case included;
// otherwise the list keeps its choice.
FieldBinding BindChoice(std::string JobSettings::*member, QComboBox* combo);
FieldBinding BindDrive(Drive JobSettings::*member, DriveComboBox* combo);
// A field bound to the control its row names, by the control's kind: a
// check box, an edit, arrows with their edit, a list, a drive list or one
// item of a driver-option list. False when the control is of no kind that
// can show the field.
bool BindControl(const SettingsField& field, QWidget* control, std::vector<FieldBinding>& bindings);

} // namespace qm
