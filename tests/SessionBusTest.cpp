// The taskbar progress and the notifications against a private session bus
// that the test starts: a listener records the launcher entry signals, a
// stand-in notification service records Notify.
#include "platform/qt/SessionBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>
#include <algorithm>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace qm {
namespace {

class Recorder : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Update {
        QString app;
        double progress;
        bool visible;
    };
    QList<Update> updates;
    QStringList notices;

public Q_SLOTS:
    void LauncherUpdate(const QString& app, const QVariantMap& properties)
    {
        updates.append({app, properties.value("progress").toDouble(), properties.value("progress-visible").toBool()});
    }
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        const QVariant urgency = hints.value("urgency");
        const QString urgencyText = urgency.metaType() == QMetaType::fromType<uchar>()
                                        ? QStringLiteral("urgency byte %1").arg(urgency.toInt())
                                        : QStringLiteral("urgency not a byte");
        notices << QStringList{app,     QString::number(replaces), icon, summary, body, actions.join(','),
                               hints.value("desktop-entry").toString(), QString::number(timeout), urgencyText}
                       .join('|');
        return 1;
    }
};

// A socket that takes connections and never reads: a bus that hangs.
class SilentSocket {
public:
    explicit SilentSocket(const QString& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un name{};
        name.sun_family = AF_UNIX;
        const QByteArray bytes = path.toLocal8Bit();
        if (fd_ < 0 || bytes.size() >= static_cast<qsizetype>(sizeof name.sun_path))
            return;
        std::copy(bytes.begin(), bytes.end(), name.sun_path);
        listening_ = bind(fd_, reinterpret_cast<sockaddr*>(&name), sizeof name) == 0 && listen(fd_, 4) == 0;
    }
    // What waits in the socket is refused.
    ~SilentSocket()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;
    bool Listening() const { return listening_; }

private:
    int fd_;
    bool listening_ = false;
};

class SessionBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty())
            GTEST_SKIP() << "dbus-daemon is missing (Debian's dbus-daemon package): the desktop side is not tried";
        // A bus of the test's own: no service folders, so that nothing the
        // host has installed (a notification daemon, the accessibility bus)
        // can be started on it and answer in the stand-in's place.
        ASSERT_TRUE(busDir.isValid());
        const QString config = busDir.filePath("bus.conf");
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig>\n"
                   "  <type>session</type>\n"
                   "  <listen>unix:dir=" + busDir.path().toUtf8() + "</listen>\n"
                   "  <auth>EXTERNAL</auth>\n"
                   "  <policy context=\"default\">\n"
                   "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                   "    <allow eavesdrop=\"true\"/>\n"
                   "    <allow own=\"*\"/>\n"
                   "  </policy>\n"
                   "</busconfig>\n");
        file.close();
        bus.start(daemon, {"--config-file=" + config, "--nofork", "--nopidfile", "--print-address=1"});
        ASSERT_TRUE(bus.waitForStarted());
        while (!bus.canReadLine())
            ASSERT_TRUE(bus.waitForReadyRead(20000));
        address = QString::fromUtf8(bus.readLine()).trimmed();
        listener = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, "test-listener"));
        ASSERT_TRUE(listener->isConnected());
        ASSERT_TRUE(listener->connect(QString(), QString(), "com.canonical.Unity.LauncherEntry", "Update", &recorder,
                                      SLOT(LauncherUpdate(QString, QVariantMap))));
    }
    void TearDown() override
    {
        if (listener)
            QDBusConnection::disconnectFromBus("test-listener");
        bus.kill();
        bus.waitForFinished();
    }
    void ServeNotifications()
    {
        ASSERT_TRUE(listener->registerObject("/org/freedesktop/Notifications", &recorder,
                                             QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(listener->registerService("org.freedesktop.Notifications"));
    }

    QTemporaryDir busDir;
    QProcess bus;
    QString address;
    std::unique_ptr<QDBusConnection> listener;
    Recorder recorder;
};

TEST_F(SessionBusTest, LauncherEntryFollowsTheJobAndIsClearedAtTheEnd)
{
    SessionBusDesktop desktop(address);
    desktop.ShowProgress(0.1, true); // sent once connected: only the latest waits
    desktop.ShowProgress(0.25, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.updates.size() == 1; }, 20000));
    desktop.ShowProgress(1.0, true);
    desktop.ShowProgress(0, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.updates.size() == 3; }, 20000));
    const auto& u = recorder.updates;
    EXPECT_EQ(u[0].app, "application://quillmoor.desktop");
    EXPECT_DOUBLE_EQ(u[0].progress, 0.25);
    EXPECT_TRUE(u[0].visible);
    EXPECT_DOUBLE_EQ(u[1].progress, 1.0);
    EXPECT_TRUE(u[1].visible);
    EXPECT_FALSE(u[2].visible);
}

TEST_F(SessionBusTest, ProgressLeftShowingIsClearedWhenTheProgramEnds)
{
    {
        SessionBusDesktop desktop(address);
        desktop.ShowProgress(0.5, true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.updates.size() == 1; }, 20000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.updates.size() == 2; }, 20000));
    EXPECT_FALSE(recorder.updates[1].visible);
}

