// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "AccessibleReviewText.h"

#include <QAccessibleWidget>

class QAbstractSlider;

// A bar that sets a value, as a screen reader should call it: a slider ("Schieberegler"), not a scroll bar
// ("Rollbalken"), which moves a view and is what Qt calls every QScrollBar. A review of the screen reads it
// as "Rot Schieberegler 255".
class AccessibleSlider : public QAccessibleWidget, public QAccessibleValueInterface, public AccessibleReviewText
{
public:
    explicit AccessibleSlider(QAbstractSlider *slider);

    QString text(QAccessible::Text t) const override;
    using AccessibleReviewText::text;
    void *interface_cast(QAccessible::InterfaceType t) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

protected:
    QString reviewText() const override;
    QRect reviewRect() const override;

private:
    QAbstractSlider *slider() const;
};
