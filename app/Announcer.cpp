// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "Announcer.h"

#include <QApplication>

Announcer::Announcer(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::Announce(const QString &message, QWidget *fallback)
{
    QWidget *window = QApplication::activeWindow() ? QApplication::activeWindow() : fallback;
    if (!window)
        return;
    auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->Say(message);
}

// A screen reader speaks a notification as it appears; one already shown appears anew.
void Announcer::Say(const QString &message)
{
    setAccessibleName(message);
    hide();
    show();
}
