#pragma once
// The short dialog before an audio CD is written: which writer, what disc is
// in it, and the choices that hold for this write only (the Settings tab's
// choices are its defaults). It runs nothing itself: "Look at the disc"
// asks for `cdrdao disk-info` (the page asks once as the dialog opens),
// whose answer comes back through SetDisc. While it runs, Write waits: the
// write must not find the drive busy with the look.
#include "commands/DiscState.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace qm {

struct WriteCdChoices {
    std::string speed = "MAX"; // an item of the speed list
    bool simulate = false;
    int copies = 1;
    bool eject = false;
    bool verify = true;
    bool deleteComposed = true;
};

class WriteCdDialog : public QDialog {
    Q_OBJECT

public:
    WriteCdDialog(const std::string& writerName, const std::vector<std::string>& speeds,
                  const WriteCdChoices& defaults, QWidget* parent = nullptr);

    // The length of what is to be written, in CD frames: the dialog says
    // when the disc seen is too small for it.
    void SetNeeded(int64_t frames);
    void SetDisc(const DiscState& disc);
    void SetLooking(); // while disk-info runs
    // The look could not start: why not ("another job is running").
    void SetNotLooked(const std::string& why);
    bool Looking() const { return looking_; }
    WriteCdChoices Choices() const;

    std::function<void()> LookAtDisc;

    QLabel* writerLabel = nullptr;
    QLabel* discLabel = nullptr;
    QLabel* fitLabel = nullptr;
    QPushButton* lookButton = nullptr;
    QComboBox* speedBox = nullptr;
    QCheckBox* simulateBox = nullptr;
    QSpinBox* copiesBox = nullptr;
    QCheckBox* ejectBox = nullptr;
    QCheckBox* verifyBox = nullptr;
    QCheckBox* deleteComposedBox = nullptr;
    QPushButton* writeButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void ShowFit();

    void SetLookingState(bool looking);

    DiscState disc_;
    int64_t needed_ = -1;
    bool looking_ = false;
};

} // namespace qm
