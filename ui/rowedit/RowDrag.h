#pragma once

#include "RowModel.h"
#include "RowText.h"
#include "ScreenModel.h"

#include <Qt>
#include <optional>

class QDropEvent;
class QMimeData;

// A drag over a row: its text, split into rows once for the whole drag, since asking a source in
// another program for it is a round trip to that program; and where the row shows the drop would
// go.
class RowDrag final
{
public:
    // The lines of the drag that carries `data`, split for `rowCount` rows; none without text.
    const SplitText *Lines(const QMimeData *data, int rowCount);
    // The drag left or dropped.
    void End() { m_drag.reset(); }

    // The action to answer the drag or drop of `event` with, at `position` of row `row` of
    // `screen`, as Answer gives it for what would go in; Qt::IgnoreAction for a drag of no text.
    Qt::DropAction AnswerAt(const QDropEvent &event, const ScreenModel &screen, int row,
                            int position);

    // The action to answer a drag with that would put in `taken` of its text, of those the source
    // `offered`: the one it proposed, or a move, when all of it goes in; a copy, so that the
    // source keeps everything, when part of it does; none else.
    static Qt::DropAction Answer(Taken taken, Qt::DropActions offered, Qt::DropAction proposed);

private:
    struct Drag
    {
        const QMimeData *data = nullptr; // which drag it is; never read through
        std::optional<SplitText> text;
    };
    std::optional<Drag> m_drag;
};
