#pragma once

#include "RowModel.h"

class QObject;

// Tells assistive tools of the changes of an editable text of `object`, each as it was made, where
// it was made: an insertion, a deletion, or a replacement (which AT-SPI tells as a deletion and an
// insertion at the same place); of its selection, -1 to -1 where there is none; and of a move of
// its caret with nothing selected, as Qt's own line edit tells them.
void TellTextEdits(QObject *object, const QList<TextEdit> &edits);
void TellSelection(QObject *object, int start, int end, int cursor);
void TellCaret(QObject *object, int cursor);
