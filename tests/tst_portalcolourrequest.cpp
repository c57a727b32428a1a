// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

// The colour picking of the desktop portal, as Tintora asks for it on Wayland, against a portal of our own on a
// private session bus: the real desktop portal needs a Wayland desktop, which the test machines lack.

#include "PortalColourRequest.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");

} // namespace

// One outstanding request of the portal, closed by the client.
class FakeRequest : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

public:
    using QObject::QObject;
    bool closed = false;

public Q_SLOTS:
    void Close() { closed = true; }
};

// The portal's colour picking as the desktop offers it: a request object per call, answered by its signal.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

public:
    enum class Answer { Colour, UserCancelled, Error, Never };

    explicit FakePortal(QDBusConnection bus) : m_bus(bus) {}

    Answer answer = Answer::Colour;
    QList<double> colour;
    FakeRequest *request = nullptr;

public Q_SLOTS:
    QDBusObjectPath PickColor(const QString &, const QVariantMap &options, const QDBusMessage &message)
    {
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                 .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        delete request;
        request = new FakeRequest(this);
        m_bus.registerObject(path, request, QDBusConnection::ExportAllSlots);
        if (answer == Answer::Error) {
            message.setDelayedReply(true);
            m_bus.send(message.createErrorReply(QDBusError::AccessDenied, QStringLiteral("nicht erlaubt")));
            return {};
        }
        if (answer != Answer::Never)
            QMetaObject::invokeMethod(
                this, [this, path] { respond(path); }, Qt::QueuedConnection);
        return QDBusObjectPath(path);
    }

private:
    void respond(const QString &path)
    {
        QVariantMap results;
        if (answer == Answer::Colour) {
            QDBusArgument rgb;
            rgb.beginStructure();
            rgb << colour.value(0) << colour.value(1) << colour.value(2);
            rgb.endStructure();
            results.insert(QStringLiteral("color"), QVariant::fromValue(rgb));
        }
        QDBusMessage response = QDBusMessage::createSignal(path, kRequestInterface, QStringLiteral("Response"));
        response << uint(answer == Answer::Colour ? 0 : 1) << results;
        m_bus.send(response);
    }

    QDBusConnection m_bus;
};

Q_DECLARE_METATYPE(FakePortal::Answer)

class TestPortalColourRequest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void endsWithWhatThePortalAnswers_data();
    void endsWithWhatThePortalAnswers();
    void givesUpAPortalThatNeverAnswers();
    void closingEndsTheRequestOnce();
    void seesWhetherThePortalIsThere();
    void aRefusalOrAMissingPortalNamesWhatToInstall();

private:
    std::optional<std::optional<QColor>> pick(int timeout);

    QProcess m_busDaemon;
    std::unique_ptr<FakePortal> m_portal;
};

// A session bus of our own, before anything in the program reaches for one.
void TestPortalColourRequest::initTestCase()
{
    m_busDaemon.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!m_busDaemon.waitForStarted(5000))
        QSKIP("dbus-daemon is not installed");
    QVERIFY(m_busDaemon.waitForReadyRead(5000));
    const QByteArray address = m_busDaemon.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QDBusConnection portalBus = QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("portal"));
    QVERIFY(portalBus.isConnected());
    m_portal = std::make_unique<FakePortal>(portalBus);
    QVERIFY(portalBus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), m_portal.get(),
                                     QDBusConnection::ExportAllSlots));
    QVERIFY(portalBus.registerService(kService));
}

void TestPortalColourRequest::cleanupTestCase()
{
    m_portal.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    m_busDaemon.terminate();
    m_busDaemon.waitForFinished(5000);
}

// How one request ended, or nothing when it did not end exactly once within twice its time. Every way it can
// end has come in once it ended and the portal's reply to the call is in (the call's watcher is gone): the
// portal's answer follows that reply, and the request's own timer stops when it ends.
std::optional<std::optional<QColor>> TestPortalColourRequest::pick(int timeout)
{
    PortalColourRequest request(timeout, nullptr);
    std::optional<std::optional<QColor>> outcome;
    int ends = 0;
    connect(&request, &PortalColourRequest::done, &request, [&](std::optional<QColor> colour) {
        outcome = colour;
        ++ends;
    });
    request.Send();
    const bool settled = QTest::qWaitFor(
        [&] { return outcome.has_value() && request.findChildren<QDBusPendingCallWatcher *>().isEmpty(); },
        2 * timeout);
    if (!settled || ends != 1)
        return std::nullopt;
    return outcome;
}

