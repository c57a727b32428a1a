// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "CommandLine.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsWhatToDo_data();
    void readsWhatToDo();
    void writesThePickedColourAsAsked_data();
    void writesThePickedColourAsAsked();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
};

void TestCommandLine::readsWhatToDo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<int>("status");

    using A = CommandLine::Action;
    QTest::newRow("nothing") << QStringList{} << A::Mix << "" << false << 0;
    QTest::newRow("a code") << QStringList{"#AB960A"} << A::Mix << "#AB960A" << false << 0;
    QTest::newRow("a short code") << QStringList{"#f80"} << A::Mix << "#FF8800" << false << 0;
    QTest::newRow("rgb()") << QStringList{"rgb(1, 2, 3)"} << A::Mix << "#010203" << false << 0;
    QTest::newRow("a name") << QStringList{"orange"} << A::Mix << "#FFA500" << false << 0;
    QTest::newRow("no colour") << QStringList{"Hallo"} << A::Answer << "" << false << 2;
    QTest::newRow("alpha") << QStringList{"#80FF0000"} << A::Answer << "" << false << 2;
    QTest::newRow("two colours") << QStringList{"red", "blue"} << A::Answer << "" << false << 2;
    QTest::newRow("help") << QStringList{"--help"} << A::Answer << "" << false << 0;
    QTest::newRow("-h") << QStringList{"-h"} << A::Answer << "" << false << 0;
    QTest::newRow("version") << QStringList{"--version"} << A::Answer << "" << false << 0;
    QTest::newRow("pick") << QStringList{"--pick"} << A::Pick << "" << false << 0;
    QTest::newRow("pick and copy") << QStringList{"-p", "--copy"} << A::Pick << "" << true << 0;
    QTest::newRow("pick, a notation") << QStringList{"--pick", "--format", "hsl"} << A::Pick << "" << false << 0;
    QTest::newRow("pick, a notation after =") << QStringList{"--pick", "--format=rgb"} << A::Pick << "" << false << 0;
    QTest::newRow("pick, an unknown notation")
        << QStringList{"--pick", "--format", "ncs"} << A::Answer << "" << false << 2;
    QTest::newRow("pick, a notation missing") << QStringList{"--pick", "--format"} << A::Answer << "" << false << 2;
    QTest::newRow("pick, both ways to write")
        << QStringList{"--pick", "-f", "hex", "-t", "{r}"} << A::Answer << "" << false << 2;
    QTest::newRow("pick, an unknown placeholder")
        << QStringList{"--pick", "--template", "{RR}{x}"} << A::Answer << "" << false << 2;
    QTest::newRow("pick, an empty template")
        << QStringList{"--pick", "--template", ""} << A::Answer << "" << false << 2;
    QTest::newRow("pick with a colour") << QStringList{"--pick", "red"} << A::Answer << "" << false << 2;
    QTest::newRow("copy without pick") << QStringList{"--copy"} << A::Answer << "" << false << 2;
    QTest::newRow("format without pick") << QStringList{"--format", "hex"} << A::Answer << "" << false << 2;
    QTest::newRow("an unknown option") << QStringList{"--farbe"} << A::Answer << "" << false << 2;
    QTest::newRow("Qt's own options") << QStringList{"-style", "fusion", "-reverse", "red"} << A::Mix << "#FF0000"
                                      << false << 0;
}

void TestCommandLine::readsWhatToDo()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, colour);
    QFETCH(bool, copy);
    QFETCH(int, status);

    const CommandLine line = CommandLine::Parse(QStringList{QStringLiteral("tintora")} + arguments);
    QCOMPARE(line.action, action);
    QCOMPARE(line.status, status);
    QCOMPARE(line.copy, copy);
    QCOMPARE(line.colour
                 ? QString::fromStdString(mixer::ColorCode(line.colour->red, line.colour->green, line.colour->blue))
                 : QString(),
             colour);
    // A wrong call says so in one German line that leads to the help.
    if (status == CommandLine::kWrongCall) {
        QCOMPARE(line.answer.count(QLatin1Char('\n')), 1);
        QVERIFY(line.answer.endsWith(QStringLiteral("(Hilfe: tintora --help)\n")));
    }
}

