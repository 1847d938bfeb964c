#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace qm {
namespace {

int signalFds[2] = {-1, -1};
volatile std::sig_atomic_t terminationRequested = 0;
volatile std::sig_atomic_t signalSeen = 0; // the event loop has taken the request
volatile std::sig_atomic_t firstSignal = 0;
// How long the event loop has to take a quit request before the program
// ends without it: the user-interface thread may be stuck in a system call
// (a file on a hung mount), and a quit signal must end the program anyway.
constexpr unsigned kLoopAnswerSeconds = 5;

void OnSignal(int sig)
{
    const int saved = errno;
    if (!terminationRequested) {
        firstSignal = sig;
        ::alarm(kLoopAnswerSeconds);
    }
    terminationRequested = 1;
    const char byte = 1;
    ssize_t ignored = ::write(signalFds[0], &byte, 1);
    (void)ignored;
    errno = saved;
}

void OnAlarm(int)
{
    // The running tool goes with us through its parent-death signal.
    if (!signalSeen)
        ::_exit(128 + firstSignal);
}

} // namespace

void CatchTerminationSignals()
{
    if (signalFds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalFds) != 0)
        return;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnSignal;
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
    sa.sa_handler = OnAlarm;
    ::sigaction(SIGALRM, &sa, nullptr);
}

bool TerminationRequested() { return terminationRequested != 0; }

void CloseOnTerminationSignals()
{
    if (signalFds[1] < 0)
        return;
    // The handler only writes a byte; the windows are closed from the event
    // loop, where closing may save the settings and end a running tool. A
    // box that is up during start-up runs such a loop too.
    auto* notifier = new QSocketNotifier(signalFds[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        signalSeen = 1;
        char buffer[16];
        while (::read(signalFds[1], buffer, sizeof buffer) > 0) {
        }
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
        QApplication::closeAllWindows();
    });
}

} // namespace qm
