#pragma once
// The Tools tab: the bus scan, the disc's facts, the log, and the writer's
// care (blank, unlock, eject).
#include "ui/pages/Page.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace qm {

class ToolsPage : public Page {
    Q_OBJECT

public:
    explicit ToolsPage(QWidget* parent);
    static const std::vector<ControlRow>& LayoutRows();
    const std::vector<ControlRow>& Rows() const override { return LayoutRows(); }

    // Opens the log file, or says that there is none.
    void ViewLog();
    bool FullBlank() const;

    QPushButton* scanButton = nullptr;
    QPushButton* mediumInfoButton = nullptr;
    QPushButton* viewLogButton = nullptr;
    QGroupBox* writerCareGroup = nullptr;
    QLabel* blankModeLabel = nullptr;
    QComboBox* blankModeBox = nullptr;
    QPushButton* blankButton = nullptr;
    QPushButton* unlockButton = nullptr;
    QPushButton* ejectButton = nullptr;

signals:
    void scanRequested();
    void mediumInfoRequested();
    void blankRequested();
    void unlockRequested();
    void ejectRequested();

protected:
    void Bind() override;
};

} // namespace qm
