#pragma once
// A pick-only drop-down list whose opened list is wide enough for its
// widest item, however narrow the box.
#include <QComboBox>

namespace qm {

class DriveComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit DriveComboBox(QWidget* parent);
    void showPopup() override;
    // The width the opened list takes.
    int PopupWidth() const;
};

} // namespace qm
