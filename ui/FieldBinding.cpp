#include "ui/FieldBinding.h"

#include "platform/qt/QtText.h"
#include "settings/SettingsFile.h" // SpinPosition
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"
#include "ui/SpinArrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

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

void BindOptions(std::vector<FieldBinding>& bindings, std::vector<bool> S::*member, CheckComboBox* list)
{
    for (const SettingsField& f : AllFields()) {
        if (f.checks != member)
            continue;
        const size_t item = f.item;
        bindings.push_back({&f, [=](S& s) { (s.*member)[item] = list->Checked(static_cast<int>(item)); },
                            [=](const S& s) {
                                list->SetChecked(static_cast<int>(item), (s.*member)[item]);
                                return true;
                            }});
    }
}

} // namespace qm