TEST_F(SessionBusTest, NotifyReachesTheNotificationService)
{
    ServeNotifications();
    SessionBusDesktop desktop(address);
    desktop.Notify("Writing an audio CD", "Failed: Write data failed (cdrdao exit status 1)", NoticeUrgency::Critical);
    desktop.Notify("Writing an audio CD", "Done", NoticeUrgency::Normal);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.notices.size() == 2; }, 20000));
    // The urgency goes as the notification service's byte: 2 critical, 1 normal.
    EXPECT_EQ(recorder.notices[0], "Quillmoor|0|quillmoor|Writing an audio CD|Failed: Write data failed (cdrdao exit "
                                   "status 1)||quillmoor|-1|urgency byte 2");
    EXPECT_EQ(recorder.notices[1], "Quillmoor|0|quillmoor|Writing an audio CD|Done||quillmoor|-1|urgency byte 1");
}

TEST_F(SessionBusTest, NoticeWithoutAServiceIsDroppedAndTheConnectionGoesOn)
{
    SessionBusDesktop desktop(address); // a bus without a notification service
    desktop.Notify("Reading a cd into an image", "Done", NoticeUrgency::Normal);
    desktop.ShowProgress(0.5, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.updates.size() == 1; }, 20000));
    // A service that comes later gets the notices from then on, never the
    // one that found no service.
    ServeNotifications();
    desktop.Notify("Writing a cd from an image", "Done", NoticeUrgency::Normal);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.notices.isEmpty(); }, 20000));
    EXPECT_EQ(recorder.notices.size(), 1);
    EXPECT_TRUE(recorder.notices[0].contains("|Writing a cd from an image|")) << recorder.notices[0].toStdString();
}

// A desktop without a bus, or whose bus is gone, sends nothing anywhere, also
// not to the session bus that the environment names: that is the test's bus
// here, with a listener and a notification service. A desktop made after
// them on that bus is heard, so whatever they had sent would have come.
TEST_F(SessionBusTest, NoBusOrAGoneOneSaysNothingOnTheSessionBus)
{
    ServeNotifications();
    const QByteArray savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    {
        QTemporaryDir dir;
        SessionBusDesktop gone("unix:path=" + dir.filePath("no-bus-here"));
        gone.ShowProgress(0.5, true);
        gone.Notify("gone", "Done", NoticeUrgency::Normal);
        SessionBusDesktop none("");
        none.ShowProgress(0.75, true);
        none.Notify("none", "Done", NoticeUrgency::Normal);
        SessionBusDesktop heard(address);
        heard.ShowProgress(0.25, true);
        heard.Notify("heard", "Done", NoticeUrgency::Normal);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.notices.isEmpty() && !recorder.updates.isEmpty(); },
                                    20000));
    }
    if (savedAddress.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", savedAddress);
    // The heard desktop's clearing at its end is the last update.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.updates.size() >= 2; }, 20000));
    EXPECT_EQ(recorder.notices.size(), 1);
    EXPECT_TRUE(recorder.notices[0].contains("|heard|")) << recorder.notices[0].toStdString();
    ASSERT_EQ(recorder.updates.size(), 2);
    EXPECT_DOUBLE_EQ(recorder.updates[0].progress, 0.25);
    EXPECT_FALSE(recorder.updates[1].visible);
}

// A bus that takes the connection but never answers its greeting: the
// desktop's calls and its end return while the greeting waits (were any of
// them to wait for the bus, this test would hang until CTest's time-out).
// Once that bus goes, the attempt ends and a desktop on a working bus is
// served again.
TEST_F(SessionBusTest, ABusThatNeverAnswersHoldsNothingUp)
{
    QTemporaryDir dir;
    {
        SilentSocket silent(dir.filePath("silent-bus")); // the greeting waits in the socket
        ASSERT_TRUE(silent.Listening());
        SessionBusDesktop hung("unix:path=" + dir.filePath("silent-bus"));
        hung.ShowProgress(0.5, true);
        hung.Notify("hung", "Done", NoticeUrgency::Normal);
        hung.SetUrgent(true);
    }
    SessionBusDesktop served(address);
    served.ShowProgress(0.5, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.updates.size() == 1; }, 20000));
    EXPECT_DOUBLE_EQ(recorder.updates[0].progress, 0.5);
}

TEST(SessionBusAddress, FromTheEnvironmentNeverStartingABus)
{
    const QByteArray savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
    EXPECT_EQ(SessionBusDesktop::SessionAddress(), "unix:path=/run/user/1000/bus");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    EXPECT_EQ(SessionBusDesktop::SessionAddress(), "");
    QFile(runtime.filePath("bus")).open(QIODevice::WriteOnly);
    EXPECT_EQ(SessionBusDesktop::SessionAddress(), "unix:path=" + runtime.filePath("bus"));
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(SessionBusDesktop::SessionAddress(), "");
    auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("DBUS_SESSION_BUS_ADDRESS", savedAddress);
    restore("XDG_RUNTIME_DIR", savedRuntime);
}

} // namespace
} // namespace qm

#include "SessionBusTest.moc"
