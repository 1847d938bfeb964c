#include "platform/qt/QtPlatform.h"

#include "platform/Process.h"

#include <QSocketNotifier>
#include <QTimer>

namespace qm {
namespace {

class QtPipeWatch : public IPipeWatch {
public:
    QtPipeWatch(int out, int err, int end, TPipesReady ready)
        : ready_(std::move(ready)), out_(new QSocketNotifier(out, QSocketNotifier::Read)),
          err_(new QSocketNotifier(err, QSocketNotifier::Read)), end_(new QSocketNotifier(end, QSocketNotifier::Read)),
          again_(new QTimer)
    {
        again_->setSingleShot(true);
        again_->setInterval(0);
        // A copy is called: the watch may be destroyed by what the call does.
        auto calling = [this](bool outReady, bool errReady, bool ended) {
            return [this, outReady, errReady, ended] {
                const TPipesReady call = ready_;
                call(outReady, errReady, ended);
            };
        };
        QObject::connect(out_, &QSocketNotifier::activated, out_, calling(true, false, false));
        QObject::connect(err_, &QSocketNotifier::activated, err_, calling(false, true, false));
        QObject::connect(end_, &QSocketNotifier::activated, end_, calling(false, false, true));
        QObject::connect(again_, &QTimer::timeout, again_, calling(false, false, false));
    }

    // The notifiers may be in the middle of their own signal: they stop at
    // once and go from the event loop.
    ~QtPipeWatch() override
    {
        Watch(false, false, false);
        again_->stop();
        for (QObject* o : {static_cast<QObject*>(out_), static_cast<QObject*>(err_), static_cast<QObject*>(end_),
                           static_cast<QObject*>(again_)}) {
            QObject::disconnect(o, nullptr, nullptr, nullptr);
            o->deleteLater();
        }
    }

    void Watch(bool out, bool err, bool end) override
    {
        out_->setEnabled(out);
        err_->setEnabled(err);
        end_->setEnabled(end);
    }
    void CallAgain() override { again_->start(); }

private:
    TPipesReady ready_;
    QSocketNotifier* out_;
    QSocketNotifier* err_;
    QSocketNotifier* end_;
    QTimer* again_;
};

} // namespace

std::unique_ptr<IPipeWatch> QtUiThread::WatchPipes(int out, int err, int end, TPipesReady ready)
{
    return std::make_unique<QtPipeWatch>(out, err, end, std::move(ready));
}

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
