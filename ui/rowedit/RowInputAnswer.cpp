/*
 * Answers an input method's queries from the row's state, text and layout, and changes none of
 * them. One position is worked out first, and the cursor position and the text before and after it
 * are answered from that position.
 */
#include "RowInputAnswer.h"

#include "RowLayout.h"
#include "RowRules.h"

#include <QPointF>
#include <algorithm>
#include <cstdlib>

QVariant RowInputAnswer(Qt::InputMethodQuery query, const QVariant &argument, const QString &text,
                        const RowModel::State &now, const RowLayout &layout, int cursorWidth)
{
    const QPointF point = argument.toPointF();
    // A null point counts as no point and gives the cursor; otherwise only x matters, as the row
    // is a single line.
    const int position = point.isNull() ? now.cursor : layout.PositionAt(point.x());
    const int selectionStart = std::min(now.cursor, now.anchor);
    switch (query) {
    case Qt::ImCursorRectangle:
        return layout.CursorRect(cursorWidth);
    case Qt::ImAnchorRectangle:
        return now.HasSelection() ? layout.CursorRectAt(now.anchor, cursorWidth)
                                  : layout.CursorRect(cursorWidth);
    case Qt::ImCursorPosition:
    case Qt::ImAbsolutePosition:
        return position;
    case Qt::ImSurroundingText:
        return text;
    case Qt::ImCurrentSelection:
        // With the anchor at 5 and the cursor at 2 this takes three characters from 2; without a
        // selection the length is 0.
        return text.mid(selectionStart, std::abs(now.cursor - now.anchor));
    case Qt::ImMaximumTextLength:
        return int(RowLength);
    case Qt::ImAnchorPosition:
        return now.anchor;
    case Qt::ImReadOnly:
        return false;
    case Qt::ImTextBeforeCursor:
        return text.left(position);
    case Qt::ImTextAfterCursor:
        return text.mid(position);
    default:
        return {};
    }
}
