// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "ColourDescription.h"

#include "ColourText.h"
#include "Controls.h"

#include <QColor>
#include <QEvent>
#include <QWidget>

QString ColourDescription(TColor color)
{
    const QColor rgb = toQColor(color);
    return QStringLiteral("Farbe %1: Rot %2, Grün %3, Blau %4")
        .arg(ColourText::Code({rgb.red(), rgb.green(), rgb.blue()}))
        .arg(rgb.red())
        .arg(rgb.green())
        .arg(rgb.blue());
}

ColourDescriber::ColourDescriber(QWidget *surface, const QString &more)
    : QObject(surface), m_surface(surface), m_more(more)
{
    surface->installEventFilter(this);
}

void ColourDescriber::Describe()
{
    m_surface->setAccessibleDescription(ColourDescription(Color(m_surface)) + m_more);
    Q_EMIT described(m_surface->accessibleDescription());
}

bool ColourDescriber::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends the change from within setPalette, so the description follows in the same step. A palette
    // inherited from the window, whose colour nobody set here, is no colour the surface was given.
    if (watched == m_surface && event->type() == QEvent::PaletteChange &&
        m_surface->palette().isBrushSet(QPalette::Active, m_surface->backgroundRole()))
        Describe();
    return QObject::eventFilter(watched, event);
}
