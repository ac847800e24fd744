#pragma once

#include "RowModel.h"
#include "RowText.h"

#include <QStringList>
#include <vector>

// One row's part of a paste: what RowModel::Fit makes of row `row`.
struct PlannedRow
{
    int row = 0;
    RowModel::Fitted fitted;
};

// What a paste makes of the rows, and how much of its text goes in. Where that is Nothing, no row
// changes and the plan holds none.
struct PastePlan
{
    Taken taken = Taken::Nothing;
    std::vector<PlannedRow> rows; // from the row pasted into down, each at most once
};

// Plans putting `text` in place of `range` of row `row` of rows that hold `texts`, row 0 at the
// top, changing nothing: its first line there, the others into the rows below, one each, as far as
// there are rows; what stood after the range follows the last line that goes in, as in a text
// editor. A row below takes its line but for what that tail needs, and the tail always goes in;
// what the row held goes, even where nothing of its line fits. Nothing goes in where the first row
// can take nothing of its line, or where no row would change, as with a line break alone at the
// end of the last row. Less than All goes in where lines have no row, or where SplitRows left
// anything out.
PastePlan PlanPaste(const QStringList &texts, int row, const SplitText &text, TextRange range);
