/*
 * Builds each accessibility event on the stack and hands it to Qt at once through
 * QAccessible::updateAccessibility, keeping no state between calls.
 */
#include "AssistiveEvents.h"

#include <QAccessible>

void TellTextEdits(QObject *object, const QList<TextEdit> &edits)
{
    for (const TextEdit &edit : edits) {
        // An edit with both texts empty also lands here, as an insertion of nothing.
        if (edit.removed.isEmpty()) {
            QAccessibleTextInsertEvent inserted(object, edit.at, edit.inserted);
            QAccessible::updateAccessibility(&inserted);
        } else if (edit.inserted.isEmpty()) {
            QAccessibleTextRemoveEvent removed(object, edit.at, edit.removed);
            QAccessible::updateAccessibility(&removed);
        } else {
            QAccessibleTextUpdateEvent replaced(object, edit.at, edit.removed, edit.inserted);
            QAccessible::updateAccessibility(&replaced);
        }
    }
}

void TellSelection(QObject *object, int start, int end, int cursor)
{
    QAccessibleTextSelectionEvent selected(object, start, end);
    // The constructor puts the cursor at `end`; a selection from 2 to 5 made backwards has it at
    // 2.
    selected.setCursorPosition(cursor);
    QAccessible::updateAccessibility(&selected);
}

void TellCaret(QObject *object, int cursor)
{
    QAccessibleTextCursorEvent moved(object, cursor);
    QAccessible::updateAccessibility(&moved);
}
