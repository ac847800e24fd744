#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <utility>

// An entry field for one row of the calculator screen. It holds one line of at most RowLength
// characters (code points) with none of the characters barred from a row, and every way text
// comes in takes one path, Insert: keys, input-method commits, paste (shortcut, context menu,
// middle click), drops, and screen readers and other assistive tools.
// - Characters barred from a row are left out; what does not fit is left out from the end of
//   what comes in, whole user-perceived characters at a time, so no letter loses its accent and no
//   flag is split. What stands in the row is never changed to make room.
// - Text of several lines fills this row and the rows below it, one line each, through the
//   handler that the window gives (SetLinesBelow); see Insert.
// - Each change is one step in the row's undo history, which no input resets.
class TRowEdit final : public QLineEdit
{
    Q_OBJECT

public:
    // How much of a text went in.
    enum class Taken { Nothing, Part, All };

    // Takes text of several lines that comes into this row: its first line goes in place of the
    // row's selection or at its cursor, the rest into the rows below, and the text after the
    // cursor follows the last line that goes in. Returns how much of the lines went in.
    using LinesBelow = std::function<Taken(TRowEdit &row, const QStringList &lines)>;

    explicit TRowEdit(QWidget *parent = nullptr);

    void SetLinesBelow(LinesBelow linesBelow) { m_linesBelow = std::move(linesBelow); }

    // Puts `text` in place of the selection, or at the cursor, as a user's paste does.
    Taken Insert(QStringView text);

    // Replaces the characters from `start` to `end` with as much of `line` as fits, followed by
    // `tail` (which must fit), as one undo step; the cursor ends after the line. Returns whether
    // all of `line` went in.
    bool Replace(int start, int end, QStringView line, QStringView tail = {});

    // Where input goes: the selection, or the cursor as an empty range.
    std::pair<int, int> InsertionRange() const;

    // Where the character at `position` is drawn, in the field's coordinates.
    QRect CharacterRect(int position) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    Taken InsertLine(QStringView line, bool dryRun = false);
    // How many UTF-16 units of `line` fit in place of the characters from `start` to `end`,
    // followed by `tail`.
    qsizetype Fits(int start, int end, QStringView line, QStringView tail = {}) const;
    void SeparateUndoStep();

    LinesBelow m_linesBelow;
};
