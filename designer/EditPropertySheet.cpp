// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "EditPropertySheet.h"

bool EditPropertySheet::isVisible(int index) const
{
    if (propertyName(index) == QLatin1String("maxLength") && propertyGroup(index) == QLatin1String("QLineEdit"))
        return false;
    return ForwardingPropertySheet::isVisible(index);
}
