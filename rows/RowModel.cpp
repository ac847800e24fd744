/*
 * Holds one row's text, cursor and anchor in m_now and keeps what goes in within RowLength code
 * points. Typing, pasting and deleting work out the next state first, then hand it with a TextEdit
 * to Change, which opens an undo step or extends the last; Undo and Redo move steps between two
 * stacks. All three append to m_edits, in the order that leads from the old text to the new. m_run
 * decides whether the next change may join the last step, and moving the cursor resets it.
 */
#include "RowModel.h"

#include "RowRules.h"
#include "RowText.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

// The change that replacing `range` of `before` made of it, giving `after`.
TextEdit EditOf(const QString &before, TextRange range, const QString &after)
{
    // Where the unchanged text after the range begins in the new text: for "abcd" with {1, 3}
    // becoming "aXd", 3 - (4 - 3) = 2, so "bc" was removed and "X" inserted.
    const qsizetype end = after.size() - (before.size() - range.end);
    return {range.start, before.mid(range.start, range.end - range.start),
            after.mid(range.start, end - range.start)};
}

// Adds `edit`, made after the changes of `edits`, to them: as one change with the last where the
// two touch, as the keys of a run do one after the other.
void Join(QList<TextEdit> &edits, const TextEdit &edit)
{
    if (!edits.isEmpty()) {
        TextEdit &last = edits.last();
        // Offsets in the text between the two changes: where the last one's text stands, and
        // what the new one replaces.
        const qsizetype shownStart = last.at, shownEnd = shownStart + last.inserted.size();
        const qsizetype start = edit.at, end = start + edit.removed.size();
        if (start <= shownEnd && end >= shownStart) {
            const QStringView removed = edit.removed;
            // What the new edit removes outside the last one's insertion was there before both, so
            // it joins the removed text on its side. Deleting "b" at 1 after "c" at 2 gives before
            // = "b", and the joined edit removes "bc" at 1.
            const QStringView before = removed.left(std::max<qsizetype>(shownStart - start, 0));
            const QStringView after = removed.right(std::max<qsizetype>(end - shownEnd, 0));
            const qsizetype joinedStart = std::min(shownStart, start);
            const auto around = [&](const QString &middle) {
                return before.toString().append(middle).append(after);
            };
            QString inserted = around(last.inserted);
            inserted.replace(start - joinedStart, removed.size(), edit.inserted);
            last = TextEdit{int(joinedStart), around(last.removed), inserted};
            return;
        }
    }
    edits.append(edit);
}

} // namespace

// Clamps the range to the text and widens it so that neither end cuts a surrogate pair; an empty
// range inside a pair grows to cover the pair.
TextRange RowModel::HeldIn(QStringView text, TextRange range)
{
    int start = std::clamp(range.start, 0, int(text.size()));
    int end = std::clamp(range.end, start, int(text.size()));
    start -= SplitsPair(text, start) ? 1 : 0;
    end += SplitsPair(text, end) ? 1 : 0;
    return {start, end};
}

TextRange RowModel::InsertionRange() const
{
    return {std::min(m_now.cursor, m_now.anchor), std::max(m_now.cursor, m_now.anchor)};
}

void RowModel::Select(int anchor, int cursor)
{
    // Each end at a character's edge: the lower end at its start, the upper at its end.
    const bool up = cursor > anchor;
    anchor = int(CharacterBoundary(m_now.text, anchor, !up && anchor != cursor));
    cursor = int(CharacterBoundary(m_now.text, cursor, up));
    if (anchor == m_now.anchor && cursor == m_now.cursor)
        return;
    m_now.anchor = anchor;
    m_now.cursor = cursor;
    m_run = Run::None;
}

// Leaves m_run alone if the cursor doesn't move, so typing can go on in the same undo step.
void RowModel::PutCursor(int cursor)
{
    if (cursor == m_now.cursor && cursor == m_now.anchor)
        return;
    m_now.cursor = m_now.anchor = cursor;
    m_run = Run::None;
}

Taken RowModel::Replace(TextRange range, QStringView line, QStringView tail, Run run)
{
    const Fitted fitted = Fit(m_now.text, range, line, tail);
    if (fitted.taken != Taken::Nothing)
        Apply(fitted, run);
    return fitted.taken;
}

