// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
// Windows-1252, the code page the key hooks and the stored texts use.

#include "Windows1252.h"

#include <QTest>

class TestWindows1252 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windows1252_data();
    void windows1252();
};

void TestWindows1252::windows1252_data()
{
    QTest::addColumn<QChar>("unicode");
    QTest::addColumn<int>("byte");

    QTest::newRow("digit") << QChar(u'7') << int('7');
    QTest::newRow("umlaut") << QChar(u'ä') << 0xE4;
    QTest::newRow("euro") << QChar(0x20AC) << 0x80;
    QTest::newRow("left double quote") << QChar(0x201C) << 0x93;
    QTest::newRow("z caron") << QChar(0x017E) << 0x9E;
    QTest::newRow("y diaeresis") << QChar(0x00FF) << 0xFF;
    // A character with no byte in the code page becomes '?'.
    QTest::newRow("outside the code page") << QChar(0x0416) << int('?');
}

void TestWindows1252::windows1252()
{
    QFETCH(QChar, unicode);
    QFETCH(int, byte);

    // The byte is read as unsigned, because char may be signed and bytes from 0x80 up would
    // otherwise compare as negative.
    QCOMPARE(static_cast<unsigned char>(Windows1252::fromUnicode(unicode)), byte);
    // '?' is the fallback byte, so the reverse mapping is checked only for rows whose character
    // has a byte of its own.
    if (byte != '?')
        QCOMPARE(Windows1252::toUnicode(static_cast<char>(byte)), unicode);
}

QTEST_MAIN(TestWindows1252)
#include "tst_windows1252.moc"
