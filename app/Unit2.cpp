// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "Unit2.h"

#include "ColourDescription.h"
#include "ColourDrag.h"
#include "Controls.h"
#include "Unit1.h"

#include <QMimeData>
#include <QShortcut>
#include <functional>

TForm2 *Form2 = nullptr;

namespace {

// What the window tells after its colour: the keys it takes (bindKeys).
QString keysTold()
{
    return QStringLiteral(". Tasten: F5 Aktualisieren, Strg+Umschalt+C Farbcode kopieren, Alt+L Losgelöst");
}

} // namespace

TForm2::TForm2(QWidget *parent) : TForm(parent)
{
    setupUi(this);
    GuardHandlers();
    bindKeys();
    new ColourDescriber(this, keysTold());
    const auto colour = [this] { return mixer::RgbOf(Color(this)); };
    auto *drag = new ColourDrag(this, colour);
    connect(drag, &ColourDrag::dragStarting, this, [colour] {
        if (Form1)
            Form1->Remember(colour());
    });
}

// The main window's keys that make sense here, each running what a click on the main window's control runs,
// while a mouse could click it there: "Aktualisieren", the round button, "Losgelöst".
void TForm2::bindKeys()
{
    const auto bind = [this](const QKeySequence &key, const std::function<QWidget *()> &control) {
        auto *shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, [control] {
            if (Form1 && control()->isVisible())
                QMetaObject::invokeMethod(control(), "click");
        });
    };
    bind(QKeySequence(Qt::Key_F5), [] { return Form1->EncartaButton5; });
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [] { return Form1->HemisphereButton1; });
    bind(QKeySequence(Qt::ALT | Qt::Key_L), [] { return Form1->EncartaButton4; });
}

void TForm2::FormShow()
{
    setRefreshButtonVisible(true);
}

void TForm2::FormActivate()
{
    setRefreshButtonVisible(true);
}

void TForm2::FormMouseDown()
{
    setRefreshButtonVisible(true);
}

void TForm2::FormMouseUp()
{
    setRefreshButtonVisible(true);
}

void TForm2::FormDeactivate()
{
    setRefreshButtonVisible(false);
}

void TForm2::FormClose()
{
    setRefreshButtonVisible(false);
}

void TForm2::FormDestroy()
{
    setRefreshButtonVisible(false);
}

void TForm2::setRefreshButtonVisible(bool visible)
{
    Form1->EncartaButton5->setVisible(visible);
}
