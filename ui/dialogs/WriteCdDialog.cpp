#include "ui/dialogs/WriteCdDialog.h"

#include "ui/ComboListAccessible.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace qm {
namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A length is rounded up, a disc's room down, as the disc's own line
// ("79:59 free") says it.
QString Minutes(int64_t frames, bool room = false)
{
    const int64_t seconds = (frames + (room ? 0 : 74)) / 75;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

WriteCdDialog::WriteCdDialog(const std::string& writerName, const std::vector<std::string>& speeds,
                             const WriteCdChoices& defaults, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("WriteCdDialog");
    setWindowTitle("Write Audio CD");
    auto* form = new QFormLayout;

    writerLabel = new QLabel(Q(writerName), this);
    writerLabel->setObjectName("WriteCdWriter");
    writerLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    writerLabel->setAccessibleName(QStringLiteral("Writer: ") + Q(writerName));
    form->addRow("Writer:", writerLabel);

    auto* discRow = new QHBoxLayout;
    discLabel = new QLabel("Not looked at yet", this);
    discLabel->setObjectName("WriteCdDisc");
    discRow->addWidget(discLabel, 1);
    lookButton = new QPushButton("&Look at the Disc", this);
    lookButton->setObjectName("WriteCdLook");
    connect(lookButton, &QPushButton::clicked, this, [this] {
        if (LookAtDisc)
            LookAtDisc();
    });
    discRow->addWidget(lookButton);
    form->addRow("Disc:", discRow);

    fitLabel = new QLabel(this);
    fitLabel->setObjectName("WriteCdFit");
    fitLabel->setWordWrap(true);
    fitLabel->hide();
    form->addRow(fitLabel);

    // Named "Speed" by its caption and its items where they are, as the
    // main window's lists.
    InstallComboListAccessibility();
    speedBox = new QComboBox(this);
    speedBox->setObjectName("WriteCdSpeed");
    for (const std::string& s : speeds)
        speedBox->addItem(Q(s));
    const int at = speedBox->findText(Q(defaults.speed));
    speedBox->setCurrentIndex(at >= 0 ? at : 0);
    form->addRow("&Speed:", speedBox);

    copiesBox = new QSpinBox(this);
    copiesBox->setObjectName("WriteCdCopies");
    copiesBox->setRange(1, 99);
    copiesBox->setValue(std::clamp(defaults.copies, 1, 99));
    copiesBox->setAccessibleDescription("Each further copy asks for a blank disc");
    form->addRow("&Copies:", copiesBox);

    auto box = [this, form](const char* caption, const char* name, bool on) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(name);
        b->setChecked(on);
        form->addRow(b);
        return b;
    };
    simulateBox = box("Si&mulate (the laser stays off)", "WriteCdSimulate", defaults.simulate);
    ejectBox = box("&Eject when done", "WriteCdEject", defaults.eject);
    verifyBox = box("&Verify after writing", "WriteCdVerify", defaults.verify);
    deleteComposedBox = box("&Delete the composed audio afterwards", "WriteCdDeleteComposed", defaults.deleteComposed);

    auto* buttons = new QDialogButtonBox(this);
    writeButton = buttons->addButton("&Write", QDialogButtonBox::AcceptRole);
    writeButton->setObjectName("WriteCdWrite");
    writeButton->setDefault(true);
    cancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    cancelButton->setObjectName("WriteCdCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void WriteCdDialog::SetNeeded(int64_t frames)
{
    needed_ = frames;
    ShowFit();
}

void WriteCdDialog::SetLookingState(bool looking)
{
    looking_ = looking;
    lookButton->setEnabled(!looking);
    writeButton->setEnabled(!looking);
    writeButton->setToolTip(looking ? QStringLiteral("Waits until the disc has been looked at") : QString());
    discLabel->setAccessibleName(QStringLiteral("Disc: ") + discLabel->text());
}

void WriteCdDialog::SetLooking()
{
    discLabel->setText("Looking at the disc…");
    SetLookingState(true);
}

void WriteCdDialog::SetNotLooked(const std::string& why)
{
    discLabel->setText(QStringLiteral("Not looked at: ") + Q(why));
    SetLookingState(false);
}

void WriteCdDialog::SetDisc(const DiscState& disc)
{
    disc_ = disc;
    discLabel->setText(Q(disc.Describe()));
    SetLookingState(false);
    ShowFit();
}

// Said here so that nobody finds out from a failed write; the window's own
// check before the work still decides.
void WriteCdDialog::ShowFit()
{
    QString text;
    if (disc_.kind == DiscState::Kind::NoDisc)
        text = "Insert a blank disc, then look at it again.";
    else if (disc_.kind == DiscState::Kind::NotBlank && disc_.FreeFrames() < 0)
        text = "This disc is not blank. Insert a blank disc, or blank this CD-RW on the Tools tab.";
    else if (needed_ >= 0 && disc_.FreeFrames() >= 0 && needed_ > disc_.FreeFrames())
        text = QStringLiteral("The compilation (%1) is %2 longer than this disc holds (%3).")
                   .arg(Minutes(needed_), Minutes(needed_ - disc_.FreeFrames()), Minutes(disc_.FreeFrames(), true));
    fitLabel->setText(text);
    fitLabel->setVisible(!text.isEmpty());
}

WriteCdChoices WriteCdDialog::Choices() const
{
    WriteCdChoices c;
    c.speed = speedBox->currentText().toStdString();
    c.simulate = simulateBox->isChecked();
    c.copies = copiesBox->value();
    c.eject = ejectBox->isChecked();
    c.verify = verifyBox->isChecked();
    c.deleteComposed = deleteComposedBox->isChecked();
    return c;
}

} // namespace qm
