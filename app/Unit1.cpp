// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "Announcer.h"
#include "BindClick.h"
#include "ColourDescription.h"
#include "ColourDrag.h"
#include "ColourDrop.h"
#include "ColourStore.h"
#include "ColourText.h"
#include "Controls.h"
#include "MessageBox.h"
#include "PaletteWindow.h"
#include "PreviewMenu.h"
#include "Unit2.h"

#include <QMessageBox>
#include <QMimeData>

using mixer::Channel;

TForm1 *Form1 = nullptr;

namespace {

constexpr std::array<Channel, 3> kChannels = {Channel::Red, Channel::Green, Channel::Blue};

} // namespace

TForm1::TForm1(QWidget *parent) : TForm(parent)
{
    setupUi(this);
    GuardHandlers();
    HexMode = false;
    for (const Channel channel : kChannels)
        display(channel)->setText(QStringLiteral("0"));
    ScrollBar1->setFocus();
    bindKeys();
    bindAnnouncements();
    keepMixDescribed();
    bindColoursInAndOut();
}

// Colours dragged, dropped, picked, pasted and copied; each is also kept in the history.
void TForm1::bindColoursInAndOut()
{
    const auto previewColour = [this] { return mixer::RgbOf(Color(Panel1)); };
    const auto take = [this](mixer::Rgb rgb) {
        SetSliders(rgb);
        Remember(rgb);
    };
    auto *drag = new ColourDrag(Panel1, previewColour);
    connect(drag, &ColourDrag::dragStarting, this, [this, previewColour] { Remember(previewColour()); });
    auto *drop = new ColourDrop(this, Panel1, take);
    auto *menu = new PreviewMenu(this, Panel1, {ScrollBar1, ScrollBar2, ScrollBar3}, previewColour, take);
    connect(drop, &ColourDrop::mappedIntoSrgb, menu, &PreviewMenu::TellMappedIntoSrgb);
    connect(menu, &PreviewMenu::colourCopied, this, &TForm1::Remember);
    connect(menu, &PreviewMenu::paletteRequested, this, &TForm1::ShowPaletteWindow);
}

// The controls that take no focus, each reachable by a key of the window (README, "Keyboard, screen readers,
// dark desktops").
void TForm1::bindKeys()
{
    BindClick(this, QKeySequence(Qt::ALT | Qt::Key_D), EncartaButton1);
    BindClick(this, QKeySequence(Qt::ALT | Qt::Key_H), EncartaButton2);
    BindClick(this, QKeySequence(Qt::CTRL | Qt::Key_0), EncartaButton3);
    BindClick(this, QKeySequence(Qt::ALT | Qt::Key_L), EncartaButton4);
    BindClick(this, QKeySequence(Qt::Key_F5), EncartaButton5);
    BindClick(this, QKeySequence(Qt::CTRL | Qt::Key_Q), EncartaButton6);
    BindClick(this, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), HemisphereButton1);
    BindClick(this, QKeySequence(Qt::ALT | Qt::Key_W), SnxWebLabel1);
}

// A screen reader learns the mixed colour from the preview's description. The preview takes no focus: the code
// field, which does, tells the mixed colour as the preview does.
void TForm1::keepMixDescribed()
{
    auto *describer = new ColourDescriber(Panel1);
    connect(describer, &ColourDescriber::described, Edit1, [this](const QString &description) {
        Edit1->setAccessibleDescription(QStringLiteral("Hexadezimalwert der Mischfarbe. ") + description);
    });
    describer->Describe();
}

// Changes that move no focus are told to a screen reader, once their handler has made them (these run after
// the layout's connections).
void TForm1::bindAnnouncements()
{
    const auto announceMode = [this] { Announcer::Announce(modeAnnouncement(), this); };
    connect(EncartaButton1, &TEncartaButton::clicked, this, announceMode);
    connect(EncartaButton2, &TEncartaButton::clicked, this, announceMode);
    connect(EncartaButton3, &TEncartaButton::clicked, this,
            [this] { Announcer::Announce(QStringLiteral("Auf 0 gesetzt, ") + modeAnnouncement(), this); });
    connect(EncartaButton5, &TEncartaButton::clicked, this, [this] {
        Announcer::Announce(QStringLiteral("Ergebnisfenster aktualisiert, ") + ColourDescription(Color(Form2)), this);
    });
}

// "Hexadezimalanzeige an: Rot FFh, Grün 00h, Blau 80h", in the words of the lamps and the displays.
QString TForm1::modeAnnouncement() const
{
    return QStringLiteral("%1 an: Rot %2, Grün %3, Blau %4")
        .arg(HexMode ? ZorbLed2->accessibleName() : ZorbLed1->accessibleName(), valueText(Channel::Red),
             valueText(Channel::Green), valueText(Channel::Blue));
}

void TForm1::FormPaint()
{
    showModeOnLamps();
    for (const Channel channel : kChannels)
        display(channel)->clear();
    for (const Channel channel : kChannels)
        SetFontColor(display(channel), mixer::White);
    Edit1->clear();
    Edit1->setText(QStringLiteral("#000000"));
    writeDisplayTexts();
    EncartaButton5->setVisible(false);
    SetColor(Panel1, mixedColor());
    Edit1->setText(colorCode());
}

void TForm1::FormActivate()
{
    showRefreshButtonIfResultVisible();
}

void TForm1::FormMouseMove()
{
    showRefreshButtonIfResultVisible();
}

void TForm1::ScrollBar1Change()
{
    ScrollBarChange(Channel::Red);
}

