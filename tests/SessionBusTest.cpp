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
#include <gtest/gtest.h>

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
        notices << QStringList{app, QString::number(replaces), icon, summary, body, actions.join(','),
                               hints.value("desktop-entry").toString(), QString::number(timeout)}
                       .join('|');
        return 1;
    }
};

class SessionBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty())
            GTEST_SKIP() << "dbus-daemon is missing (Debian's dbus-daemon package): the desktop side is not tried";
        bus.start(daemon, {"--session", "--nofork", "--nopidfile", "--print-address=1"});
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
    desktop.Notify("Writing a cd from an image", "Failed (exit status 1)");
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.notices.size() == 1; }, 20000));
    EXPECT_EQ(recorder.notices[0],
              "Quillmoor|0|quillmoor|Writing a cd from an image|Failed (exit status 1)||quillmoor|-1");
}

TEST_F(SessionBusTest, NoNotificationServiceAndNoBusSayNothingAndWaitForNothing)
{
    {
        SessionBusDesktop desktop(address); // a bus without a notification service
        desktop.Notify("Reading a cd into an image", "Done");
        desktop.ShowProgress(0.5, true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.updates.size() == 1; }, 20000));
    }
    QTemporaryDir dir;
    SessionBusDesktop gone("unix:path=" + dir.filePath("no-bus-here"));
    gone.ShowProgress(0.5, true);
    gone.Notify("Reading a cd into an image", "Done");
    SessionBusDesktop none("");
    none.ShowProgress(0.5, true);
    none.Notify("Reading a cd into an image", "Done");
    EXPECT_TRUE(recorder.notices.isEmpty());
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
