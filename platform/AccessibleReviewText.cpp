// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "AccessibleReviewText.h"

#include "AccessiblePlainText.h"

#include <QRect>

void AccessibleReviewText::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString AccessibleReviewText::text(int startOffset, int endOffset) const
{
    return AccessiblePlainText::Substring(reviewText(), startOffset, endOffset);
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
    AccessiblePlainText::AttributeRun(reviewText(), offset, startOffset, endOffset);
    return {};
}
