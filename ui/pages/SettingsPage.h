#pragma once
// The Settings tab: the reader and the writer with their drivers and
// options, and what every write and read shares.
#include "ui/pages/Page.h"

#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace qm {

class CheckComboBox;
class DriveComboBox;
class SpinArrows;
struct Drive;

class SettingsPage : public Page {
    Q_OBJECT

public:
    explicit SettingsPage(QWidget* parent);
    static const std::vector<ControlRow>& LayoutRows();
    const std::vector<ControlRow>& Rows() const override { return LayoutRows(); }

    // A drive of the scan, offered as reader and as writer.
    void AddDrive(const Drive& drive);
    void ClearDrives();

    // The option value of the ticked driver options ("0x00000009").
    std::string ReaderDriverOptions() const;
    std::string WriterDriverOptions() const;
    // The option rules: ticking one may untick others.
    void ReaderOptionsChanged();
    // CD-Text takes the writer off its raw driver.
    void WriterOptionClicked();

    // The flag words beside the driver-option items, in item order.
    std::vector<uint32_t> ReaderOptionValues;
    std::vector<uint32_t> WriterOptionValues;

    QCheckBox* simulateBox = nullptr;
    QCheckBox* overburnBox = nullptr;
    QCheckBox* ejectBox = nullptr;
    QCheckBox* leaveSessionOpenBox = nullptr;
    QCheckBox* keepLogBox = nullptr;
    QCheckBox* stickySettingsBox = nullptr;
    QCheckBox* retrieveCddbBox = nullptr;
    QLabel* paranoiaModeLabel = nullptr;
    QComboBox* paranoiaModeBox = nullptr;
    QGroupBox* readerGroup = nullptr;
    QGroupBox* writerGroup = nullptr;
    DriveComboBox* readerDriveBox = nullptr;
    QCheckBox* readerRawBox = nullptr;
    CheckComboBox* readerOptionsBox = nullptr;
    DriveComboBox* writerDriveBox = nullptr;
    QCheckBox* writerRawBox = nullptr;
    QLabel* speedLabel = nullptr;
    QComboBox* speedBox = nullptr;
    CheckComboBox* writerOptionsBox = nullptr;
    QLabel* buffersLabel = nullptr;
    SpinArrows* buffersArrows = nullptr;
    QLineEdit* buffersEdit = nullptr;

protected:
    void Bind() override;
};

} // namespace qm