void TestCommandLine::writesThePickedColourAsAsked_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("written");

    QTest::newRow("as it comes") << QStringList{} << "#ab960a";
    QTest::newRow("hex") << QStringList{"--format", "hex"} << "#ab960a";
    QTest::newRow("rgb") << QStringList{"--format", "rgb"} << "rgb(171, 150, 10)";
    QTest::newRow("hsl") << QStringList{"--format", "hsl"} << "hsl(52, 89%, 35%)";
    QTest::newRow("hsv") << QStringList{"--format", "hsv"} << "hsv(52, 94%, 67%)";
    QTest::newRow("plain") << QStringList{"--format", "plain"} << "171, 150, 10";
    QTest::newRow("cmyk") << QStringList{"--format", "cmyk"} << "cmyk(0%, 12%, 94%, 33%)";
    QTest::newRow("upper hex") << QStringList{"--template", "{RR}{GG}{BB}"} << "AB960A";
    QTest::newRow("lower hex, own text") << QStringList{"-t", "0x{rr}{gg}{bb}ff"} << "0xab960aff";
    QTest::newRow("decimal, twice") << QStringList{"-t", "{r} {g} {b} / {r}"} << "171 150 10 / 171";
    QTest::newRow("unpaired braces stay") << QStringList{"-t", "{r}} {{g}"} << "171} {150";
}

void TestCommandLine::writesThePickedColourAsAsked()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, written);
    const CommandLine line =
        CommandLine::Parse(QStringList{QStringLiteral("tintora"), QStringLiteral("--pick")} + arguments);
    QCOMPARE(line.action, CommandLine::Action::Pick);
    QCOMPARE(line.Written(mixer::Rgb{171, 150, 10}), written);
}

void TestCommandLine::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("help") << QStringList{"--help"} << 0 << "Aufruf: tintora [FARBE]"
                          << "";
    QTest::newRow("help names the notations")
        << QStringList{"--help"} << 0 << "hex, rgb, hsl, hsv, plain, hwb, lab, oklch, cmyk"
        << "";
    QTest::newRow("help names the exit statuses") << QStringList{"--help"} << 0 << "2  Falscher Aufruf."
                                                  << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "Tintora " TINTORA_VERSION "\n"
                             << "";
    QTest::newRow("not a colour") << QStringList{"Hallo"} << 2 << ""
                                  << "tintora: „Hallo“ ist keine Farbe, die Tintora lesen kann.";
    QTest::newRow("an unknown option") << QStringList{"--farbe"} << 2 << ""
                                       << "tintora: Die Option „--farbe“ gibt es nicht.";
    QTest::newRow("an unknown notation") << QStringList{"--pick", "-f", "ncs"} << 2 << ""
                                         << "Die Schreibweise „ncs“ gibt es nicht; bekannt sind hex, rgb, hsl, "
                                            "hsv, plain, hwb, lab, oklch, cmyk.";
    QTest::newRow("an unknown placeholder") << QStringList{"--pick", "-t", "#{RGB}"} << 2 << ""
                                            << "den unbekannten Platzhalter „{RGB}“";
    QTest::newRow("a long text with a line break, shortened on one line")
        << QStringList{QStringLiteral("rot\n") + QString(5000, QLatin1Char('x'))} << 2 << ""
        << "tintora: „rot?xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…“ ist keine Farbe";
    QTest::newRow("a pick where the screen cannot be read")
        << QStringList{"--pick", "-platform", "offscreen"} << 1 << ""
        << "Auf dieser Plattform (offscreen) lassen sich keine Bildschirmfarben auslesen.";
}

// The real program: the exit status, and what it writes where. No window opens for any of these.
void TestCommandLine::answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcess tintora;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const QTemporaryDir runtime;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    tintora.setProcessEnvironment(environment);
    tintora.start(QStringLiteral(TINTORA_BINARY), arguments);
    QVERIFY(tintora.waitForFinished(20000));
    const QString written = QString::fromUtf8(tintora.readAllStandardOutput());
    const QString said = QString::fromUtf8(tintora.readAllStandardError());
    QCOMPARE(tintora.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tintora.exitCode(), status);
    if (out.isEmpty())
        QCOMPARE(written, QString());
    else
        QVERIFY2(written.contains(out), qPrintable(written));
    if (err.isEmpty()) {
        QCOMPARE(said, QString());
    } else {
        QVERIFY2(said.contains(err), qPrintable(said));
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
    }
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
