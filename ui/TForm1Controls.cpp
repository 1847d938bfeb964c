// The controls that start no job: pickers, toggles, the log viewer, the
// homepage picture, and the driver-option rules.
#include "commands/DriveLine.h"
#include "commands/DriverOptions.h"
#include "jobs/SessionLog.h"
#include "platform/qt/QtText.h"
#include "platform/Desktop.h"
#include "platform/Paths.h"
#include "ui/Application.h"
#include "ui/TCheckComboBox.h"
#include "ui/TEnhComboBox.h"
#include "ui/TForm1.h"
#include "ui/TUpDown.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace qm {
namespace {

// Calls handler from inside the program's error display.
template <class F>
auto Handler(F f)
{
    return [f] { Guarded(f); };
}

class MousePressFilter : public QObject {
public:
    MousePressFilter(QObject* parent, std::function<void()> onPress) : QObject(parent), onPress_(std::move(onPress))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            Guarded(onPress_);
        return false;
    }

private:
    std::function<void()> onPress_;
};

std::vector<bool> CheckStates(const TCheckComboBox* combo)
{
    std::vector<bool> states;
    for (int i = 0; i < combo->Count(); ++i)
        states.push_back(combo->Checked(i));
    return states;
}

} // namespace

void TForm1::BindEvents()
{
    connect(Button1, &QPushButton::clicked, this, Handler([this] { Button1Click(); }));
    connect(Button6, &QPushButton::clicked, this, Handler([this] { Button6Click(); }));
    connect(Button3, &QPushButton::clicked, this, Handler([this] { Button3Click(); }));
    connect(Button10, &QPushButton::clicked, this, Handler([this] { Button10Click(); }));
    connect(Button11, &QPushButton::clicked, this, Handler([this] { Button11Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, Handler([this] { BitBtn1Click(); }));
    // Also when the settings tick them: the number is reachable exactly while
    // it counts.
    connect(CheckBox13, &QCheckBox::toggled, this, Handler([this] { CheckBox13Click(); }));
    connect(CheckBox14, &QCheckBox::toggled, this, Handler([this] { CheckBox14Click(); }));
    connect(CheckBox5, &QCheckBox::clicked, this, Handler([this] { CheckBox5Click(); }));
    connect(Button9, &QPushButton::clicked, this, Handler([this] { Button9Click(); }));
    Image1->installEventFilter(new MousePressFilter(Image1, [this] { GoHomepage(); }));
    CheckComboBox1->OnChange = [this](TCheckComboBox*) { CheckComboBox1Change(); };
    CheckComboBox2->OnCheckClick = [this](TCheckComboBox*) { CheckComboBox2CheckClick(); };
    BindJobButtons();
}

void TForm1::PickFile(TSaveDialog& dialog, QLineEdit* edit)
{
    if (!dialog.Execute())
        return;
    edit->setText(FromLocal8Bit(dialog.FileName));
    NormaliseSlashes(edit);
}

void TForm1::Button1Click() { PickFile(SaveDialog1, ReadCueEdit); }
void TForm1::Button6Click() { PickFile(SaveDialog2, ReadBinEdit); }
void TForm1::Button3Click() { PickFile(SaveDialog1, WriteCueEdit); }
void TForm1::Button10Click() { PickFile(SaveDialog1, Edit3); }
void TForm1::Button11Click() { PickFile(SaveDialog2, Edit4); }

void TForm1::NormaliseSlashes(QLineEdit* edit)
{
    edit->setText(edit->text().replace(QLatin1Char('\\'), QLatin1Char('/')));
}

void TForm1::BitBtn1Click() { WriteCueEdit->setText(ReadCueEdit->text()); }

// The number keeps its value while it is off, and is saved as it is.
void TForm1::CheckBox13Click()
{
    Edit1->setEnabled(CheckBox13->isChecked());
    UpDown1->setEnabled(CheckBox13->isChecked());
}

void TForm1::CheckBox14Click()
{
    Edit2->setEnabled(CheckBox14->isChecked());
    UpDown2->setEnabled(CheckBox14->isChecked());
}
void TForm1::CheckBox5Click() { GroupBox3->setVisible(CheckBox5->isChecked()); }

void TForm1::Button9Click()
{
    const std::string log = DataFile(kLogFileName);
    if (FileExists(log))
        Desktop().Open(log);
    else
        ShowMessage("Log File does not exist");
}

void TForm1::GoHomepage() { Desktop().Open(kHomepage); }

// ---------------------------------------------------------------------------
// Drives and driver options

std::string TForm1::DriveLineAt(const QComboBox* combo, int index)
{
    const QByteArray bytes = combo->itemData(index).toByteArray();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::string TForm1::SelectedDriveLine(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? std::string() : DriveLineAt(combo, combo->currentIndex());
}

std::string TForm1::ReaderDriverOptions() const
{
    return DriverOptionValue(ReaderOptionValues, CheckStates(CheckComboBox1));
}

std::string TForm1::WriterDriverOptions() const
{
    return DriverOptionValue(WriterOptionValues, CheckStates(CheckComboBox2));
}

void TForm1::CheckComboBox1Change()
{
    std::vector<bool> states = CheckStates(CheckComboBox1);
    const std::vector<bool> before = states;
    ApplyReaderOptionRules(states);
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i] != before[i])
            CheckComboBox1->SetChecked(static_cast<int>(i), states[i]);
    }
}

void TForm1::CheckComboBox2CheckClick()
{
    if (CheckComboBox2->Checked(0))
        CheckBox9->setChecked(false);
}

} // namespace qm
