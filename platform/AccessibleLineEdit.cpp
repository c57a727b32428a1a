// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "AccessibleLineEdit.h"

#include "AccessiblePlainText.h"

#include <QFontMetrics>
#include <QLineEdit>

AccessibleLineEdit::AccessibleLineEdit(QLineEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

QAccessibleInterface *AccessibleLineEdit::Create(const QString &className, QObject *object)
{
    if (className != QLatin1String("QLineEdit"))
        return nullptr;
    auto *edit = qobject_cast<QLineEdit *>(object);
    return edit ? new AccessibleLineEdit(edit) : nullptr;
}

QLineEdit *AccessibleLineEdit::lineEdit() const
{
    return static_cast<QLineEdit *>(widget());
}

QString AccessibleLineEdit::shownText() const
{
    return lineEdit()->echoMode() == QLineEdit::Normal ? lineEdit()->text() : lineEdit()->displayText();
}

QAccessible::State AccessibleLineEdit::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = lineEdit()->isReadOnly();
    state.editable = !state.readOnly;
    state.selectableText = true;
    state.passwordEdit = lineEdit()->echoMode() != QLineEdit::Normal;
    return state;
}

QString AccessibleLineEdit::text(QAccessible::Text t) const
{
    return t == QAccessible::Value ? shownText() : QAccessibleWidget::text(t);
}

void AccessibleLineEdit::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    if (!lineEdit()->isReadOnly())
        lineEdit()->setText(text);
}

void *AccessibleLineEdit::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

void AccessibleLineEdit::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = lineEdit()->selectionEnd();
}

int AccessibleLineEdit::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

void AccessibleLineEdit::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

void AccessibleLineEdit::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const
{
    return AccessiblePlainText::Substring(shownText(), startOffset, endOffset);
}

int AccessibleLineEdit::characterCount() const
{
    return int(shownText().size());
}

// Measured from the text cursor, which the edit places for its alignment and scrolling: a character lies
// as far from it as the text between them is wide.
QRect AccessibleLineEdit::characterRect(int offset) const
{
    const QString shown = shownText();
    if (offset < 0 || offset > shown.size())
        return {};
    const QFontMetrics metrics(lineEdit()->font());
    const QRect cursor = lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = cursor.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(lineEdit()->cursorPosition()));
    const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 1;
    return {lineEdit()->mapToGlobal(QPoint(x, cursor.top())), QSize(width, cursor.height())};
}

int AccessibleLineEdit::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = lineEdit()->mapFromGlobal(point);
    return lineEdit()->rect().contains(local) ? lineEdit()->cursorPositionAt(local) : -1;
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex)
{
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

// A plain edit has no formatting: its whole text is one run, wherever it is asked.
QString AccessibleLineEdit::attributes(int offset, int *startOffset, int *endOffset) const
{
    AccessiblePlainText::AttributeRun(shownText(), offset, startOffset, endOffset);
    return {};
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void AccessibleLineEdit::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString &text)
{
    if (lineEdit()->isReadOnly())
        return;
    QString changed = lineEdit()->text();
    startOffset = qBound(0, startOffset, int(changed.size()));
    endOffset = qBound(startOffset, endOffset, int(changed.size()));
    lineEdit()->setText(changed.replace(startOffset, endOffset - startOffset, text));
}
