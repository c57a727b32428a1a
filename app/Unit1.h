// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "TForm.h"
#include "mixer.h"
#include "ui_Unit1.h"

#include <array>

class ColourStore;
class PaletteWindow;

// The main window: three sliders mix the colour; displays, preview, code field and buttons show and use it.
// The controls of its layout are public members, as the result window reaches into it.
class TForm1 : public TForm, public Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // The reset's way of moving the sliders, also taken by a colour dropped, picked or pasted.
    void SetSliders(mixer::Rgb rgb);
    // The window "Farbpalette", made the first time it is asked for.
    PaletteWindow *ShowPaletteWindow();
    // The history and palettes, opened the first time a colour is kept or shown.
    ColourStore *Store();
    // Every colour that enters or leaves Tintora goes to the front of the history.
    void Remember(mixer::Rgb rgb);

public Q_SLOTS:
    void FormPaint();
    void FormActivate();
    void FormMouseMove();
    void ScrollBar1Change();
    void ScrollBar2Change();
    void ScrollBar3Change();
    void EncartaButton1Click();
    void EncartaButton2Click();
    void EncartaButton3Click();
    void EncartaButton4Click();
    void EncartaButton5Click();
    void EncartaButton6Click();
    void HemisphereButton1Click();

private:
    void bindKeys();
    void bindAnnouncements();
    void keepMixDescribed();
    QString modeAnnouncement() const;
    void bindColoursInAndOut();
    void tellStoreProblem(const QString &message);
    void ScrollBarChange(mixer::Channel channel);
    void showRefreshButtonIfResultVisible();
    void showModeOnLamps();
    void writeDisplayTexts();

    int value(mixer::Channel channel) const;
    TNumericEdit *display(mixer::Channel channel) const;
    QString valueText(mixer::Channel channel) const;
    QString colorCode() const;
    mixer::Color mixedColor() const;

    ColourStore *m_store = nullptr;
    PaletteWindow *m_paletteWindow = nullptr;
};

extern TForm1 *Form1;
