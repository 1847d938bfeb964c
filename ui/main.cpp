#include "platform/FontWarmUp.h"
#include "platform/Process.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/SessionBus.h"
#include "ui/Application.h"
#include "ui/CommandLineOptions.h"
#include "ui/MainWindow.h"

int main(int argc, char** argv)
{
    // First of all, so that no signal can end us outright while we start.
    qm::CatchTerminationSignals();
    if (int exitCode = 0; qm::AnswerCommandLine(argc, argv, &exitCode))
        return exitCode;
    qm::MapLargeBlocks();
    qm::FontWarmUp fonts;
    qm::SessionBusWarmUp bus(argc, argv);
    qm::TApplication app(argc, argv);
    fonts.Wait();
    qm::InstallQtPlatform();
    qm::SessionBusDesktop desktop(qm::SessionBusDesktop::SessionAddress());
    qm::SetDesktopProgress(&desktop);
    qm::CloseOnTerminationSignals();
    qm::MainWindow mainWindow(nullptr, qm::MainWindow::Build::InSightFirst);
    // Asked to end while starting: the window's end still saves and stops.
    if (qm::TerminationRequested())
        return 0;
    // argv holds what Qt left of it: our own words.
    mainWindow.OpenFiles(qm::FileArguments(argc, argv));
    mainWindow.show();
    // Take the keyboard even where no window manager hands it over, so that
    // Enter, digits and Escape reach a running tool from the start.
    mainWindow.activateWindow();
    return app.exec();
}
