/*
 * Answers a drag by what the row would take of its text. AnswerAt gets the lines from Lines, asks
 * the screen how much would go in, and lets Answer match that with the actions the source offers.
 */
#include "RowDrag.h"

#include <QDropEvent>
#include <QMimeData>

const SplitText *RowDrag::Lines(const QMimeData *data, int rowCount)
{
    // The address alone tells drags apart, and a later drag may reuse it, so End has to run
    // between them. A drag without text is remembered too.
    if (!m_drag || m_drag->data != data) {
        m_drag = Drag{data, std::nullopt};
        if (data && data->hasText())
            m_drag->text = SplitRows(data->text(), rowCount);
    }
    return m_drag->text ? &*m_drag->text : nullptr;
}

Qt::DropAction RowDrag::AnswerAt(const QDropEvent &event, const ScreenModel &screen, int row,
                                 int position)
{
    const SplitText *text = Lines(event.mimeData(), screen.RowCount());
    return text ? Answer(screen.WouldDrop(row, *text, position), event.possibleActions(),
                         event.proposedAction())
                : Qt::IgnoreAction;
}

Qt::DropAction RowDrag::Answer(Taken taken, Qt::DropActions offered, Qt::DropAction proposed)
{
    switch (taken) {
    case Taken::All:
        // A proposed link, say, falls through to a move if offered, else to a copy.
        if ((proposed == Qt::MoveAction || proposed == Qt::CopyAction) && offered & proposed)
            return proposed;
        return offered & Qt::MoveAction   ? Qt::MoveAction
               : offered & Qt::CopyAction ? Qt::CopyAction
                                          : Qt::IgnoreAction;
    case Taken::Part: // the source keeps all it had: only a copy is honest
        return offered & Qt::CopyAction ? Qt::CopyAction : Qt::IgnoreAction;
    case Taken::Nothing:
        break;
    }
    return Qt::IgnoreAction;
}
