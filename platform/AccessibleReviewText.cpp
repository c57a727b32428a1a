// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "AccessibleReviewText.h"

#include <QRect>

void AccessibleReviewText::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString AccessibleReviewText::text(int startOffset, int endOffset) const
{
    const QString shown = reviewText();
    startOffset = qBound(0, startOffset, int(shown.size()));
    endOffset = endOffset < 0 ? int(shown.size()) : qBound(startOffset, endOffset, int(shown.size()));
    return shown.mid(startOffset, endOffset - startOffset);
}

int AccessibleReviewText::characterCount() const
{
    return int(reviewText().size());
}

QRect AccessibleReviewText::characterRect(int offset) const
{
    const int count = characterCount();
    if (offset < 0 || offset >= count)
        return {};
    const QRect place = reviewRect();
    const int left = place.left() + place.width() * offset / count;
    const int right = place.left() + place.width() * (offset + 1) / count;
    return {left, place.top(), qMax(1, right - left), place.height()};
}

int AccessibleReviewText::offsetAtPoint(const QPoint &point) const
{
    const QRect place = reviewRect();
    if (!place.contains(point) || place.width() <= 0)
        return -1;
    return (point.x() - place.left()) * characterCount() / place.width();
}

// No formatting: the whole text is one run.
QString AccessibleReviewText::attributes(int offset, int *startOffset, int *endOffset) const
{
    const int count = characterCount();
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = count;
    return {};
}
