// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "BindClick.h"

#include <QShortcut>
#include <QWidget>

void BindClick(QWidget *window, const QKeySequence &key, QWidget *control)
{
    auto *shortcut = new QShortcut(key, window);
    QObject::connect(shortcut, &QShortcut::activated, control, [control] {
        if (control->isVisible())
            QMetaObject::invokeMethod(control, "click");
    });
    control->setProperty("accessibleShortcut", key.toString(QKeySequence::PortableText));
    const QString hint = QStringLiteral("Taste: ") + key.toString(QKeySequence::NativeText);
    const QString description = control->accessibleDescription();
    if (!description.contains(hint))
        control->setAccessibleDescription(description.isEmpty() ? hint : description + QStringLiteral(". ") + hint);
}
