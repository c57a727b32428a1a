// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "AccessibleLamp.h"

QAccessible::State AccessibleLamp::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = isLit();
    state.readOnly = true;
    return state;
}

QString AccessibleLamp::text(QAccessible::Text t) const
{
    QString stateWord = isLit() ? QStringLiteral("an") : QStringLiteral("aus");
    QString own = QAccessibleWidget::text(t);
    switch (t) {
    case QAccessible::Value:
        return stateWord;
    case QAccessible::Description:
        return own.isEmpty() ? stateWord : stateWord + QStringLiteral(". ") + own;
    default:
        return own;
    }
}
