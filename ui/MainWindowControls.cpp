// The controls that start no job: pickers, toggles, the log viewer, the
// homepage picture, and the driver-option rules.
#include "commands/DriveLine.h"
#include "commands/DriverOptions.h"
#include "jobs/SessionLog.h"
#include "platform/qt/QtText.h"
#include "platform/Desktop.h"
#include "platform/Paths.h"
#include "ui/Application.h"
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"
#include "ui/MainWindow.h"
#include "ui/SpinArrows.h"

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
    // The closure holds its own copy of f, so the temporary lambdas passed in BindEvents need not
    // outlive the call. It takes no arguments, so Qt drops the bool that clicked and toggled
    // carry, and each handler reads its box itself.
    return [f] { Guarded(f); };
}

// Turns a mouse press on the watched widget into a call of onPress_. The parent owns the filter;
// installing it on a widget does not pass ownership.
class MousePressFilter : public QObject {
public:
    MousePressFilter(QObject* parent, std::function<void()> onPress) : QObject(parent), onPress_(std::move(onPress))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Any mouse button counts. The second press of a double click arrives as
        // MouseButtonDblClick, so a double click calls the handler once.
        if (event->type() == QEvent::MouseButtonPress)
            Guarded(onPress_);
        // False lets the event go on to the widget, even after the handler has run.
        return false;
    }

private:
    std::function<void()> onPress_;
};

// One entry per item, in list order: the position in the vector is the item's index in the combo.
std::vector<bool> CheckStates(const CheckComboBox* combo)
{
    std::vector<bool> states;
    for (int i = 0; i < combo->Count(); ++i)
        states.push_back(combo->Checked(i));
    return states;
}

} // namespace

void MainWindow::BindEvents()
{
    connect(readTocPickButton, &QPushButton::clicked, this, Handler([this] { PickReadToc(); }));
    connect(readBinPickButton, &QPushButton::clicked, this, Handler([this] { PickReadBin(); }));
    connect(writeTocPickButton, &QPushButton::clicked, this, Handler([this] { PickWriteToc(); }));
    connect(copyTocPickButton, &QPushButton::clicked, this, Handler([this] { PickCopyToc(); }));
    connect(copyBinPickButton, &QPushButton::clicked, this, Handler([this] { PickCopyBin(); }));
    connect(writeFromReadButton, &QPushButton::clicked, this, Handler([this] { TakeWriteTocFromRead(); }));
    // Also when the settings tick them: the number is reachable exactly while
    // it counts.
    connect(readSessionBox, &QCheckBox::toggled, this, Handler([this] { ReadSessionToggled(); }));
    connect(copySessionBox, &QCheckBox::toggled, this, Handler([this] { CopySessionToggled(); }));
    // clicked is not emitted by setChecked, so code that ticks this box must also bring the
    // group's visibility up to date.
    connect(keepImageBox, &QCheckBox::clicked, this, Handler([this] { KeepImageToggled(); }));
    connect(viewLogButton, &QPushButton::clicked, this, Handler([this] { ViewLog(); }));
    // As a child of the picture, the filter lives exactly as long as the widget it watches.
    homepageImage->installEventFilter(new MousePressFilter(homepageImage, [this] { GoHomepage(); }));
    readerOptionsBox->OnChange = [this](CheckComboBox*) { ReaderOptionsChanged(); };
    writerOptionsBox->OnCheckClick = [this](CheckComboBox*) { WriterOptionClicked(); };
    BindJobButtons();
}

// Cancelling the dialog leaves the edit as it was. The chosen name is in the local 8-bit encoding
// and is converted before it is shown.
void MainWindow::PickFile(TSaveDialog& dialog, QLineEdit* edit)
{
    if (!dialog.Execute())
        return;
    edit->setText(FromLocal8Bit(dialog.FileName));
    NormaliseSlashes(edit);
}

void MainWindow::PickReadToc() { PickFile(tocFileDialog, readTocEdit); }
void MainWindow::PickReadBin() { PickFile(imageFileDialog, readBinEdit); }
void MainWindow::PickWriteToc() { PickFile(tocFileDialog, writeTocEdit); }
void MainWindow::PickCopyToc() { PickFile(tocFileDialog, copyTocEdit); }
void MainWindow::PickCopyBin() { PickFile(imageFileDialog, copyBinEdit); }

void MainWindow::NormaliseSlashes(QLineEdit* edit)
{
    // A typed or picked a\b.toc becomes a/b.toc.
    edit->setText(edit->text().replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// A one-time copy: later edits on the read side do not follow, and an empty read name empties this
// one.
void MainWindow::TakeWriteTocFromRead() { writeTocEdit->setText(readTocEdit->text()); }

// The number keeps its value while it is off, and is saved as it is.
void MainWindow::ReadSessionToggled()
{
    readSessionEdit->setEnabled(readSessionBox->isChecked());
    readSessionArrows->setEnabled(readSessionBox->isChecked());
}

void MainWindow::CopySessionToggled()
{
    copySessionEdit->setEnabled(copySessionBox->isChecked());
    copySessionArrows->setEnabled(copySessionBox->isChecked());
}
void MainWindow::KeepImageToggled() { keptImageGroup->setVisible(keepImageBox->isChecked()); }

void MainWindow::ViewLog()
{
    const std::string log = DataFile(kLogFileName);
    if (FileExists(log))
        Desktop().Open(log);
    else
        ShowMessage("Log File does not exist");
}

void MainWindow::GoHomepage() { Desktop().Open(kHomepage); }

// ---------------------------------------------------------------------------
// Drives and driver options

std::string MainWindow::DriveLineAt(const QComboBox* combo, int index)
{
    // The drive line comes from the item's data, not its caption. An index without an item gives
    // an empty array and so an empty string.
    const QByteArray bytes = combo->itemData(index).toByteArray();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::string MainWindow::SelectedDriveLine(const QComboBox* combo)
{
    // currentIndex is -1 when nothing is selected, which gives an empty line.
    return combo->currentIndex() < 0 ? std::string() : DriveLineAt(combo, combo->currentIndex());
}

std::string MainWindow::ReaderDriverOptions() const
{
    return DriverOptionValue(ReaderOptionValues, CheckStates(readerOptionsBox));
}

std::string MainWindow::WriterDriverOptions() const
{
    return DriverOptionValue(WriterOptionValues, CheckStates(writerOptionsBox));
}

void MainWindow::ReaderOptionsChanged()
{
    std::vector<bool> states = CheckStates(readerOptionsBox);
    const std::vector<bool> before = states;
    // The rules change states in place and must keep its length, since the loop below indexes
    // before by the same positions.
    ApplyReaderOptionRules(states);
    for (size_t i = 0; i < states.size(); ++i) {
        // Only items the rules changed are written back: with {1,0,1} turned into {1,0,0}, just
        // item 2 is set.
        if (states[i] != before[i])
            readerOptionsBox->SetChecked(static_cast<int>(i), states[i]);
    }
}

void MainWindow::WriterOptionClicked()
{
    // Tests item 0 whichever item was clicked. Unchecking it does not tick the raw box again.
    if (writerOptionsBox->Checked(0))
        writerRawBox->setChecked(false);
}

} // namespace qm
