// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "AccessibleForm.h"

#include "TForm.h"

AccessibleForm::AccessibleForm(TForm *form) : QAccessibleWidget(form, QAccessible::Window) {}

QAccessibleInterface *AccessibleForm::Create(const QString &className, QObject *object)
{
    // Qt asks for each class of the object's hierarchy in turn, the most derived first; a form's own class
    // has no interface of its own, so the answer comes when TForm is asked for.
    if (className != QLatin1String(TForm::staticMetaObject.className()))
        return nullptr;
    auto *form = qobject_cast<TForm *>(object);
    return form ? new AccessibleForm(form) : nullptr;
}
