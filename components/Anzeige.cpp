// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "Anzeige.h"

#include "ComponentRegistry.h"
#include "ComponentsAccessible.h"

#include <QAccessible>

namespace {

constexpr int DefaultSize = 25;

} // namespace

TAnzeige::TAnzeige(QWidget *parent) : TGraphicControl(parent)
{
    resize(DefaultSize, DefaultSize);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Components::InstallAccessibleFactory();
}

QSize TAnzeige::sizeHint() const
{
    return QSize(DefaultSize, DefaultSize);
}

void TAnzeige::SetFarbe_on(TColor Value)
{
    m_colorOn = Value;
    Invalidate();
}

void TAnzeige::SetFarbe_off(TColor Value)
{
    m_colorOff = Value;
    Invalidate();
}

void TAnzeige::SetStatus(bool Value)
{
    const bool was = m_status;
    m_status = Value;
    Invalidate();
    // Assistive technology hears of the switch.
    if (was != Value && QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void TAnzeige::Paint()
{
    TGraphicControl::Paint();
    const int W = width();
    const int H = height();

    Canvas.Pen.Style = psClear;
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = m_status ? m_colorOn : m_colorOff;
    Canvas.Rectangle(0, 0, W, H);

    // Inset by half the pen width, so each line lies along one edge.
    Canvas.Pen.Color = clBlack;
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Width = 2;
    Canvas.MoveTo(1, 1);
    Canvas.LineTo(1, H - 1);
    Canvas.LineTo(W - 1, H - 1);
    Canvas.LineTo(W - 1, 1);
    Canvas.LineTo(1, 1);
}

namespace Anzeige {

void Register()
{
    RegisterComponents<TAnzeige>({
        QStringLiteral("Beispiele"),
        QStringLiteral("Anzeige.h"),
        QStringLiteral("Zweifarbige Statuslampe"),
        QStringLiteral("Eine quadratische Lampe mit schwarzem Rahmen. Ist Status wahr, leuchtet sie in "
                       "Color_on, sonst in Color_off."),
        QStringLiteral(":/TANZEIGE.png"),
    });
}

} // namespace Anzeige
