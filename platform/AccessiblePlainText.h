// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// What a text without formatting answers through an accessible text interface, whoever shows it.
namespace AccessiblePlainText {

// The characters from startOffset to endOffset (-1: to the end), clamped to the text.
QString Substring(const QString &text, int startOffset, int endOffset);

// The run of equal attributes around offset: the whole text, for any offset from 0 to its end; -1, -1 outside.
void AttributeRun(const QString &text, int offset, int *startOffset, int *endOffset);

} // namespace AccessiblePlainText