RowModel::Fitted RowModel::Fit(const QString &text, TextRange range, QStringView line,
                               QStringView tail)
{
    range = HeldIn(text, range);
    const QString clean = FirstLine(line);
    const QString cleanTail = FirstLine(tail);
    const QStringView before = QStringView(text).left(range.start);
    const QStringView after = QStringView(text).mid(range.end);
    // Room counts code points, while sizes and offsets count UTF-16 units. The tail is measured
    // first and the line gets what is left: with 22 free and a tail of 5, at most 17 of the line
    // go in.
    qsizetype room = qsizetype(RowLength) - CodePoints(before) - CodePoints(after);
    const qsizetype tailLength = FitLength(before, cleanTail, room);
    room -= CodePoints(QStringView(cleanTail).left(tailLength));
    const qsizetype fits = FitLength(before, clean, room);
    // With a tail, or with an empty line that just clears the range, the result stands even where
    // fits is 0.
    if (fits == 0 && !clean.isEmpty() && cleanTail.isEmpty())
        return {{}, range, Taken::Nothing};

    Fitted fitted{{}, range, Taken::Part};
    State &next = fitted.next;
    next.text.reserve(text.size() + fits + tailLength);
    next.text.append(before).append(QStringView(clean).left(fits));
    next.text.append(QStringView(cleanTail).left(tailLength)).append(after);
    next.cursor = next.anchor = range.start + int(fits);
    // The second test catches anything FirstLine dropped from the line.
    if (fits == clean.size() && clean.size() == line.size())
        fitted.taken = Taken::All;
    return fitted;
}

// Needs a result fitted to the text the row holds now, as EditOf reads the removed part from it. A
// replacement that gives the same text only moves the cursor and adds no undo step.
void RowModel::Apply(const Fitted &fitted, Run run)
{
    if (fitted.next.text == m_now.text)
        PutCursor(fitted.next.cursor);
    else
        Change(fitted.next, EditOf(m_now.text, fitted.range, fitted.next.text), run);
}

bool RowModel::Delete(TextRange range, Run run)
{
    range = Held(range);
    if (range.IsEmpty())
        return false;
    State next{m_now.text, range.start, range.start};
    next.text.remove(range.start, range.end - range.start);
    Change(next, EditOf(m_now.text, range, next.text), run);
    return true;
}

bool RowModel::Delete(DeleteKey key)
{
    const QString &text = m_now.text;
    // These two delete from the cursor, or all of the row, whatever is selected.
    if (key == DeleteKey::ToEnd || key == DeleteKey::Row) {
        const int from = key == DeleteKey::Row ? 0 : m_now.cursor;
        if (Delete({from, int(text.size())}))
            return true;
        Select(m_now.cursor, m_now.cursor);
        return false;
    }
    const TextRange selection = InsertionRange();
    if (!selection.IsEmpty())
        return Delete(selection, Run::None);
    const int at = selection.start;
    switch (key) {
    case DeleteKey::Backspace:
        // Backspace takes one code point, two units for a surrogate pair, so it can strip a
        // combining accent from its letter; Delete takes the text up to the character's end.
        return at > 0 && Delete({at - (SplitsPair(text, at - 1) ? 2 : 1), at}, Run::Backspace);
    case DeleteKey::Delete:
        return Delete({at, int(CharacterBoundary(text, at + 1, true))}, Run::Delete);
    case DeleteKey::WordBefore:
        return Delete({WordFrom(at, false), at});
    case DeleteKey::WordAfter:
        return Delete({at, WordFrom(at, true)});
    case DeleteKey::ToEnd:
    case DeleteKey::Row:
        break;
    }
    return false;
}

