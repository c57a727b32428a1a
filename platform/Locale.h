// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The decimal separator of the user's regional settings, as one character.
QString SystemDecimalSeparator();
