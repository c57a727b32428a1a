// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "Controls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QVariant>
#include <QWidget>
#include <stdexcept>

namespace {

constexpr char kColorProperty[] = "Color";

bool hasOwnColor(const QWidget *control)
{
    return control->metaObject()->indexOfProperty(kColorProperty) >= 0;
}

} // namespace

void SetColor(QWidget *control, TColor color)
{
    if (hasOwnColor(control)) {
        control->setProperty(kColorProperty, QVariant::fromValue(color));
        return;
    }
    QPalette palette = control->palette();
    palette.setColor(control->backgroundRole(), toQColor(color, palette));
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

TColor Color(const QWidget *control)
{
    if (hasOwnColor(control))
        return control->property(kColorProperty).value<TColor>();
    return fromQColor(control->palette().color(control->backgroundRole()));
}

void SetFontColor(QWidget *control, TColor color)
{
    QPalette palette = control->palette();
    const QColor resolved = toQColor(color, palette);
    // Labels draw with WindowText, edits with Text, buttons with ButtonText: the font colour is all three.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, resolved);
    control->setPalette(palette);
}

TColor FontColor(const QWidget *control)
{
    return fromQColor(control->palette().color(control->foregroundRole()));
}

void CopyToClipboard(QLineEdit *edit)
{
    const QString selected = edit->selectedText();
    edit->copy();
    if (!selected.isEmpty() && QGuiApplication::clipboard()->text() != selected)
        throw std::runtime_error("Der Text konnte nicht in die Zwischenablage kopiert werden: die Zwischenablage "
                                 "hat ihn nicht angenommen. Bitte noch einmal versuchen.");
}