// Passes over boundaries that only end a word until one starts a word; without one, the result is
// the text's end or 0.
int RowModel::WordFrom(int position, bool forward) const
{
    const QString &text = m_now.text;
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(std::clamp(position, 0, int(text.size())));
    for (qsizetype at = NextBoundary(words, text, !forward); at >= 0;
         at = NextBoundary(words, text, !forward)) {
        if (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
            return int(at);
    }
    return forward ? int(text.size()) : 0;
}

// Replaces the selection, and `length` units at `from`, which counts from the selection's start in
// the text without the selection. The work is done on a copy, so a result of Nothing leaves text,
// cursor and undo steps as they were; only the composition is gone.
Taken RowModel::Commit(QStringView commit, int from, int length)
{
    m_composition = {};
    const TextRange selection = InsertionRange();
    QString after = m_now.text;
    after.remove(selection.start, selection.end - selection.start);
    const int start = std::clamp(selection.start + from, 0, int(after.size()));
    const int end = std::clamp(start + std::max(length, 0), start, int(after.size()));
    after.remove(start, end - start);
    const SplitText split = SplitRows(commit, 1); // as a paste takes its first line
    const QString &line = split.lines.front();
    const qsizetype fits =
        FitLength(QStringView(after).left(start), line, qsizetype(RowLength) - CodePoints(after));
    if (fits == 0 && !commit.isEmpty())
        return Taken::Nothing;
    after.insert(start, QStringView(line).left(fits));
    if (!IsRowText(after)) // the range splits a character
        return Taken::Nothing;

    int cursor = start + int(fits);
    if (commit.isEmpty()) {
        // With nothing to insert, the cursor moves back by the units removed before it: at 5, with
        // from -3 and length 2, the units at 2 and 3 go and the cursor lands on 3.
        const int before = from <= 0 ? std::min(-from, std::max(length, 0)) : 0;
        cursor = std::clamp(selection.start - before, 0, int(after.size()));
    }
    const State next{after, cursor, cursor};
    if (next.text == m_now.text) {
        PutCursor(cursor);
    } else {
        // The input method's own change of what was typed, such as a conversion to Hanja or
        // kanji, starts a step that what it commits then joins, as QLineEdit groups them.
        if (end > start)
            m_run = Run::None;
        // One change, from the first offset it touched to the last, of the text before: the
        // selection, where there is one, and the range, taken back to where it stood before the
        // selection went.
        const int selected = selection.end - selection.start;
        // At the selection's start, a range's start maps behind the selection and its end before
        // it. Selection {2, 5} with an empty range gives {5, 2}, which the union below turns into
        // {2, 5}; from -1 and length 2 give {1, 6}.
        const auto was = [&](int position, bool atEnd) {
            return position < selection.start || (atEnd && position == selection.start)
                       ? position
                       : position + selected;
        };
        TextRange changed{was(start, false), was(end, true)};
        if (!selection.IsEmpty())
            changed = {std::min(changed.start, selection.start),
                       std::max(changed.end, selection.end)};
        Change(next, EditOf(m_now.text, changed, next.text), Run::Typing);
    }
    return fits == line.size() && !split.leftOut ? Taken::All : Taken::Part;
}

void RowModel::Compose(Composition composition, bool afterCommit)
{
    composition.cursor = std::clamp(composition.cursor, 0, int(composition.text.size()));
    // The selection goes when a composition starts; further updates only replace m_composition,
    // which stays out of the text until it is committed.
    if (!afterCommit && !IsComposing() && !composition.IsEmpty())
        Delete(InsertionRange(), Run::Typing);
    m_composition = std::move(composition);
}

TextRange RowModel::EndComposition(TextRange range)
{
    if (!IsComposing())
        return range;
    const State before = m_now;
    const QString shown = std::exchange(m_composition, {}).text;
    Commit(shown, 0, 0);
    return Moved(before, range);
}

// Shifts positions from the old selection's start on by the change in length. After "xy" goes in
// at 3, position 4 becomes 6 and 2 stays; the clamp keeps positions in removed text from falling
// before the change.
TextRange RowModel::Moved(const State &before, TextRange range) const
{
    const int at = std::min(before.cursor, before.anchor);
    const int grown = int(m_now.text.size() - before.text.size());
    const auto moved = [&](int position) {
        return position >= at ? std::clamp(position + grown, at, int(m_now.text.size())) : position;
    };
    return {moved(range.start), moved(range.end)};
}

void RowModel::MoveCursor(Move move, bool selects)
{
    const QString &text = m_now.text;
    const int cursor = m_now.cursor;
    const TextRange selection = InsertionRange();
    int to = cursor;
    switch (move) {
    case Move::CharacterBack:
        // Unless the move selects, an existing selection collapses to its edge on that side and
        // the cursor steps no further.
        to = !selects && !selection.IsEmpty()
                 ? selection.start
                 : int(CharacterBoundary(text, std::max(cursor - 1, 0), false));
        break;
    case Move::CharacterOn:
        to = !selects && !selection.IsEmpty()
                 ? selection.end
                 : int(CharacterBoundary(text, std::min(cursor + 1, int(text.size())), true));
        break;
    case Move::WordBack:
        to = WordFrom(cursor, false);
        break;
    case Move::WordOn:
        to = WordFrom(cursor, true);
        break;
    case Move::Start:
        to = 0;
        break;
    case Move::End:
        to = int(text.size());
        break;
    }
    Select(selects ? m_now.anchor : to, to);
}

TextRange RowModel::WordAt(int position) const
{
    const QString &text = m_now.text;
    position = int(CharacterBoundary(text, position, false));
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(position);
    // Right after a word's last letter, before a space, where a press on that letter's right half
    // lands, the word is that one, as in a line edit; elsewhere, the word or the spaces or sign
    // from there on.
    const QTextBoundaryFinder::BoundaryReasons reasons = words.boundaryReasons();
    const bool endsWord = reasons & QTextBoundaryFinder::EndOfItem &&
                          !(reasons & QTextBoundaryFinder::StartOfItem) && position < text.size() &&
                          text[position].isSpace();
    int end = position;
    if (!endsWord)
        end =
            std::max(int(NextBoundary(words, text)), position); // at the text's end: its last word
    words.setPosition(end);
    // Searched backwards from the end, so a position inside a word still finds its start: in "ab
    // cd", 2 gives {0, 2} and 4 gives {3, 5}.
    const int start = std::max(int(NextBoundary(words, text, true)), 0);
    while (end > position && text[end - 1].isSpace())
        --end;
    return {start, end};
}

void RowModel::SetText(QStringView text)
{
    m_composition = {};
    const QString line = FirstLine(text);
    const QString fits = line.left(FitLength({}, line, qsizetype(RowLength)));
    const int end = int(fits.size());
    // Text the row already holds adds no undo step; the cursor just goes to its end.
    if (fits == m_now.text)
        Select(end, end);
    else
        Change({fits, end, end}, {0, m_now.text, fits}, Run::None);
}

void RowModel::Change(const State &after, const TextEdit &edit, Run run)
{
    // Worked out before m_now and m_run are overwritten. A joined step keeps the state from before
    // its first change, so one Undo takes back the whole run.
    const bool joins =
        run != Run::None && run == m_run && m_now.cursor == m_now.anchor && !m_undo.isEmpty();
    if (!joins) {
        m_undo.append({m_now, {}, 0});
        if (m_undo.size() > UndoLimit)
            m_undo.removeFirst();
    }
    Join(m_undo.last().edits, edit);
    m_redo.clear();
    m_run = run;
    m_now = after;
    m_edits.append(edit);
}

bool RowModel::Undo()
{
    if (m_undo.isEmpty())
        return false;
    const Step step = m_undo.takeLast();
    m_redo.append({m_now, step.edits, step.spread});
    m_now = step.state;
    m_run = Run::None;
    // Each edit's offset belongs to the text the earlier ones left, so they are reversed from last
    // to first, with removed and inserted swapped.
    for (auto edit = step.edits.crbegin(); edit != step.edits.crend(); ++edit)
        m_edits.append({edit->at, edit->inserted, edit->removed});
    return true;
}

bool RowModel::Redo()
{
    if (m_redo.isEmpty())
        return false;
    const Step step = m_redo.takeLast();
    m_undo.append({m_now, step.edits, step.spread});
    m_now = step.state;
    m_run = Run::None;
    m_edits.append(step.edits);
    return true;
}

// Tags the latest step; Undo and Redo carry the tag along as the step moves between the stacks.
void RowModel::MarkSpread(quint64 spread)
{
    if (!m_undo.isEmpty())
        m_undo.last().spread = spread;
    m_run = Run::None; // nothing joins a spread
}

// Copies text, cursor, anchor and composition but no undo steps or edits, so changes tried on the
// sketch leave this row alone.
RowModel RowModel::Sketch() const
{
    RowModel sketch;
    sketch.m_now = m_now;
    sketch.m_composition = m_composition;
    return sketch;
}
