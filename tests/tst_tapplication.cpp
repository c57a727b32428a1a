// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "MessageBox.h"
#include "TApplication.h"

#include <QDir>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <stdexcept>

namespace {

// Throws a standard exception for a User event and, for User + 1, a value of no exception type at all.
class ThrowingObject : public QObject
{
public:
    int handled = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User && event->type() != QEvent::User + 1)
            return QObject::event(event);
        ++handled;
        if (event->type() == QEvent::User + 1)
            throw 42;
        throw std::runtime_error("Zugriffsverletzung");
    }
};

class Form : public TForm
{
public:
    explicit Form(QStringList *log = nullptr)
    {
        if (log)
            connect(this, &TForm::OnDestroy, this, [this, log] { log->append(objectName()); });
    }
};

int threadsOfThisProcess()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

char programName[] = "tst_tapplication";
char *arguments[] = {programName, nullptr};

// Each test gets an application object of its own, as the program has exactly one.
struct Application
{
    int argc = 1;
    TApplication app{argc, arguments};
};

} // namespace

class TestTApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titleIsTheApplicationName();
    void handlerExceptionIsShownAndTheLoopGoesOn_data();
    void handlerExceptionIsShownAndTheLoopGoesOn();
    void startUpFailureIsShownOnceAndReportsFailure_data();
    void startUpFailureIsShownOnceAndReportsFailure();
    void normalEndReportsSuccess();
    void closingTheMainFormEndsTheLoopWhateverElseIsOpen();
    void formsAreDestroyedInReverseOrder();
    void poolThreadsEndSoonAfterTheirLastJob();
};

void TestTApplication::titleIsTheApplicationName()
{
    Application application;
    application.app.SetTitle(QStringLiteral("Tintora"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Tintora"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Tintora"));
}

void TestTApplication::handlerExceptionIsShownAndTheLoopGoesOn_data()
{
    QTest::addColumn<int>("eventType");
    QTest::addColumn<QString>("shown");

    QTest::newRow("standard exception") << int(QEvent::User) << QStringLiteral("Zugriffsverletzung");
    QTest::newRow("no exception type") << int(QEvent::User + 1) << QStringLiteral("Unbekannter Fehler");
}

void TestTApplication::handlerExceptionIsShownAndTheLoopGoesOn()
{
    QFETCH(int, eventType);
    QFETCH(QString, shown);
    Application application;
    application.app.SetTitle(QStringLiteral("Tintora"));
    MessageBoxRecorder boxes;
    ThrowingObject object;

    QCoreApplication::postEvent(&object, new QEvent(QEvent::Type(eventType)));
    QCoreApplication::postEvent(&object, new QEvent(QEvent::Type(eventType)));
    QTimer::singleShot(0, &application.app, &QCoreApplication::quit);
    QCoreApplication::exec();

    QCOMPARE(object.handled, 2);
    QCOMPARE(boxes.calls().size(), 2);
    for (const MessageBoxCall &call : boxes.calls()) {
        QCOMPARE(call.text, shown);
        QCOMPARE(call.caption, QStringLiteral("Tintora"));
        QCOMPARE(call.flags, MB_ICONERROR);
    }
}

void TestTApplication::startUpFailureIsShownOnceAndReportsFailure_data()
{
    QTest::addColumn<bool>("standardException");
    QTest::addColumn<QString>("shown");

    QTest::newRow("standard exception") << true << QStringLiteral("Fenster fehlt");
    QTest::newRow("no exception type") << false << QStringLiteral("Unbekannter Fehler");
}

void TestTApplication::startUpFailureIsShownOnceAndReportsFailure()
{
    QFETCH(bool, standardException);
    QFETCH(QString, shown);
    Application application;
    MessageBoxRecorder boxes;

    const int status = application.app.Start([standardException] {
        if (standardException)
            throw std::runtime_error("Fenster fehlt");
        throw 42;
    });

    QCOMPARE(status, 1);
    QCOMPARE(boxes.calls().size(), 1);
    QCOMPARE(boxes.calls().first().text, shown);
    QCOMPARE(boxes.calls().first().flags, MB_ICONERROR);
}

void TestTApplication::normalEndReportsSuccess()
{
    Application application;
    bool ran = false;
    QCOMPARE(application.app.Start([&] { ran = true; }), 0);
    QVERIFY(ran);
}

void TestTApplication::closingTheMainFormEndsTheLoopWhateverElseIsOpen()
{
    Application application;
    Form *main = nullptr;
    Form *other = nullptr;
    application.app.CreateForm(main);
    application.app.CreateForm(other);
    QCOMPARE(application.app.MainForm(), main);
    other->show();

    bool otherStillVisible = false;
    QTimer::singleShot(0, main, [&] {
        main->close();
        otherStillVisible = other->isVisible();
    });
    // A watchdog: if closing the main form did not end the loop, this does, and the test fails below.
    bool watchdogFired = false;
    QTimer::singleShot(5000, &application.app, [&] {
        watchdogFired = true;
        QCoreApplication::quit();
    });
    application.app.Run();

    QVERIFY(!watchdogFired);
    QVERIFY(otherStillVisible);
}

void TestTApplication::formsAreDestroyedInReverseOrder()
{
    QStringList destroyed;
    Form *first = nullptr;
    Form *second = nullptr;
    QObject context; // ends the connections with this test function
    {
        Application application;
        application.app.CreateForm(first);
        first->setObjectName(QStringLiteral("first"));
        application.app.CreateForm(second);
        second->setObjectName(QStringLiteral("second"));
        connect(first, &TForm::OnDestroy, &context, [&] { destroyed.append(QStringLiteral("first")); });
        connect(second, &TForm::OnDestroy, &context, [&] {
            destroyed.append(QStringLiteral("second"));
            // The first form still stands when the second one's destroy handler reaches into it.
            destroyed.append(first ? first->objectName() : QStringLiteral("gone"));
        });
    }
    QCOMPARE(destroyed, QStringList({"second", "first", "first"}));
    QVERIFY(!first);
    QVERIFY(!second);
}

// Qt's raster engine lends large fills to the global pool; an idle program should not keep its threads for Qt's
// 30 s. A job of our own holds a pool thread while the process's threads are counted.
void TestTApplication::poolThreadsEndSoonAfterTheirLastJob()
{
    Application application;
    application.app.Initialize();
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->waitForDone(); // ends every pool thread, whatever earlier tests started
    const int before = threadsOfThisProcess();

    QSemaphore started;
    QSemaphore counted;
    pool->start([&] {
        started.release();
        counted.acquire();
    });
    started.acquire();
    const int during = threadsOfThisProcess();
    counted.release();

    QCOMPARE(during, before + 1);
    QTRY_COMPARE_WITH_TIMEOUT(threadsOfThisProcess(), before, 10 * TApplication::kPaintThreadExpiryMs);
}

QTEST_APPLESS_MAIN(TestTApplication)
#include "tst_tapplication.moc"
