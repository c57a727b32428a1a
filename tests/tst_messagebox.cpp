// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
// Message boxes: the recorder the tests use instead, and the real modal box.

#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestMessageBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageBoxRecorderRecordsInsteadOfShowing();
    void realMessageBoxIsModalAndCloses();
};

void TestMessageBox::messageBoxRecorderRecordsInsteadOfShowing()
{
    int openCount = 0;
    // The callback runs once for each message box the recorder catches.
    MessageBoxRecorder recorder([&] { ++openCount; });
    // While the recorder exists, MessageBox returns IDOK and records its arguments in order of the
    // calls.
    QCOMPARE(MessageBox(QStringLiteral("Text\nzwei"), QStringLiteral("Titel"), MB_ICONERROR), IDOK);

    QCOMPARE(recorder.calls().size(), 1);
    QCOMPARE(recorder.calls().first().text, QStringLiteral("Text\nzwei"));
    QCOMPARE(recorder.calls().first().caption, QStringLiteral("Titel"));
    QCOMPARE(recorder.calls().first().flags, MB_ICONERROR);
    QCOMPARE(openCount, 1);
}

void TestMessageBox::realMessageBoxIsModalAndCloses()
{
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);

    QString shownText;
    QString shownTitle;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    bool wasModal = false;
    // MessageBox blocks in the modal box's event loop, so this zero-delay timer fires while the
    // box is open. It reads the box and then clicks OK, since without that click the test would
    // never return.
    QTimer::singleShot(0, &window, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // With no modal QMessageBox, the captured values stay at their defaults and the
        // comparisons below fail.
        if (!box)
            return;
        shownText = box->text();
        shownTitle = box->windowTitle();
        shownIcon = box->icon();
        wasModal = box->isModal();
        box->button(QMessageBox::Ok)->click();
    });

    QCOMPARE(MessageBox(QStringLiteral("Achtung"), QStringLiteral("Mitteilung"), MB_ICONERROR), IDOK);
    QCOMPARE(shownText, QStringLiteral("Achtung"));
    QCOMPARE(shownTitle, QStringLiteral("Mitteilung"));
    // MB_ICONERROR is expected to show as the Critical icon.
    QCOMPARE(shownIcon, QMessageBox::Critical);
    QVERIFY(wasModal);
    // No modal widget is left once the box has closed.
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
