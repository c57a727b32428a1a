// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "AccessibleReviewText.h"

#include <QAccessibleWidget>

// A two-state lamp as a screen reader knows it: a read-only check box, checked while lit (Qt's indicator role
// reaches AT-SPI as "unknown", which a screen reader skips). Its state word ("an", "aus") is its value and
// begins its description; a review of the screen reads it with its name ("Dezimalanzeige an").
class AccessibleLamp : public QAccessibleWidget, public AccessibleReviewText
{
public:
    explicit AccessibleLamp(QWidget *lamp) : QAccessibleWidget(lamp, QAccessible::CheckBox) {}

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    using AccessibleReviewText::text;
    void *interface_cast(QAccessible::InterfaceType t) override;

protected:
    virtual bool isLit() const = 0;
    QString reviewText() const override;
    QRect reviewRect() const override;
};
