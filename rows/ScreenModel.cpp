/*
 * Carries out edits on the rows and signals what changed. An edit of one row runs on its RowModel
 * inside EditRow, which keeps the earlier state for Tell to compare before it emits RowChanged.
 * Changes that may reach several rows take States of the whole screen first, alter the rows, and
 * only then call TellChanges, so a slot finds the rows finished. Where an edit goes through the
 * gate, it does so before it captures that state or plans its text, since other events may edit
 * the rows during the wait.
 */
#include "ScreenModel.h"

#include <algorithm>
#include <utility>

// A count of 0 or less still gives one row. The gates are sized from m_rows, which works because
// the header declares m_rows first.
ScreenModel::ScreenModel(int rowCount, QObject *parent)
    : QObject(parent), m_rows(std::size_t(std::max(rowCount, 1))), m_gates(m_rows.size())
{}

// Stands before its callers because its return type is deduced from the body. A row out of range
// makes at() throw before anything changes.
template <typename Edit> auto ScreenModel::EditRow(int row, Edit edit, bool fromInputMethod)
{
    const Shown before = ShownOf(row);
    const auto result = edit(m_rows.at(std::size_t(row)));
    Tell(row, before, fromInputMethod);
    return result;
}

void ScreenModel::SetCompositionGate(int row, CompositionGate gate)
{
    m_gates.at(std::size_t(row)) = std::move(gate);
}

// The gate may wait for the input method in a nested event loop, inside the key, click, drop or
// button press that made the change: the change must find the row as the composition left it, and
// the input method's answer comes only through the event loop. The loop takes in what comes but
// the user's input: the input method's events, which go through this model into the row, and
// timers' and assistive tools' calls, which may change the rows too; so the range of a change is
// moved with what went in during the wait, and a change reads the rows only after it.
void ScreenModel::EndComposition(int row)
{
    if (const CompositionGate &gate = m_gates.at(std::size_t(row)))
        gate(*this, row);
    // A composition that is still there after the gate is ended by the model alone, and told as a
    // change of its own.
    if (Row(row).IsComposing())
        EditRow(row, [](RowModel &model) {
            model.EndComposition();
            return true;
        });
}

void ScreenModel::EndCompositions()
{
    for (int row = 0; row < RowCount(); ++row)
        EndComposition(row);
}

TextRange ScreenModel::ThroughGate(int row, TextRange range)
{
    // Without a gate nothing has happened yet, so the range stays as it is and the caller hands it
    // to RowModel::EndComposition, which moves it.
    if (!m_gates.at(std::size_t(row)))
        return range;
    const RowModel::State before = Row(row).Now();
    EndComposition(row);
    return Row(row).Moved(before, range);
}

ScreenModel::Shown ScreenModel::ShownOf(int row) const
{
    return {Row(row).Now(), Row(row).Composing()};
}

std::vector<ScreenModel::Shown> ScreenModel::States() const
{
    std::vector<Shown> states;
    states.reserve(m_rows.size());
    for (int row = 0; row < RowCount(); ++row)
        states.push_back(ShownOf(row));
    return states;
}

void ScreenModel::Tell(int row, const Shown &before, bool fromInputMethod)
{
    RowModel &model = m_rows.at(std::size_t(row));
    RowChange change{model.TakeEdits(),   before.state,
                     model.Now(),         !before.composition.IsEmpty(),
                     model.IsComposing(), fromInputMethod};
    // Compared as well as the state, so that a change in the composition alone still reaches the
    // view.
    if (change.after != change.before || model.Composing() != before.composition)
        emit RowChanged(row, change);
}

void ScreenModel::TellChanges(const std::vector<Shown> &before)
{
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        Tell(int(row), before[row]);
}

PastePlan ScreenModel::Plan(int row, const SplitText &text, TextRange range) const
{
    QStringList texts;
    for (const RowModel &model : m_rows)
        texts << model.Text();
    // Ended on a sketch, so the row itself stays as it is. The moved range belongs to the sketch's
    // text, which therefore replaces the row's own in the plan.
    RowModel ended = Row(row).Sketch();
    range = ended.EndComposition(range);
    texts[row] = ended.Text();
    return PlanPaste(texts, row, text, range);
}

Taken ScreenModel::Insert(int row, const SplitText &text, TextRange range)
{
    range = ThroughGate(row, range);
    const PastePlan plan = Plan(row, text, range);
    // Returns before the model ends the composition, so in a row without a gate it survives an
    // insert that puts nothing in.
    if (plan.taken == Taken::Nothing)
        return Taken::Nothing;
    const auto before = States();
    // Brings the row to the text the plan was made on. The states were taken before, so one
    // RowChange covers the composition's end and the insert.
    m_rows.at(std::size_t(row)).EndComposition();
    std::vector<RowModel *> changed;
    for (const PlannedRow &planned : plan.rows) {
        RowModel &model = m_rows.at(std::size_t(planned.row));
        model.Apply(planned.fitted);
        // A planned row may get only a new cursor. A line break and "x" put after "ab", above a
        // row "y", plans both rows but changes one, so no spread is counted.
        if (model.Text() != before[std::size_t(planned.row)].state.text)
            changed.push_back(&model);
    }
    if (changed.size() > 1) {
        // Counted up before use, so the first spread is number 1 and 0 is left for a step of no
        // spread, as Step reads it.
        ++m_spreads;
        for (RowModel *model : changed)
            model->MarkSpread(m_spreads);
    }
    TellChanges(before);
    return plan.taken;
}

