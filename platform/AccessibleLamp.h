// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

// A two-state lamp as a screen reader knows it: a read-only check box, checked while lit (Qt's indicator role
// reaches AT-SPI as "unknown", which a screen reader skips). Its state word ("an", "aus") is its value and
// begins its description.
class AccessibleLamp : public QAccessibleWidget
{
public:
    explicit AccessibleLamp(QWidget *lamp) : QAccessibleWidget(lamp, QAccessible::CheckBox) {}

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

protected:
    virtual bool isLit() const = 0;
};
