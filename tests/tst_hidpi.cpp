// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
// On a screen scaled by 2 (1280 x 1024 device pixels, 640 x 512 for the program): the round button crisp at the
// device pixel ratio in the same geometry, the result window moved just enough to be whole on the screen.
#include "FormsFixture.h"
#include "HemisphereButton.h"

#include <QScreen>
#include <QTest>

class TestHiDpi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screenIsScaled();
    void roundButtonCrispAtRatio2();
    void resultWindowMovedJustEnoughToBeWhole();
};

void TestHiDpi::screenIsScaled()
{
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 640, 512));
}

void TestHiDpi::roundButtonCrispAtRatio2()
{
    QWidget host;
    auto *button = new THemisphereButton(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    // Same geometry, same round mask.
    QCOMPARE(button->size(), QSize(25, 25));
    QCOMPARE(button->mask().boundingRect(), QRect(0, 0, 25, 25));
    QVERIFY(!button->mask().contains(QPoint(0, 0)));
    QVERIFY(button->mask().contains(QPoint(12, 12)));

    for (const bool pressed : {false, true}) {
        const QImage face = button->face(pressed);
        QCOMPARE(face.size(), QSize(50, 50));
        QCOMPARE(face.devicePixelRatio(), 2.0);
        // Drawn at 50 x 50, not 25 x 25 blown up: many 2 x 2 blocks hold more than one colour.
        int detailedBlocks = 0;
        for (int y = 0; y < 50; y += 2)
            for (int x = 0; x < 50; x += 2) {
                const QRgb p = face.pixel(x, y);
                if (face.pixel(x + 1, y) != p || face.pixel(x, y + 1) != p || face.pixel(x + 1, y + 1) != p)
                    ++detailedBlocks;
            }
        QVERIFY2(detailedBlocks > 100, qPrintable(QString::number(detailedBlocks)));
    }
    // What reaches the screen is the detailed face.
    const QImage shown = button->grab().toImage();
    QCOMPARE(shown.size(), QSize(50, 50));
}

void TestHiDpi::resultWindowMovedJustEnoughToBeWhole()
{
    FormsFixture forms;
    QVERIFY(FormsFixture::showMain());
    FormsFixture::click(Form1->EncartaButton4);
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    const QRect area = Form2->screen()->availableGeometry();
    const QRect frame = Form2->frameGeometry();
    QVERIFY2(
        area.contains(frame),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    // Only as far as needed: against the right edge, still at the specified height.
    QCOMPARE(frame.right(), area.right());
    QCOMPARE(frame.top(), 182);
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
