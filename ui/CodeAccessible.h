#pragma once

#include "CodeMemo.h"
#include "EditableTextAccessible.h"

#include <QTextCursor>
#include <QTextDocument>

// The code box, as a text of several lines that tools can edit, each call a step of the box's
// undo history. Qt's own description of a text box takes every offset a tool gives as it is,
// warning once for each beyond the text.
class CodeAccessible final : public EditableTextAccessible
{
public:
    explicit CodeAccessible(TCodeMemo *memo) : EditableTextAccessible(memo)
    {
        addControllingSignal(QStringLiteral("textChanged()"));
        WatchLength(memo, &QPlainTextEdit::textChanged);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !memo()->isReadOnly();
        s.readOnly = memo()->isReadOnly();
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = memo()->textCursor();
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return memo()->textCursor().hasSelection() ? 1 : 0; }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = memo()->textCursor();
        cursor.clearSelection();
        memo()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            memo()->setTextCursor(Cursor(startOffset, endOffset));
    }
    int cursorPosition() const override { return memo()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        memo()->setTextCursor(Cursor(position, position));
    }
    int characterCount() const override { return memo()->document()->characterCount() - 1; }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint inside = memo()->viewport()->mapFromGlobal(point);
        if (!memo()->viewport()->rect().contains(inside))
            return -1;
        return memo()->cursorForPosition(inside).position();
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        const QTextCursor kept = memo()->textCursor();
        const auto [start, end] = Range(startIndex, endIndex);
        memo()->setTextCursor(Cursor(end, end));
        memo()->ensureCursorVisible();
        memo()->setTextCursor(Cursor(start, start));
        memo()->ensureCursorVisible();
        memo()->setTextCursor(kept);
    }

    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (!memo()->isReadOnly())
            Cursor(startOffset, endOffset).insertText(text);
    }

private:
    TCodeMemo *memo() const { return static_cast<TCodeMemo *>(widget()); }
    QString Content() const override { return memo()->Text(); }
    QWidget *TextWidget() const override { return memo()->viewport(); }
    QRect CharacterRect(int offset) const override
    {
        QTextCursor cursor(memo()->document());
        cursor.setPosition(offset);
        const QRect left = memo()->cursorRect(cursor);
        cursor.movePosition(QTextCursor::NextCharacter);
        const QRect right = memo()->cursorRect(cursor);
        // The character's width where it ends on its own line; a caret's where the line wraps.
        if (right.top() != left.top())
            return left;
        return QRect(QPoint(std::min(left.left(), right.left()), left.top()),
                     QPoint(std::max(left.left(), right.left()), left.bottom()));
    }
    // A cursor over the range, held to the text, its position at the range's end.
    QTextCursor Cursor(int startOffset, int endOffset) const
    {
        const auto [start, end] = Range(startOffset, endOffset);
        QTextCursor cursor(memo()->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        return cursor;
    }
};
