// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "Locale.h"

#include <QLocale>

QString SystemDecimalSeparator()
{
    return QLocale::system().decimalPoint().left(1);
}
