#pragma once
// A pick-only drop-down list of drives whose opened list is wide enough
// for its widest item, however narrow the box. Each item keeps its drive
// as the scan found it.
#include "commands/DriveLine.h"

#include <QComboBox>

Q_DECLARE_METATYPE(qm::Drive)

namespace qm {

class DriveComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit DriveComboBox(QWidget* parent);
    void showPopup() override;
    // The width the opened list takes.
    int PopupWidth() const;

    // Adds a drive, shown by its line; the choice stays as it was.
    void AddDrive(const Drive& drive);
    Drive DriveAt(int index) const;
    // The chosen drive; empty when none is.
    Drive ChosenDrive() const;
    // Chooses the drive of this line, byte for byte; false when none is.
    bool Choose(const std::string& line);
};

} // namespace qm
