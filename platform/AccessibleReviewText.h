// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleTextInterface>

// The words a screen reader's review of the screen (Orca's flat review) reads at a control that draws no text
// of its own. Without a text the review tells a slider by its role and a percentage only, without its name,
// and a check box by the screen reader's own state words. Read-only: no caret, no selection; the control's
// whole place on the screen is shared out among the characters.
class AccessibleReviewText : public QAccessibleTextInterface
{
public:
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

protected:
    virtual QString reviewText() const = 0;
    // On the screen.
    virtual QRect reviewRect() const = 0;
};
