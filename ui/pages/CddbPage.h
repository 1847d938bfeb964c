#pragma once
// The CDDB tab: the servers (cddb.txt), the time-out and the local folder.
#include "ui/pages/Page.h"
#include "ui/pages/Pickers.h"

#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qm {

class SpinArrows;

class CddbPage : public Page {
    Q_OBJECT

public:
    CddbPage(QWidget* parent, FileDialogs& dialogs);
    static const std::vector<ControlRow>& LayoutRows();
    const std::vector<ControlRow>& Rows() const override { return LayoutRows(); }

    // The server entries as bytes, and adding one.
    std::vector<std::string> ServerEntries() const;
    void AddServerEntry(const std::string& entry);

    void AddServer();
    void RemoveServer();
    // The user's click on an entry puts it into the edit.
    void ServerClicked();
    void PickFolder();

    QLineEdit* cddbServerEdit = nullptr;
    QPushButton* addServerButton = nullptr;
    QListWidget* cddbServerList = nullptr;
    QPushButton* removeServerButton = nullptr;
    QLabel* cddbTimeoutLabel = nullptr;
    SpinArrows* cddbTimeoutArrows = nullptr;
    QLineEdit* cddbTimeoutEdit = nullptr;
    QLabel* cddbFolderLabel = nullptr;
    QLineEdit* cddbFolderEdit = nullptr;
    QPushButton* cddbFolderButton = nullptr;

protected:
    void Bind() override;

private:
    FileDialogs& dialogs_;
};

} // namespace qm
