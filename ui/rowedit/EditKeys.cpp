/*
 * Matches one key event statelessly; the added Ctrl+Y test fails with Shift held too.
 */
#include "EditKeys.h"

#include <QKeyEvent>
#include <QKeySequence>

bool Redoes(const QKeyEvent &key)
{
    return key.matches(QKeySequence::Redo) ||
           (key.key() == Qt::Key_Y && key.modifiers() == Qt::ControlModifier);
}
