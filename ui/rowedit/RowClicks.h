#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <optional>

class RowLayout;

// What the left button selects in a row, as in a line edit: a press puts the cursor where it
// lands, or with Shift moves the cursor there and keeps the other end; a drag moves the cursor to
// where the button is, or well below or above the press (QStyleHints'
// mouseQuickSelectionThreshold) to the end or the start of the row; a press soon after a double
// click, near it, selects the whole row.
class RowClicks final
{
public:
    struct Selection
    {
        int anchor = 0;
        int cursor = 0;
    };

    // Whether a press at `point` is the third click of a triple click.
    bool IsThirdClick(QPoint point) const;
    // A press at `point`; with `extends`, of the selection whose other end is `anchor`.
    Selection Press(const RowLayout &layout, QPoint point, bool extends, int anchor);
    // A move to `point` with the button held, in a row of `size` in a field laid out right to left
    // or not: a line edit's quick selection takes the field's direction, not the text's.
    Selection Drag(const RowLayout &layout, QPoint point, int anchor, int size,
                   bool rightToLeft) const;
    void DoubleClicked(QPoint point);
    void Released() { m_pressedAt.reset(); }

private:
    std::optional<QPoint> m_pressedAt; // where a press that goes on began
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickedAt;
};
