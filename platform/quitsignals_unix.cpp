#include "platform/QtPlatform.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace qm {
namespace {

int signalFds[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    ssize_t ignored = ::write(signalFds[0], &byte, 1);
    (void)ignored;
}

} // namespace

void CloseOnTerminationSignals(QWidget* window)
{
    if (signalFds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalFds) != 0)
        return;
    // The handler only writes a byte; the window is closed from the event
    // loop, where closing may save the settings and end a running tool.
    auto* notifier = new QSocketNotifier(signalFds[1], QSocketNotifier::Read, window);
    QPointer<QWidget> target(window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [target] {
        char buffer[16];
        while (::read(signalFds[1], buffer, sizeof buffer) > 0) {
        }
        if (target)
            target->close();
    });
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnSignal;
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
}

} // namespace qm
