/*
 * Turns a paste into one RowModel::Fit result per touched row, and drops the plan if the first row
 * takes nothing or no text would change. With several rows in play, the text after the range is
 * cut from the first and handed to the last as its tail.
 */
#include "PastePlan.h"

#include <algorithm>

PastePlan PlanPaste(const QStringList &texts, int row, const SplitText &text, TextRange range)
{
    const QStringList &lines = text.lines;
    const QString &first = texts.at(row);
    const auto count = std::min<qsizetype>(lines.size(), texts.size() - row);
    PastePlan plan;
    bool whole = true;
    if (count == 1) {
        const RowModel::Fitted fitted = RowModel::Fit(first, range, lines.front());
        if (fitted.taken == Taken::Nothing)
            return {};
        plan.rows.push_back({row, fitted});
        whole = fitted.taken == Taken::All;
    } else {
        // The tail starts at the widened end, so it can't begin inside a surrogate pair. Lines "1"
        // and "2" over the X of "abXcd" give "ab1" and "2cd".
        const TextRange held = RowModel::HeldIn(first, range);
        const QString tail = first.mid(held.end);
        const RowModel::Fitted fitted =
            RowModel::Fit(first, {held.start, int(first.size())}, lines.front());
        if (fitted.taken == Taken::Nothing)
            return {};
        plan.rows.push_back({row, fitted});
        whole = fitted.taken == Taken::All;
        for (qsizetype line = 1; line < count; ++line) {
            const int below = row + int(line);
            const QString &was = texts.at(below);
            const QStringView lineTail = line == count - 1 ? QStringView(tail) : QStringView();
            const TextRange all{0, int(was.size())};
            RowModel::Fitted fits = RowModel::Fit(was, all, lines[line], lineTail);
            whole &= fits.taken == Taken::All;
            // Fit gives Nothing only where the tail is empty, so this clears the row. whole is
            // updated first, since fitting an empty line reports All.
            if (fits.taken == Taken::Nothing)
                fits = RowModel::Fit(was, all, {}, lineTail);
            plan.rows.push_back({below, fits});
        }
    }
    const bool changes =
        std::any_of(plan.rows.cbegin(), plan.rows.cend(),
                    [&](const PlannedRow &p) { return p.fitted.next.text != texts.at(p.row); });
    if (!changes)
        return {};
    plan.taken = whole && count == lines.size() && !text.leftOut ? Taken::All : Taken::Part;
    return plan;
}
