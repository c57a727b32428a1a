// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
// Colours as the code writes them: BGR values and system colours that follow the palette.

#include "TColor.h"

#include <QPalette>
#include <QTest>

class TestTColor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void systemColorsFollowThePalette();
    void plainColorsAreBgrLaidOut();
};

void TestTColor::systemColorsFollowThePalette()
{
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::WindowText, QColor(4, 5, 6));
    QCOMPARE(toQColor(clBtnFace, palette), QColor(1, 2, 3));
    QCOMPARE(toQColor(clWindowText, palette), QColor(4, 5, 6));

    palette.setColor(QPalette::Button, QColor(7, 8, 9));
    QCOMPARE(toQColor(clBtnFace, palette), QColor(7, 8, 9));
}

void TestTColor::plainColorsAreBgrLaidOut()
{
    QCOMPARE(toQColor(0x0080FF), QColor(255, 128, 0));
    QCOMPARE(toQColor(clAqua), QColor(0, 255, 255));
    QCOMPARE(fromQColor(QColor(0xD8, 0xBE, 0x0A)), TColor(704216));
    QVERIFY(isSystemColor(clBtnFace));
    QVERIFY(!isSystemColor(clWhite));
}

QTEST_MAIN(TestTColor)
#include "tst_tcolor.moc"
