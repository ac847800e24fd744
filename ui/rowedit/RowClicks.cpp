/*
 * Turns the mouse's points into an anchor and a cursor, which the caller puts into the model.
 * Press keeps its point until Released, for Drag to measure from. DoubleClicked starts the timer
 * that IsThirdClick reads.
 */
#include "RowClicks.h"

#include "RowLayout.h"

#include <QGuiApplication>
#include <QStyleHints>

bool RowClicks::IsThirdClick(QPoint point) const
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    // A timer that was never started has no defined elapsed time, so isValid() is asked first.
    return m_sinceDoubleClick.isValid() &&
           m_sinceDoubleClick.elapsed() < hints->mouseDoubleClickInterval() &&
           (point - m_doubleClickedAt).manhattanLength() < hints->startDragDistance();
}

RowClicks::Selection RowClicks::Press(const RowLayout &layout, QPoint point, bool extends,
                                      int anchor)
{
    m_pressedAt = point;
    const int position = layout.PositionAt(point.x());
    return {extends ? anchor : position, position};
}

RowClicks::Selection RowClicks::Drag(const RowLayout &layout, QPoint point, int anchor, int size,
                                     bool rightToLeft) const
{
    const int threshold = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
    // With a threshold of 20 and a press at y 10, y 31 jumps to the end, while y 30 still follows
    // x.
    if (m_pressedAt && threshold > 0 && point.y() > m_pressedAt->y() + threshold)
        return {anchor, rightToLeft ? 0 : size};
    if (m_pressedAt && threshold > 0 && point.y() + threshold < m_pressedAt->y())
        return {anchor, rightToLeft ? size : 0};
    return {anchor, layout.PositionAt(point.x())};
}

void RowClicks::DoubleClicked(QPoint point)
{
    m_sinceDoubleClick.start();
    m_doubleClickedAt = point;
}