void TestPortalColourRequest::endsWithWhatThePortalAnswers_data()
{
    QTest::addColumn<FakePortal::Answer>("answer");
    QTest::addColumn<QList<double>>("colour");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QList<int>>("rgb");

    QTest::newRow("a colour") << FakePortal::Answer::Colour << QList<double>{1.0, 0.5, 0.0} << true
                              << QList<int>{255, 128, 0};
    QTest::newRow("black") << FakePortal::Answer::Colour << QList<double>{0.0, 0.0, 0.0} << true << QList<int>{0, 0, 0};
    QTest::newRow("beyond white") << FakePortal::Answer::Colour << QList<double>{1.5, 0.0, 0.0} << false
                                  << QList<int>{};
    QTest::newRow("the user cancelled") << FakePortal::Answer::UserCancelled << QList<double>{} << false
                                        << QList<int>{};
    QTest::newRow("the portal refused") << FakePortal::Answer::Error << QList<double>{} << false << QList<int>{};
}

void TestPortalColourRequest::endsWithWhatThePortalAnswers()
{
    QFETCH(FakePortal::Answer, answer);
    QFETCH(QList<double>, colour);
    QFETCH(bool, picked);
    QFETCH(QList<int>, rgb);
    m_portal->answer = answer;
    m_portal->colour = colour;

    const auto outcome = pick(5000);

    QVERIFY2(outcome.has_value(), "the request did not end exactly once");
    QCOMPARE(outcome->has_value(), picked);
    if (picked)
        QCOMPARE((QList<int>{(*outcome)->red(), (*outcome)->green(), (*outcome)->blue()}), rgb);
}

void TestPortalColourRequest::givesUpAPortalThatNeverAnswers()
{
    m_portal->answer = FakePortal::Answer::Never;
    const auto outcome = pick(300);
    QVERIFY2(outcome.has_value(), "the request did not end exactly once");
    QVERIFY(!outcome->has_value());
    QTRY_VERIFY(m_portal->request && m_portal->request->closed);
}

void TestPortalColourRequest::closingEndsTheRequestOnce()
{
    m_portal->answer = FakePortal::Answer::Never;
    PortalColourRequest request(60000, nullptr);
    int ends = 0;
    connect(&request, &PortalColourRequest::done, &request, [&ends](std::optional<QColor> colour) {
        QVERIFY(!colour);
        ++ends;
    });
    request.Send();
    QTRY_VERIFY(m_portal->request);
    request.Close();
    request.Close();
    QCOMPARE(ends, 1);
    QTRY_VERIFY(m_portal->request->closed);
}

void TestPortalColourRequest::seesWhetherThePortalIsThere()
{
    QVERIFY(PortalColourRequest::PortalPresent());
    QDBusConnection portalBus(QStringLiteral("portal"));
    QVERIFY(portalBus.unregisterService(kService));
    QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kService).value());
    QVERIFY(!PortalColourRequest::PortalPresent());
    QVERIFY(portalBus.registerService(kService));
}

void TestPortalColourRequest::aRefusalOrAMissingPortalNamesWhatToInstall()
{
    m_portal->answer = FakePortal::Answer::Error;
    PortalColourRequest refused(5000, nullptr);
    QSignalSpy refusedDone(&refused, &PortalColourRequest::done);
    refused.Send();
    QTRY_COMPARE(refusedDone.count(), 1);
    QVERIFY2(refused.Problem().contains(QStringLiteral("nicht erlaubt")), qPrintable(refused.Problem()));
    QVERIFY(refused.Problem().contains(QStringLiteral("xdg-desktop-portal-gnome")));

    QDBusConnection portalBus(QStringLiteral("portal"));
    QVERIFY(portalBus.unregisterService(kService));
    PortalColourRequest missing(5000, nullptr);
    QSignalSpy missingDone(&missing, &PortalColourRequest::done);
    missing.Send();
    QTRY_COMPARE(missingDone.count(), 1);
    QCOMPARE(missing.Problem(), PortalColourRequest::MissingPortal());
    QVERIFY(missing.Problem().contains(QStringLiteral("xdg-desktop-portal")));
    QVERIFY(portalBus.registerService(kService));

    // The user's own cancel is no problem.
    m_portal->answer = FakePortal::Answer::UserCancelled;
    PortalColourRequest cancelled(5000, nullptr);
    QSignalSpy cancelledDone(&cancelled, &PortalColourRequest::done);
    cancelled.Send();
    QTRY_COMPARE(cancelledDone.count(), 1);
    QCOMPARE(cancelled.Problem(), QString());
}

QTEST_MAIN(TestPortalColourRequest)
#include "tst_portalcolourrequest.moc"
