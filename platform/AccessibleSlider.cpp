// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "AccessibleSlider.h"

#include <QAbstractSlider>

AccessibleSlider::AccessibleSlider(QAbstractSlider *slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

QAbstractSlider *AccessibleSlider::slider() const
{
    return static_cast<QAbstractSlider *>(widget());
}

QString AccessibleSlider::text(QAccessible::Text t) const
{
    return t == QAccessible::Value ? QString::number(slider()->value()) : QAccessibleWidget::text(t);
}

void *AccessibleSlider::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QVariant AccessibleSlider::currentValue() const
{
    return slider()->value();
}

// As a user would move it: only while it is enabled, and into its range.
void AccessibleSlider::setCurrentValue(const QVariant &value)
{
    if (slider()->isEnabled())
        slider()->setValue(value.toInt());
}

QVariant AccessibleSlider::maximumValue() const
{
    return slider()->maximum();
}

QVariant AccessibleSlider::minimumValue() const
{
    return slider()->minimum();
}

QVariant AccessibleSlider::minimumStepSize() const
{
    return slider()->singleStep();
}

QString AccessibleSlider::reviewText() const
{
    return QStringLiteral("%1 Schieberegler %2").arg(text(QAccessible::Name)).arg(slider()->value()).trimmed();
}

QRect AccessibleSlider::reviewRect() const
{
    return rect();
}