void TForm1::ScrollBar2Change()
{
    ScrollBarChange(Channel::Green);
}

void TForm1::ScrollBar3Change()
{
    ScrollBarChange(Channel::Blue);
}

void TForm1::ScrollBarChange(Channel channel)
{
    TNumericEdit *channelDisplay = display(channel);
    const mixer::Color textColor = mixer::ChannelTextColor(channel, value(channel));

    showRefreshButtonIfResultVisible();
    SetFontColor(channelDisplay, textColor);
    SetColor(channelDisplay, mixer::ChannelColor(channel, value(channel)));
    SetColor(Panel1, mixedColor());
    SetColor(EncartaButton4, Color(Panel1));
    SetFontColor(EncartaButton4, textColor);
    Edit1->setText(colorCode());
    channelDisplay->setText(valueText(channel));
}

void TForm1::EncartaButton1Click()
{
    HexMode = false;
    showRefreshButtonIfResultVisible();
    showModeOnLamps();
    writeDisplayTexts();
}

void TForm1::EncartaButton2Click()
{
    HexMode = true;
    showRefreshButtonIfResultVisible();
    showModeOnLamps();
    writeDisplayTexts();
}

void TForm1::EncartaButton3Click()
{
    HexMode = false;
    showModeOnLamps();
    SetSliders({0, 0, 0});
    writeDisplayTexts();
    Edit1->setText(colorCode());
    SetColor(EncartaButton4, clBtnFace);
    SetFontColor(EncartaButton4, clBlack);
}

void TForm1::EncartaButton4Click()
{
    EncartaButton5->setVisible(true);
    SetColor(Form2, Color(Panel1));
    // A minimised window would stay an entry on the task bar: the user must see it.
    Form2->setWindowState(Form2->windowState() & ~Qt::WindowMinimized);
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

void TForm1::EncartaButton5Click()
{
    SetColor(Form2, Color(Panel1));
}

void TForm1::EncartaButton6Click()
{
    close();
}

void TForm1::HemisphereButton1Click()
{
    Edit1->selectAll();
    CopyToClipboard(Edit1);
    MessageBox(QStringLiteral("Hexadizimalwert wurde in die\nZwischenablage kopiert."),
               QStringLiteral("Mitteilung ..."), MB_OK);
    Edit1->setText(colorCode());
    Remember(mixer::RgbOf(mixedColor()));
}

// Each slider that moves runs its change handler right here, before the next one is set.
void TForm1::SetSliders(mixer::Rgb rgb)
{
    ScrollBar1->setValue(rgb.red);
    ScrollBar2->setValue(rgb.green);
    ScrollBar3->setValue(rgb.blue);
}

PaletteWindow *TForm1::ShowPaletteWindow()
{
    if (!m_paletteWindow) {
        m_paletteWindow = new PaletteWindow(
            Store(), [this] { return mixer::RgbOf(Color(Panel1)); }, [this](mixer::Rgb rgb) { SetSliders(rgb); }, this);
        // After the window's own handlers: the palette only follows the colour.
        for (QScrollBar *slider : {ScrollBar1, ScrollBar2, ScrollBar3})
            connect(slider, &QScrollBar::valueChanged, m_paletteWindow, &PaletteWindow::ColourChanged);
    }
    m_paletteWindow->ColourChanged();
    m_paletteWindow->show();
    m_paletteWindow->raise();
    m_paletteWindow->activateWindow();
    return m_paletteWindow;
}

ColourStore *TForm1::Store()
{
    if (!m_store) {
        m_store = new ColourStore(ColourStore::DefaultFolder(), this);
        connect(m_store, &ColourStore::problem, this, &TForm1::tellStoreProblem);
    }
    return m_store;
}

void TForm1::Remember(mixer::Rgb rgb)
{
    Store()->AddToHistory(rgb);
}

// The palette window shows it in its status line; without it, a box that waits for nobody.
void TForm1::tellStoreProblem(const QString &message)
{
    if (m_paletteWindow && m_paletteWindow->isVisible())
        return;
    auto *box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Farben aufbewahren"), message, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("StoreProblem"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void TForm1::showRefreshButtonIfResultVisible()
{
    if (Form2 && Form2->isVisible())
        EncartaButton5->setVisible(true);
}

void TForm1::showModeOnLamps()
{
    if (HexMode) {
        ZorbLed1->LedOff();
        ZorbLed2->LedOn();
    } else {
        ZorbLed1->LedOn();
        ZorbLed2->LedOff();
    }
}

void TForm1::writeDisplayTexts()
{
    for (const Channel channel : kChannels)
        display(channel)->setText(valueText(channel));
}

int TForm1::value(Channel channel) const
{
    switch (channel) {
    case Channel::Red:
        return ScrollBar1->value();
    case Channel::Green:
        return ScrollBar2->value();
    case Channel::Blue:
        return ScrollBar3->value();
    }
    return 0;
}

TNumericEdit *TForm1::display(Channel channel) const
{
    switch (channel) {
    case Channel::Red:
        return NumericEdit1;
    case Channel::Green:
        return NumericEdit2;
    case Channel::Blue:
        return NumericEdit3;
    }
    return nullptr;
}

QString TForm1::valueText(Channel channel) const
{
    return QString::fromStdString(mixer::ValueText(value(channel), HexMode));
}

QString TForm1::colorCode() const
{
    return ColourText::Code({value(Channel::Red), value(Channel::Green), value(Channel::Blue)});
}

mixer::Color TForm1::mixedColor() const
{
    return mixer::MixedColor(value(Channel::Red), value(Channel::Green), value(Channel::Blue));
}
