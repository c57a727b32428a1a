// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
// Errors the platform raises inside the windows' handlers, injected where the platform would raise them, with
// the program's own application frame and message loop.

#include "FormsFixture.h"
#include "MessageBox.h"
#include "TestMain.h"

#include <QClipboard>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace {

const QString kCopyText = QStringLiteral("Hexadizimalwert wurde in die\nZwischenablage kopiert.");
const QString kClipboardError = QStringLiteral("Die Zwischenablage ist nicht verfügbar.");

// Clicks the round button from a loop of the test's own: the application's quit would close the windows, which
// releases the button anyway.
void clickCopyButton()
{
    const QPoint copyButton = Form1->HemisphereButton1->geometry().center();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop, copyButton] {
        QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, copyButton);
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
    });
    loop.exec();
}

} // namespace

class TestFaultInjection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handlerErrorIsShownAndTheWindowsGoOn();
    void roundButtonIsDrawnReleasedAfterAFailedHandler();
    void refusedClipboardIsReportedNotConfirmed();
};

// The copy button's handler fails at its message box: the error is shown with the stop icon under the
// program's title, the rest of that handler is lost (Edit1 keeps what was typed), and the loop and the windows
// go on: the next slider click and the next copy work as ever.
void TestFaultInjection::handlerErrorIsShownAndTheWindowsGoOn()
{
    FormsFixture forms;
    QVERIFY(FormsFixture::showMain());
    bool failed = false;
    QStringList clipboardWhileOpen;
    MessageBoxRecorder boxes([&] {
        clipboardWhileOpen.append(QApplication::clipboard()->text());
        if (!failed) {
            failed = true;
            throw std::runtime_error(kClipboardError.toStdString());
        }
    });
    QWindow *window = Form1->windowHandle();
    const QPoint copyButton = Form1->HemisphereButton1->geometry().center();
    // The right arrow button of the green slider steps it by one.
    const QPoint greenRightArrow = Form1->ScrollBar2->mapTo(Form1, QPoint(Form1->ScrollBar2->width() - 3, 8));
    QString fieldAfterFailure;

    QTimer::singleShot(0, Form1, [&] {
        Form1->Edit1->setFocus();
        Form1->Edit1->selectAll();
        QTest::keyClicks(Form1->Edit1, QStringLiteral("Farbe"));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, copyButton);
        fieldAfterFailure = Form1->Edit1->text();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, greenRightArrow);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, copyButton);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    QCoreApplication::exec();

    QCOMPARE(boxes.calls().size(), 3);
    QCOMPARE(boxes.calls().at(0).text, kCopyText);
    QCOMPARE(boxes.calls().at(1).text, kClipboardError);
    QCOMPARE(boxes.calls().at(1).caption, QStringLiteral("Tintora"));
    QCOMPARE(boxes.calls().at(1).flags, MB_ICONERROR);
    QCOMPARE(boxes.calls().at(2).text, kCopyText);
    QCOMPARE(clipboardWhileOpen.constFirst(), QStringLiteral("Farbe"));
    QCOMPARE(fieldAfterFailure, QStringLiteral("Farbe"));
    QCOMPARE(Form1->ScrollBar2->value(), 1);
    QCOMPARE(Form1->NumericEdit2->text(), QStringLiteral("1"));
    QCOMPARE(clipboardWhileOpen.constLast(), QStringLiteral("#000100"));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#000100"));
}

// The copy button's handler fails: once the error box is closed, the round button is drawn released again,
// as after a copy that worked.
void TestFaultInjection::roundButtonIsDrawnReleasedAfterAFailedHandler()
{
    FormsFixture forms;
    QVERIFY(FormsFixture::showMain());
    THemisphereButton *button = Form1->HemisphereButton1;
    const QImage released = button->grab().toImage();
    bool failed = false;
    MessageBoxRecorder boxes([&] {
        if (!failed) {
            failed = true;
            throw std::runtime_error(kClipboardError.toStdString());
        }
    });

    clickCopyButton();

    QCOMPARE(boxes.calls().size(), 2);
    QCOMPARE(boxes.calls().at(1).text, kClipboardError);
    QVERIFY2(button->grab().toImage() == released, "the round button stays drawn pressed");

    // And it still works.
    boxes.clear();
    clickCopyButton();
    QCOMPARE(boxes.calls().size(), 1);
    QCOMPARE(boxes.calls().at(0).text, kCopyText);
    QVERIFY(button->grab().toImage() == released);
}

// Another program takes the clipboard back at once (a clipboard that refuses our text): the program says that
// the copy failed, never that it worked, and goes on.
void TestFaultInjection::refusedClipboardIsReportedNotConfirmed()
{
    FormsFixture forms;
    QVERIFY(FormsFixture::showMain());
    QClipboard *clipboard = QApplication::clipboard();
    const QString foreign = QStringLiteral("Text eines anderen Programms");
    const QMetaObject::Connection refusal = connect(clipboard, &QClipboard::dataChanged, clipboard, [&] {
        if (clipboard->text() != foreign)
            clipboard->setText(foreign);
    });
    MessageBoxRecorder boxes;

    clickCopyButton();
    disconnect(refusal);

    QCOMPARE(boxes.calls().size(), 1);
    QVERIFY2(boxes.calls().at(0).text.contains(QStringLiteral("nicht in die Zwischenablage")),
             qPrintable(boxes.calls().at(0).text));
    QCOMPARE(boxes.calls().at(0).flags, MB_ICONERROR);
    QCOMPARE(clipboard->text(), foreign);
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#000000"));

    // With the clipboard free again, the copy works and is confirmed.
    boxes.clear();
    clickCopyButton();
    QCOMPARE(boxes.calls().size(), 1);
    QCOMPARE(boxes.calls().at(0).text, kCopyText);
    QCOMPARE(clipboard->text(), QStringLiteral("#000000"));
}

TINTORA_TEST_MAIN_IN_PROGRAM_FRAME(TestFaultInjection)

#include "tst_faultinjection.moc"
