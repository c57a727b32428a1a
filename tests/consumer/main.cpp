// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
// Shows the form and checks that every value Designer stored arrived and that the widgets work; prints what
// differs and exits 1 if anything does.
#include "ui_Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <cstdio>

namespace {

int failures = 0;

template <class T>
void expect(const char *what, const T &found, const T &expected)
{
    if (found == expected)
        return;
    std::fprintf(stderr, "%s: found %s, expected %s\n", what, qPrintable(QVariant::fromValue(found).toString()),
                 qPrintable(QVariant::fromValue(expected).toString()));
    ++failures;
}

void type(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

QRgb centrePixel(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget form;
    Ui::Form ui;
    ui.setupUi(&form);
    form.show();

    expect("Vorkommastellen", ui.NumericEdit1->GetVorkomma(), 5);
    expect("Nachkommastellen", ui.NumericEdit1->GetNachkomma(), 3);
    expect("Seperator", ui.NumericEdit1->GetSeperator(), QStringLiteral(";"));
    expect("ShowErrorMessage", ui.NumericEdit1->ShowErrorMessage, true);
    expect("hex edit text", ui.HexEdit1->text(), QStringLiteral("1F"));
    expect("hex edit MaxLength", ui.HexEdit1->MaxLength(), 4);
    expect("Color_on", ui.Anzeige1->Color_on(), TColor(255));
    expect("Color_off", ui.Anzeige1->Color_off(), TColor(8388608));
    expect("Status", ui.Anzeige1->Status(), true);
    expect("LinesPerPage", ui.PrintableMemo1->LinesPerPage, 40);
    expect("memo lines", ui.PrintableMemo1->Lines().join(QLatin1Char('|')), QStringLiteral("erste Zeile|zweite Zeile"));

    // Typing lets hexadecimal digits through, up to MaxLength, and drops everything else.
    ui.HexEdit1->clear();
    ui.HexEdit1->setFocus();
    type(ui.HexEdit1, QStringLiteral("g1x-a2b3"));
    expect("typed into the hex edit", ui.HexEdit1->text(), QStringLiteral("1a2b"));
    expect("GetDezimal", ui.HexEdit1->GetDezimal(), qint32(0x1a2b));

    // The lamp paints Color_on (0x0000FF, red) while Status is true, Color_off (navy) when false, in a black frame.
    expect("lamp on", centrePixel(ui.Anzeige1), qRgb(255, 0, 0));
    ui.Anzeige1->SetStatus(false);
    expect("lamp off", centrePixel(ui.Anzeige1), qRgb(0, 0, 128));
    expect("lamp frame", ui.Anzeige1->grab().toImage().pixel(0, 0), qRgb(0, 0, 0));

    std::printf("%s\n", failures == 0 ? "every stored value arrived, the widgets work" : "the form is not as stored");
    return failures == 0 ? 0 : 1;
}
