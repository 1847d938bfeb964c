#include "platform/QtPlatform.h"
#include "platform/SessionBus.h"
#include "ui/Application.h"
#include "ui/TForm1.h"

int main(int argc, char** argv)
{
    qm::TApplication app(argc, argv);
    qm::InstallQtPlatform();
    qm::SessionBusDesktop desktop(qm::SessionBusDesktop::SessionAddress());
    qm::SetDesktopProgress(&desktop);
    qm::TForm1 Form1;
    qm::CloseOnTerminationSignals(&Form1);
    Form1.show();
    // Take the keyboard even where no window manager hands it over, so that
    // Enter, digits and Escape reach a running tool from the start.
    Form1.activateWindow();
    return app.exec();
}
