#include "platform/QtPlatform.h"

#include "platform/Process.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QSocketNotifier>
#include <QTimer>
#include <exception>

namespace qm {
namespace {

class QtPipeWatch : public IPipeWatch {
public:
    QtPipeWatch(int out, int err, TPipesReady ready)
        : ready_(std::move(ready)), out_(new QSocketNotifier(out, QSocketNotifier::Read)),
          err_(new QSocketNotifier(err, QSocketNotifier::Read)), again_(new QTimer)
    {
        again_->setSingleShot(true);
        again_->setInterval(0);
        // A copy is called: the watch may be destroyed by what the call does.
        auto calling = [this](bool outReady, bool errReady) {
            return [this, outReady, errReady] {
                const TPipesReady call = ready_;
                call(outReady, errReady);
            };
        };
        QObject::connect(out_, &QSocketNotifier::activated, out_, calling(true, false));
        QObject::connect(err_, &QSocketNotifier::activated, err_, calling(false, true));
        QObject::connect(again_, &QTimer::timeout, again_, calling(false, false));
    }

    // The notifiers may be in the middle of their own signal: they stop at
    // once and go from the event loop.
    ~QtPipeWatch() override
    {
        out_->setEnabled(false);
        err_->setEnabled(false);
        again_->stop();
        for (QObject* o : {static_cast<QObject*>(out_), static_cast<QObject*>(err_), static_cast<QObject*>(again_)}) {
            QObject::disconnect(o, nullptr, nullptr, nullptr);
            o->deleteLater();
        }
    }

    void Watch(bool out, bool err) override
    {
        out_->setEnabled(out);
        err_->setEnabled(err);
    }
    void CallAgain() override { again_->start(); }

private:
    TPipesReady ready_;
    QSocketNotifier* out_;
    QSocketNotifier* err_;
    QTimer* again_;
};

} // namespace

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

std::unique_ptr<IPipeWatch> QtUiThread::WatchPipes(int out, int err, TPipesReady ready)
{
    return std::make_unique<QtPipeWatch>(out, err, std::move(ready));
}

void QtUiThread::RunPending() { QCoreApplication::sendPostedEvents(&target_, QEvent::MetaCall); }

void InstallQtPlatform()
{
    static QtUiThread uiThread;
    static QtDesktop desktop;
    IgnoreSigpipe();
    IgnoreFileSizeSignal();
    SetUiThread(&uiThread);
    SetDesktop(&desktop);
}

} // namespace qm
