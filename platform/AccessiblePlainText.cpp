// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "AccessiblePlainText.h"

namespace AccessiblePlainText {

QString Substring(const QString &text, int startOffset, int endOffset)
{
    const int size = int(text.size());
    startOffset = qBound(0, startOffset, size);
    endOffset = endOffset < 0 ? size : qBound(startOffset, endOffset, size);
    return text.mid(startOffset, endOffset - startOffset);
}

void AttributeRun(const QString &text, int offset, int *startOffset, int *endOffset)
{
    const int size = int(text.size());
    const bool inside = offset >= 0 && offset <= size;
    *startOffset = inside ? 0 : -1;
    *endOffset = inside ? size : -1;
}

} // namespace AccessiblePlainText
