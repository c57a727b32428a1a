// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include "TColor.h"

#include <QObject>
#include <QString>

class QWidget;

// "Farbe #FA96C8: Rot 250, Grün 150, Blau 200", the description of what shows a colour.
QString ColourDescription(TColor color);

// Keeps the accessible description of a surface that shows a colour through its palette (SetColor) current:
// whenever its colour is set, it is described, `more` after the colour, before SetColor returns, so a screen
// reader finds the new colour at the very moment the surface shows it. Until its colour is first set the
// surface keeps the description it has. Lives as long as the surface.
class ColourDescriber : public QObject
{
    Q_OBJECT

public:
    explicit ColourDescriber(QWidget *surface, const QString &more = QString());

    // Describes the colour the surface shows now, set or not.
    void Describe();

Q_SIGNALS:
    // The surface's new description, for what tells the same colour in other words.
    void described(const QString &description);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_surface;
    QString m_more;
};
