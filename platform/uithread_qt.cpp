#include "platform/QtPlatform.h"

#include "platform/Process.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <exception>

namespace qm {

QtUiThread::QtUiThread() = default;

void QtUiThread::RunAndWait(const std::function<void()>& step)
{
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        &target_,
        [&] {
            try {
                step();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
}

void QtUiThread::RunPending() { QCoreApplication::sendPostedEvents(&target_, QEvent::MetaCall); }

void InstallQtPlatform()
{
    static QtUiThread uiThread;
    static QtDesktop desktop;
    IgnoreSigpipe();
    SetUiThread(&uiThread);
    SetDesktop(&desktop);
}

} // namespace qm
