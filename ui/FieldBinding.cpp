#include "ui/FieldBinding.h"

#include "platform/qt/QtText.h"
#include "settings/SettingsFile.h" // SpinPosition
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"
#include "ui/SpinArrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <cstdlib>

namespace qm {

using S = JobSettings;

FieldBinding BindFlag(bool S::*member, QCheckBox* box)
{
    return {FieldOf(member), [=](S& s) { s.*member = box->isChecked(); },
            [=](const S& s) {
                box->setChecked(s.*member);
                return true;
            }};
}

FieldBinding BindText(std::string S::*member, QLineEdit* edit)
{
    return {FieldOf(member), [=](S& s) { s.*member = ToLocal8Bit(edit->text()); },
            [=](const S& s) {
                edit->setText(FromLocal8Bit(s.*member));
                return true;
            }};
}

FieldBinding BindNumber(std::string S::*member, SpinArrows* arrows)
{
    QLineEdit* edit = arrows->Associate();
    const int fallback = std::atoi((S().*member).c_str());
    return {FieldOf(member), [=](S& s) { s.*member = ToLocal8Bit(edit->text()); },
            [=](const S& s) {
                arrows->SetPosition(SpinPosition(s.*member, arrows->Min(), arrows->Max(), fallback));
                return true;
            }};
}

FieldBinding BindChoice(std::string S::*member, QComboBox* combo)
{
    return {FieldOf(member), [=](S& s) { s.*member = ToLocal8Bit(combo->currentText()); },
            [=](const S& s) {
                const QString wanted = FromLocal8Bit(s.*member);
                for (int i = 0; i < combo->count(); ++i) {
                    if (combo->itemText(i) == wanted) {
                        combo->setCurrentIndex(i);
                        break;
                    }
                }
                return true;
            }};
}

FieldBinding BindDrive(Drive S::*member, DriveComboBox* combo)
{
    return {FieldOf(member), [=](S& s) { s.*member = combo->ChosenDrive(); },
            [=](const S& s) { return combo->Choose((s.*member).line); }};
}

bool BindControl(const SettingsField& f, QWidget* control, std::vector<FieldBinding>& bindings)
{
    if (f.flag) {
        auto* box = qobject_cast<QCheckBox*>(control);
        if (box)
            bindings.push_back(BindFlag(f.flag, box));
        return box;
    }
    if (f.drive) {
        auto* combo = dynamic_cast<DriveComboBox*>(control);
        if (combo)
            bindings.push_back(BindDrive(f.drive, combo));
        return combo;
    }
    if (f.checks) {
        auto* list = dynamic_cast<CheckComboBox*>(control);
        if (!list)
            return false;
        const size_t item = f.item;
        auto member = f.checks;
        bindings.push_back({&f, [=](S& s) { (s.*member)[item] = list->Checked(static_cast<int>(item)); },
                            [=](const S& s) {
                                list->SetChecked(static_cast<int>(item), (s.*member)[item]);
                                return true;
                            }});
        return true;
    }
    if (!f.text)
        return false;
    if (auto* arrows = dynamic_cast<SpinArrows*>(control)) {
        bindings.push_back(BindNumber(f.text, arrows));
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        bindings.push_back(BindChoice(f.text, combo));
        return true;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        bindings.push_back(BindText(f.text, edit));
        return true;
    }
    return false;
}

} // namespace qm
