#pragma once
// The Qt side of the platform layer: the event loop's watch on a tool and
// the message boxes. Install once, on the user-interface thread,
// after the QApplication exists.
#include "platform/Desktop.h"
#include "platform/UiThread.h"

#include <QObject>
#include <QString>

#include <string>

namespace qm {

class QtUiThread : public IUiThread {
public:
    std::unique_ptr<IPipeWatch> WatchPipes(int out, int err, int end, TPipesReady ready) override;
};

class QtDesktop : public IDesktop {
public:
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    bool RunSaveDialog(TSaveDialog& dialog) override;
    bool RunFolderDialog(TJvBrowseFolder& dialog) override;
    void Open(const std::string& fileOrAddress) override;
    int Ask(const std::string& text, const std::vector<std::string>& buttons, int safeAnswer) override;
    std::unique_ptr<OpenQuestion> AskOpen(const std::string& text, const std::vector<std::string>& buttons,
                                          int safeAnswer, std::function<void(int)> answered) override;
    bool RunOpenDialog(TOpenDialog& dialog) override;
};

// The bytes of a path that Qt's file dialog gave back. Qt reads a name that
// is not UTF-8 with a stand-in for each such byte; the folder's own entry
// that reads the same brings the bytes back.
std::string PathOnDisk(const QString& path);

// Sets both as the program's, and ignores SIGPIPE.
void InstallQtPlatform();

// SIGTERM, SIGINT and SIGHUP end the program as the window's close box does,
// so that a program asked to end by the system still ends its tool and keeps
// its settings. CatchTerminationSignals comes first in main, before anything
// that may take time or show a box: from then on these signals only leave a
// note. CloseOnTerminationSignals, once the QApplication exists, closes the
// box that is up and the shown windows when one arrives.
void CatchTerminationSignals();
void CloseOnTerminationSignals();
// A termination signal has arrived: messages no longer wait for a user.
bool TerminationRequested();

} // namespace qm
