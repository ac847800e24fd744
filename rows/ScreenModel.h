#pragma once

#include "PastePlan.h"
#include "RowModel.h"
#include "RowRules.h"
#include "RowText.h"

#include <QObject>
#include <functional>
#include <vector>

// What one change of a row did, as its views are told it: the changes of its text in the order the
// row made them (RowModel::TakeEdits), its cursor and selection before and after, whether it
// showed a composition before and after, and whether the change came through the input method's
// door, which ends a composition as the input method means it to.
struct RowChange
{
    QList<TextEdit> edits;
    RowModel::State before;
    RowModel::State after;
    bool composedBefore = false;
    bool composesAfter = false;
    bool fromInputMethod = false;
};

// The rows of the calculator screen as they are edited, row 0 at the top: the one owner of each
// row's text, cursor, selection, composition and history. Every change of them goes through here,
// held to the rows' rules, and is told to the views of the rows it changed (RowChanged) with the
// changes of the text as the row made them, from which the views tell assistive tools. Text of
// several lines from outside (a paste, a drop, an assistive tool) spreads over the rows, one line
// each, as PlanPaste plans it once, both for what it would do and for doing it. Any change but the
// input method's own, an undo or a redo ends a composition in the row first, putting in what it
// shows, and goes in after that: where the cursor then is, or at the range given, moved with what
// went in before it. A row's composition ends in one place, EndComposition: through the gate its
// view gives (SetCompositionGate), which asks the input method to end it, or by the model alone.
// A program's text (SetText, Clear) drops the composition instead.
class ScreenModel final : public QObject
{
    Q_OBJECT

public:
    explicit ScreenModel(int rowCount = int(ScreenRows), QObject *parent = nullptr);

    int RowCount() const { return int(m_rows.size()); }
    const RowModel &Row(int row) const { return m_rows.at(std::size_t(row)); }

    // Puts `text`, split into lines (SplitRows), in place of `range` of row `row`: its first line
    // there, the others into the rows below, one each; what stood after the range follows the
    // last line that goes in. A spread that changes several rows is one step of the screen, which
    // Undo and Redo in any of those rows take back and put back in all of them that it is still
    // the last step of; a change of one row is that row's step. Nothing changes when the first row
    // can take nothing of its line. Returns how much of the text went in: Nothing when no row
    // changed.
    Taken Insert(int row, const SplitText &text, TextRange range);
    Taken Insert(int row, QStringView text, TextRange range);
    // How much of `text` an Insert would put in, changing nothing.
    Taken WouldInsert(int row, const SplitText &text, TextRange range) const;
    // A drop of `text` at `position` of row `row`: an Insert there, but of a text of which nothing
    // can stand in a row, only line breaks and what rows cannot hold, nothing goes in; and what
    // it would put in, changing nothing.
    Taken Drop(int row, const SplitText &text, int position);
    Taken WouldDrop(int row, const SplitText &text, int position) const;

    // The edits of one row, as RowModel makes them.
    Taken Replace(int row, TextRange range, QStringView line, Run run);
    bool Delete(int row, TextRange range, Run run);
    bool Delete(int row, DeleteKey key);
    // An input method's event: its commit, as RowModel::Commit takes it, where it commits or
    // replaces anything; then the selection it sets; then what it composes.
    Taken InputMethod(int row, const InputMethodEdit &edit);
    void Select(int row, int anchor, int cursor);
    // Selects all of row `row`'s text, or nothing with the cursor where it is: of the text as the
    // end of its composition leaves it.
    void SelectAll(int row);
    void Deselect(int row);
    void MoveCursor(int row, RowModel::Move move, bool selects);
    void SetText(int row, QStringView text);
    bool Undo(int row);
    bool Redo(int row);
    // Empties every row, each as a step of its own.
    void Clear();

    // What ends row `row`'s composition so that the row holds what it showed, before a change
    // that must come after it: its view's, which asks the input method and may wait for its
    // answer, taking in its events meanwhile; nothing, for the model to end it alone.
    using CompositionGate = std::function<void(ScreenModel &screen, int row)>;
    void SetCompositionGate(int row, CompositionGate gate);
    // Ends row `row`'s composition, through its gate where it has one, as every change that must
    // come after it does first: for a caller that reads the row after it, such as the code made of
    // all rows, or the place of a click, which the composition's end moves.
    void EndComposition(int row);
    void EndCompositions();

signals:
    // Row `row`'s text, cursor, selection or composition changed as `change` says.
    void RowChanged(int row, const RowChange &change);

private:
    using Rows = std::vector<RowModel>;
    // Ends row `row`'s composition through its gate, where it has one, before a change of `range`
    // of it, and returns the range moved with what went in; without a gate, the change ends it.
    TextRange ThroughGate(int row, TextRange range);
    // The plan of an Insert: of the rows as they are, but for row `row`'s composition, which the
    // Insert ends first, and `range`, moved with what that puts in.
    PastePlan Plan(int row, const SplitText &text, TextRange range) const;
    // Selects from the anchor to the cursor that `ends` gives of row `row`, as the end of its
    // composition leaves it.
    template <typename Ends> void SelectOf(int row, Ends ends);
    // Runs `edit` on row `row`, then tells its view if the row changed.
    template <typename Edit> auto EditRow(int row, Edit edit, bool fromInputMethod = false);
    // Takes a step of row `row`'s history, or of every row that has the spread it belongs to as its
    // next step: Undo or Redo, with UndoSpread or RedoSpread.
    bool Step(int row, quint64 (RowModel::*spreadOf)() const, bool (RowModel::*step)());
    // What a row's view shows: its state and its composition.
    struct Shown
    {
        RowModel::State state;
        Composition composition;
    };
    // Tells the views of the rows that differ from `before`.
    void TellChanges(const std::vector<Shown> &before);
    void Tell(int row, const Shown &before, bool fromInputMethod = false);
    Shown ShownOf(int row) const;
    std::vector<Shown> States() const;

    Rows m_rows;
    std::vector<CompositionGate> m_gates; // of each row; empty where it has none
    quint64 m_spreads = 0;                // spreads over several rows made so far
};