Taken ScreenModel::Insert(int row, QStringView text, TextRange range)
{
    return Insert(row, SplitRows(text, RowCount()), range);
}

Taken ScreenModel::WouldInsert(int row, const SplitText &text, TextRange range) const
{
    return Plan(row, text, range).taken;
}

namespace {

// A drop of only line breaks and what rows cannot hold, which puts nothing in.
bool DropsNothing(const SplitText &text)
{
    return std::all_of(text.lines.cbegin(), text.lines.cend(),
                       [](const QString &line) { return line.isEmpty(); });
}

} // namespace

Taken ScreenModel::WouldDrop(int row, const SplitText &text, int position) const
{
    return DropsNothing(text) ? Taken::Nothing : WouldInsert(row, text, {position, position});
}

Taken ScreenModel::Drop(int row, const SplitText &text, int position)
{
    return DropsNothing(text) ? Taken::Nothing : Insert(row, text, {position, position});
}

Taken ScreenModel::Replace(int row, TextRange range, QStringView line, Run run)
{
    range = ThroughGate(row, range);
    return EditRow(row, [&](RowModel &model) {
        // Ended inside the same edit, so the view is told of both as one change.
        return model.Replace(model.EndComposition(range), line, {}, run);
    });
}

bool ScreenModel::Delete(int row, TextRange range, Run run)
{
    range = ThroughGate(row, range);
    return EditRow(row,
                   [&](RowModel &model) { return model.Delete(model.EndComposition(range), run); });
}

bool ScreenModel::Delete(int row, DeleteKey key)
{
    ThroughGate(row, {});
    return EditRow(row, [&](RowModel &model) {
        model.EndComposition();
        return model.Delete(key);
    });
}

Taken ScreenModel::InputMethod(int row, const InputMethodEdit &edit)
{
    // Does not go through the gate, which may be waiting for this very event.
    return EditRow(
        row,
        [&](RowModel &model) {
            // An empty commit with a length of 2 still counts, as it takes text out. An event that
            // commits nothing has nothing to refuse, hence Taken::All.
            const bool commits = !edit.commit.isEmpty() || edit.length > 0;
            const Taken taken =
                commits ? model.Commit(edit.commit, edit.from, edit.length) : Taken::All;
            if (edit.selection)
                model.Select(edit.selection->first, edit.selection->second);
            model.Compose(edit.composing, commits || edit.selection);
            return taken;
        },
        true);
}

template <typename Ends> void ScreenModel::SelectOf(int row, Ends ends)
{
    ThroughGate(row, {});
    EditRow(row, [&](RowModel &model) {
        model.EndComposition();
        // Asked for only now, as the composition's end may change the text and the cursor: for a
        // row "12" showing a composed "3", SelectAll gives 0 and 3.
        const auto [anchor, cursor] = ends(model);
        model.Select(anchor, cursor);
        return true;
    });
}

void ScreenModel::Select(int row, int anchor, int cursor)
{
    SelectOf(row, [=](const RowModel &) { return std::pair(anchor, cursor); });
}

void ScreenModel::SelectAll(int row)
{
    SelectOf(row, [](const RowModel &model) { return std::pair(0, int(model.Text().size())); });
}

void ScreenModel::Deselect(int row)
{
    SelectOf(row, [](const RowModel &model) {
        return std::pair(model.Now().cursor, model.Now().cursor);
    });
}

void ScreenModel::MoveCursor(int row, RowModel::Move move, bool selects)
{
    ThroughGate(row, {});
    EditRow(row, [&](RowModel &model) {
        model.EndComposition();
        model.MoveCursor(move, selects);
        return true;
    });
}

void ScreenModel::SetText(int row, QStringView text)
{
    EditRow(row, [&](RowModel &model) {
        model.SetText(text);
        return true;
    });
}

bool ScreenModel::Step(int row, quint64 (RowModel::*spreadOf)() const, bool (RowModel::*step)())
{
    const quint64 spread = (Row(row).*spreadOf)();
    if (spread == 0)
        return EditRow(row, [step](RowModel &model) { return (model.*step)(); });
    const auto before = States();
    for (RowModel &model : m_rows) {
        // If spread 4 changed rows 1 and 2 and row 2 was edited since, an Undo in row 1 finds 4
        // only there, and row 2 keeps its text.
        if ((model.*spreadOf)() == spread)
            (model.*step)();
    }
    TellChanges(before);
    return true;
}

bool ScreenModel::Undo(int row)
{
    return Step(row, &RowModel::UndoSpread, &RowModel::Undo);
}

bool ScreenModel::Redo(int row)
{
    return Step(row, &RowModel::RedoSpread, &RowModel::Redo);
}

void ScreenModel::Clear()
{
    const auto before = States();
    // No row is marked as part of a spread, so Undo brings back one row at a time.
    for (RowModel &row : m_rows)
        row.SetText({});
    TellChanges(before);
}
