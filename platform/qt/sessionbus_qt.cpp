#include "platform/qt/SessionBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QThread>
#include <QVariantMap>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

namespace qm {
namespace {

const char kLauncherPath[] = "/com/canonical/unity/launcherentry/quillmoor";
const char kLauncherInterface[] = "com.canonical.Unity.LauncherEntry";
const char kNotifications[] = "org.freedesktop.Notifications";
const char kNotificationsPath[] = "/org/freedesktop/Notifications";

QString Utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

} // namespace

const char* const SessionBusDesktop::kApplicationId = "application://quillmoor.desktop";

struct SessionBusDesktop::Shared {
    std::mutex mutex;
    QObject* receiver = nullptr; // null once the desktop object is gone
};

SessionBusDesktop::SessionBusDesktop(const QString& address) : shared_(std::make_shared<Shared>())
{
    if (address.isEmpty())
        return;
    static std::atomic<int> instances{0};
    connectionName_ = QStringLiteral("quillmoor-desktop-%1").arg(++instances);
    shared_->receiver = &receiver_;
    state_ = State::Connecting;
    // The connection's handshake is a blocking call; a bus that accepts but
    // never answers would freeze the window if it ran here. The thread owns
    // only shared state, so it may outlive us.
    std::thread([shared = shared_, address, name = connectionName_, this] {
        const bool ok = QDBusConnection::connectToBus(address, name).isConnected();
        std::lock_guard<std::mutex> lock(shared->mutex);
        if (shared->receiver)
            QMetaObject::invokeMethod(shared->receiver, [this, ok] { Connected(ok); }, Qt::QueuedConnection);
    }).detach();
}

SessionBusDesktop::~SessionBusDesktop()
{
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->receiver = nullptr;
    }
    if (state_ == State::Connected) {
        if (visible_)
            ShowProgress(0, false);
        QDBusConnection::disconnectFromBus(connectionName_);
    }
}

QString SessionBusDesktop::SessionAddress()
{
    const QString named = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!named.isEmpty())
        return named;
    // Where systemd's user session keeps the bus when the variable is unset.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists())
        return QStringLiteral("unix:path=") + runtime + QStringLiteral("/bus");
    return QString();
}

void SessionBusDesktop::Connected(bool ok)
{
    if (!ok) {
        state_ = State::None;
        QDBusConnection::disconnectFromBus(connectionName_);
        progressPending_ = false;
        notices_.clear();
        return;
    }
    state_ = State::Connected;
    if (progressPending_)
        SendProgress();
    for (const Notice& notice : notices_)
        SendNotify(notice);
    notices_.clear();
}

void SessionBusDesktop::ShowProgress(double fraction, bool visible)
{
    if (state_ == State::None)
        return;
    fraction_ = fraction;
    visible_ = visible;
    progressPending_ = true;
    if (state_ == State::Connected)
        SendProgress();
}

void SessionBusDesktop::SetUrgent(bool urgent)
{
    if (state_ == State::None)
        return;
    urgent_ = urgent;
    progressPending_ = true;
    if (state_ == State::Connected)
        SendProgress();
}

void SessionBusDesktop::Notify(const std::string& summary, const std::string& body, NoticeUrgency urgency)
{
    const Notice notice{Utf8(summary), Utf8(body), urgency};
    if (state_ == State::Connecting)
        notices_.push_back(notice);
    else if (state_ == State::Connected)
        SendNotify(notice);
}

void SessionBusDesktop::SendProgress()
{
    progressPending_ = false;
    QDBusMessage update = QDBusMessage::createSignal(kLauncherPath, kLauncherInterface, QStringLiteral("Update"));
    QVariantMap properties;
    properties.insert(QStringLiteral("progress"), fraction_);
    properties.insert(QStringLiteral("progress-visible"), visible_);
    properties.insert(QStringLiteral("urgent"), urgent_);
    update << QString::fromLatin1(kApplicationId) << properties;
    QDBusConnection(connectionName_).send(update);
}

void SessionBusDesktop::SendNotify(const Notice& notice)
{
    QDBusMessage notify =
        QDBusMessage::createMethodCall(kNotifications, kNotificationsPath, kNotifications, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("quillmoor"));
    // The notification service takes the urgency as a byte: 1 normal, 2 critical.
    const uchar urgency = notice.urgency == NoticeUrgency::Critical ? 2 : 1;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(urgency));
    notify << QStringLiteral("Quillmoor") << 0u << QStringLiteral("quillmoor") << notice.summary << notice.body
           << QStringList() << hints << -1;
    // send() does not wait for the reply; the id it carries is of no use here.
    QDBusConnection(connectionName_).send(notify);
}

namespace {

// Whether a platform list as -platform or QT_QPA_PLATFORM give it ("xcb",
// "wayland;xcb", "xcb:option=value") names one with the bridge.
bool NamesBridgedPlatform(const QByteArray& list)
{
    for (const QByteArray& entry : list.split(';')) {
        const QByteArray name = entry.left(entry.indexOf(':')).trimmed();
        if (name == "xcb" || name.startsWith("wayland"))
            return true;
    }
    return false;
}

bool BridgedPlatformAhead(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return NamesBridgedPlatform(argv[i + 1]);
    const QByteArray named = qgetenv("QT_QPA_PLATFORM");
    // Without either, Qt takes its desktop platform.
    return named.isEmpty() || NamesBridgedPlatform(named);
}

} // namespace

SessionBusWarmUp::SessionBusWarmUp(int argc, char** argv)
{
    // With its own bus named, the bridge never opens the session bus.
    if (!BridgedPlatformAhead(argc, argv) || !qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        return;
    // Qt takes the first thread that uses it for its main thread: that must
    // be this one, not the one started here.
    QThread::currentThread();
    Start([] { QDBusConnection::sessionBus(); });
}

} // namespace qm
