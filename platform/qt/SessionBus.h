#pragma once
// The desktop's progress and notifications over the D-Bus session bus: the
// launcher entry signal that taskbars and docks read, and the notification
// service. Connecting runs on a thread of its own and every message is sent
// without waiting for an answer, so a missing or hung bus never holds up the
// window; without a bus nothing is sent.
#include "platform/DesktopProgress.h"
#include "platform/WarmUpThread.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace qm {

class SessionBusDesktop : public IDesktopProgress {
public:
    // address: a D-Bus address; empty for none.
    explicit SessionBusDesktop(const QString& address);
    ~SessionBusDesktop() override;

    void ShowProgress(double fraction, bool visible) override;
    void Notify(const std::string& summary, const std::string& body, NoticeUrgency urgency) override;
    void SetUrgent(bool urgent) override;

    // The session bus named by the environment, or "" when there is none. A
    // bus is never started for us.
    static QString SessionAddress();

    static const char* const kApplicationId;

private:
    struct Shared;
    void Connected(bool ok);
    void SendProgress();
    struct Notice {
        QString summary, body;
        NoticeUrgency urgency;
    };
    void SendNotify(const Notice& notice);

    QString connectionName_;
    std::shared_ptr<Shared> shared_;
    QObject receiver_; // where the connecting thread's answer lands
    enum class State { None, Connecting, Connected } state_ = State::None;
    // What waits for the connection: the latest progress and the notices.
    double fraction_ = 0;
    bool visible_ = false, progressPending_ = false, urgent_ = false;
    std::vector<Notice> notices_;
};

// Qt's accessibility bridge opens Qt's shared session-bus connection on the
// user-interface thread when the first control is made, and waits for it;
// where the environment names no bus, that means running dbus-launch, which
// takes longer than the rest of the start together. Made right before the
// QApplication, with the program's arguments, this opens that connection on
// another thread while the application starts, so that the bridge finds it
// made. It does so only for the platforms that have the bridge, as Qt will
// choose the platform from the arguments and the environment, and only where
// the bridge uses the session bus: elsewhere no bus is opened, as before.
class SessionBusWarmUp : public WarmUpThread {
public:
    SessionBusWarmUp(int argc, char** argv);
};

} // namespace qm
