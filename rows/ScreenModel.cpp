#include "ScreenModel.h"

#include <algorithm>

ScreenModel::ScreenModel(int rowCount, QObject *parent)
    : QObject(parent), m_rows(std::size_t(std::max(rowCount, 1)))
{}

template <typename Edit> auto ScreenModel::EditRow(int row, Edit edit, bool fromInputMethod)
{
    const Shown before = ShownOf(row);
    const auto result = edit(m_rows.at(std::size_t(row)));
    Tell(row, before, fromInputMethod);
    return result;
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
    if (change.after != change.before || model.Composing() != before.composition)
        emit RowChanged(row, change);
}

void ScreenModel::TellChanges(const std::vector<Shown> &before)
{
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        Tell(int(row), before[row]);
}

Taken ScreenModel::Spread(Rows &rows, int row, const SplitText &text, TextRange range)
{
    const QStringList &lines = text.lines;
    RowModel &first = rows.at(std::size_t(row));
    range = first.EndComposition(range);
    const QString textBefore = first.Text();
    const auto count = std::min<qsizetype>(lines.size(), qsizetype(rows.size()) - row);
    Taken taken = Taken::Nothing;
    if (count == 1) {
        taken = first.Replace(range, lines.front());
        if (lines.size() > 1 && taken == Taken::All) // the lines after the first have no row
            taken = Taken::Part;
    } else {
        // The text after the range follows the last line that goes in, as in a text editor.
        // Nothing changes when the first row can take nothing of its line.
        const TextRange held = first.Held(range);
        const QString tail = textBefore.mid(held.end);
        const TextRange rest{held.start, int(textBefore.size())};
        if (first.Sketch().Replace(rest, lines.front()) == Taken::Nothing)
            return Taken::Nothing;
        bool whole = first.Replace(rest, lines.front()) == Taken::All;
        for (qsizetype line = 1; line < count; ++line) {
            RowModel &below = rows[std::size_t(row + line)];
            // A row below takes its line but for what the tail needs; the tail always goes in.
            // What the row held goes, even where nothing of its line fits.
            const QStringView lineTail = line == count - 1 ? QStringView(tail) : QStringView();
            const TextRange all{0, int(below.Text().size())};
            const Taken taken = below.Replace(all, lines[line], lineTail);
            if (taken == Taken::Nothing)
                below.Replace(all, {}, lineTail);
            whole &= taken == Taken::All;
        }
        taken = whole && count == lines.size() ? Taken::All : Taken::Part;
    }
    if (taken == Taken::All && text.leftOut)
        taken = Taken::Part;
    return taken;
}

Taken ScreenModel::Insert(int row, const SplitText &text, TextRange range)
{
    const auto before = States();
    const Taken taken = WouldInsert(row, text, range);
    if (taken != Taken::Nothing)
        Spread(m_rows, row, text, range);
    std::vector<RowModel *> changed;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].Text() != before[i].state.text)
            changed.push_back(&m_rows[i]);
    }
    if (changed.size() > 1) {
        ++m_spreads;
        for (RowModel *model : changed)
            model->MarkSpread(m_spreads);
    }
    TellChanges(before);
    return taken;
}

Taken ScreenModel::Insert(int row, QStringView text, TextRange range)
{
    return Insert(row, SplitRows(text, RowCount()), range);
}

Taken ScreenModel::WouldInsert(int row, const SplitText &text, TextRange range) const
{
    Rows sketch;
    sketch.reserve(m_rows.size());
    for (const RowModel &model : m_rows)
        sketch.push_back(model.Sketch());
    const Taken taken = Spread(sketch, row, text, range);
    // A text that changes no row, such as a line break alone at the end of the last row, puts
    // nothing in.
    for (std::size_t i = 0; i < sketch.size(); ++i) {
        if (sketch[i].Text() != m_rows[i].Text())
            return taken;
    }
    return Taken::Nothing;
}

Taken ScreenModel::WouldDrop(int row, const SplitText &text, int position) const
{
    if (std::all_of(text.lines.cbegin(), text.lines.cend(),
                    [](const QString &line) { return line.isEmpty(); }))
        return Taken::Nothing;
    return WouldInsert(row, text, {position, position});
}

Taken ScreenModel::Drop(int row, const SplitText &text, int position)
{
    if (WouldDrop(row, text, position) == Taken::Nothing)
        return Taken::Nothing;
    return Insert(row, text, {position, position});
}

Taken ScreenModel::Replace(int row, TextRange range, QStringView line, Run run)
{
    return EditRow(row, [&](RowModel &model) {
        return model.Replace(model.EndComposition(range), line, {}, run);
    });
}

bool ScreenModel::Delete(int row, TextRange range, Run run)
{
    return EditRow(row,
                   [&](RowModel &model) { return model.Delete(model.EndComposition(range), run); });
}

bool ScreenModel::Delete(int row, DeleteKey key)
{
    return EditRow(row, [&](RowModel &model) {
        model.EndComposition();
        return model.Delete(key);
    });
}

Taken ScreenModel::InputMethod(int row, const InputMethodEdit &edit)
{
    return EditRow(
        row,
        [&](RowModel &model) {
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

void ScreenModel::Select(int row, int anchor, int cursor)
{
    EditRow(row, [&](RowModel &model) {
        model.EndComposition();
        model.Select(anchor, cursor);
        return true;
    });
}

void ScreenModel::MoveCursor(int row, RowModel::Move move, bool selects)
{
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
    for (RowModel &row : m_rows)
        row.SetText({});
    TellChanges(before);
}
