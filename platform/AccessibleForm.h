// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class TForm;

// A form as assistive technology sees it: a window, not the anonymous pane Qt makes of a plain widget.
class AccessibleForm : public QAccessibleWidget
{
public:
    explicit AccessibleForm(TForm *form);

    // For QAccessible::installFactory: every TForm and every form derived from it.
    static QAccessibleInterface *Create(const QString &className, QObject *object);
};
