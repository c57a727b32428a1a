// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "Unit2.h"

#include "ColourDrag.h"
#include "Controls.h"
#include "Unit1.h"

#include <QMimeData>
#include <QShortcut>

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent) : TForm(parent)
{
    setupUi(this);
    // F5 here runs what a click on the main window's "Aktualisieren" runs, while a mouse could click it.
    auto *refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, this, [] {
        if (Form1 && Form1->EncartaButton5->isVisible())
            Form1->EncartaButton5->click();
    });
    const auto colour = [this] { return mixer::RgbOf(Color(this)); };
    auto *drag = new ColourDrag(this, colour);
    connect(drag, &ColourDrag::dragStarting, this, [colour] {
        if (Form1)
            Form1->Remember(colour());
    });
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
