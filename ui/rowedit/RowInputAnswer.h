#pragma once

#include "RowModel.h"

#include <QVariant>
#include <Qt>

class RowLayout;

// What a row answers an input method, as a line edit answers it: of the position at the point
// `argument` holds, where it holds one (as QLineEdit's inputMethodQuery with an argument), or of
// the cursor. The row holds `text` (never a null string, as a line edit's) with the cursor and
// selection of `now`, laid out in `layout`, its caret `cursorWidth` wide. An invalid answer
// leaves the query to the widget: whether it is enabled, its font, and what every widget answers.
QVariant RowInputAnswer(Qt::InputMethodQuery query, const QVariant &argument, const QString &text,
                        const RowModel::State &now, const RowLayout &layout, int cursorWidth);
