#pragma once

#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <utility>

class QMenu;

// An entry field for one row of the calculator screen. It holds one line of at most RowLength
// characters (code points) with none of the characters barred from a row, and owns its editing:
// every change, whatever brings it (keys, input-method commits, paste by shortcut, context menu or
// middle click, drops, screen readers and other assistive tools), takes one path, Apply, which
// records it in the row's own undo history.
// - Characters barred from a row are left out; what does not fit is left out from the end of
//   what comes in, whole user-perceived characters at a time, so no letter loses its accent and no
//   flag is split. What stands in the row is never changed to make room.
// - Text of several lines fills this row and the rows below it, one line each, through the
//   handler that the window gives (SetLinesBelow); see Insert.
// - Undo history: a run of typed characters is one step, and so is a run of Backspaces or of
//   Deletes; every other change is a step of its own. Nothing resets it.
class TRowEdit final : public QLineEdit
{
    Q_OBJECT

public:
    // How much of a text went in, or would go in.
    enum class Taken { Nothing, Part, All };

    // A range of the row's text, in UTF-16 offsets; empty at a position.
    struct Range
    {
        int start = 0;
        int end = 0;
        friend bool operator==(const Range &a, const Range &b)
        {
            return a.start == b.start && a.end == b.end;
        }
        friend bool operator!=(const Range &a, const Range &b) { return !(a == b); }
    };

    // Takes text of several lines that comes into this row in place of `range`: its first line
    // goes there, the rest into the rows below, and the text after the range follows the last
    // line that goes in. Returns how much of the lines went in; with `dryRun`, how much would,
    // changing nothing.
    using LinesBelow =
        std::function<Taken(TRowEdit &row, Range range, const QStringList &lines, bool dryRun)>;

    explicit TRowEdit(QWidget *parent = nullptr);

    void SetLinesBelow(LinesBelow linesBelow) { m_linesBelow = std::move(linesBelow); }

    // Puts `text` in place of `range`, as a user's paste does; with `dryRun`, only tells how much
    // would go in.
    Taken Insert(QStringView text, Range range, bool dryRun = false);
    // The same at the selection, or the cursor.
    Taken Insert(QStringView text) { return Insert(text, InsertionRange()); }

    // Puts as much of `line` as fits in place of `range`, followed by `tail` (which must fit), as
    // one undo step; the cursor ends after the line. Returns how much of `line` went in, Nothing
    // (changing nothing) when `line` is not empty, none of it fits and there is no tail. With
    // `dryRun`, only tells.
    Taken Replace(Range range, QStringView line, QStringView tail = {}, bool dryRun = false);

    // Where input goes: the selection, or the cursor as an empty range.
    Range InsertionRange() const;

    // Where the character at `position` is drawn, in the field's coordinates; empty outside the
    // text.
    QRect CharacterRect(int position) const;

    bool CanUndo() const { return !m_undo.isEmpty(); }
    bool CanRedo() const { return !m_redo.isEmpty(); }

    // The most steps the undo history keeps; the oldest go first.
    static constexpr qsizetype UndoLimit = 1000;

public slots:
    void Undo();
    void Redo();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // What joins a change to the step before it: a run of one kind, with no move in between.
    enum class Run { None, Typing, Backspace, Delete };

    // The text with the cursor and the other end of the selection.
    struct State
    {
        QString text;
        int cursor = 0;
        int anchor = 0;
    };

    State Current() const;
    // The one path of every change: the characters of `range` give way to `replacement`, the
    // cursor ends at `cursor`, and the step joins the one before in a run of `run`.
    void Apply(Range range, const QString &replacement, int cursor, Run run = Run::None);
    // Puts `replacement` in place of `range`, selecting the range first unless it is where input
    // goes already.
    void Put(Range range, const QString &replacement);
    // Shows `state` as a step of the history moving back or forth.
    void Restore(const State &state);
    void Record(const State &before, Run run);
    // Keeps the history in step with changes and moves that did not come through Apply.
    void Watch();

    Taken InsertLine(QStringView line, Range range, Run run, bool dryRun);
    // How many UTF-16 units of `line` fit in place of `range`, followed by `tail`.
    qsizetype Fits(Range range, QStringView line, QStringView tail = {}) const;
    // What a deleting key deletes, and the run it belongs to; false for other keys.
    bool Deletes(const QKeyEvent &key, Range &range, Run &run) const;
    void Cut();
    void DeleteSelection();
    QMenu *CreateContextMenu();
    int DropPosition(const QPointF &point); // cursorPositionAt is not const in Qt 6.4
    // The action to answer a drag or drop of the event's text at `position` with, from a dry run of
    // the drop, or Qt::IgnoreAction.
    Qt::DropAction DropAnswer(const QDropEvent &event, int position);

    void ShowDropAt(int position); // -1: nowhere
    struct Layout;
    bool LayOut(Layout &layout) const;
    // Where the cursor at `position` is drawn, in the field's coordinates.
    int CursorX(int position) const;

    LinesBelow m_linesBelow;
    QList<State> m_undo;
    QList<State> m_redo;
    State m_shown; // the row as last seen by the history
    Run m_run = Run::None;
    bool m_applying = false;
    int m_dropAt = -1;
};
