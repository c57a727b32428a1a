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

namespace {

QString stateWord(bool lit)
{
    return lit ? QStringLiteral("an") : QStringLiteral("aus");
}

} // namespace

QString AccessibleLamp::text(QAccessible::Text t) const
{
    QString word = stateWord(isLit());
    QString own = QAccessibleWidget::text(t);
    switch (t) {
    case QAccessible::Value:
        return word;
    case QAccessible::Description:
        return own.isEmpty() ? word : word + QStringLiteral(". ") + own;
    default:
        return own;
    }
}

void *AccessibleLamp::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString AccessibleLamp::reviewText() const
{
    return QStringLiteral("%1 %2").arg(text(QAccessible::Name), stateWord(isLit())).trimmed();
}

QRect AccessibleLamp::reviewRect() const
{
    return rect();
}
