#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>
#include <utility>

// How much of a text went in, or would go in.
enum class Taken { Nothing, Part, All };

// A range of a row's text, in UTF-16 offsets; empty at a position.
struct TextRange
{
    int start = 0;
    int end = 0;

    bool IsEmpty() const { return start == end; }
    friend bool operator==(const TextRange &a, const TextRange &b)
    {
        return a.start == b.start && a.end == b.end;
    }
    friend bool operator!=(const TextRange &a, const TextRange &b) { return !(a == b); }
};

// One change of a row's text, as the row made it: `removed` left at offset `at`, and `inserted`
// took its place.
struct TextEdit
{
    int at = 0;
    QString removed;
    QString inserted;

    friend bool operator==(const TextEdit &a, const TextEdit &b)
    {
        return a.at == b.at && a.removed == b.removed && a.inserted == b.inserted;
    }
    friend bool operator!=(const TextEdit &a, const TextEdit &b) { return !(a == b); }
};

// What joins a change to the undo step before it: changes of one kind, one after the other, with
// no move in between. A typed key and an input method's commit are both typing.
enum class Run { None, Typing, Backspace, Delete };

// The keys that delete: Backspace deletes the code point before the cursor (of a letter with an
// accent, the accent first), Delete the character after it, as the user sees it; the word keys
// delete up to the start of the word before the cursor or of the word after it; the others to the
// end of the row, or the whole row.
enum class DeleteKey { Backspace, Delete, WordBefore, WordAfter, ToEnd, Row };

// What an input method composes in a row: shown at the cursor, and not part of the text until the
// input method commits it. `cursor` is where its caret stands in it; `formats` say how its parts
// are drawn, each a QTextFormat that the row keeps without reading it.
struct Composition
{
    struct Format
    {
        int start = 0;
        int length = 0;
        QVariant format;

        friend bool operator==(const Format &a, const Format &b)
        {
            return a.start == b.start && a.length == b.length && a.format == b.format;
        }
    };

    QString text;
    int cursor = 0;
    bool cursorShown = true;
    QList<Format> formats;

    bool IsEmpty() const { return text.isEmpty(); }
    friend bool operator==(const Composition &a, const Composition &b)
    {
        return a.text == b.text && a.cursor == b.cursor && a.cursorShown == b.cursorShown &&
               a.formats == b.formats;
    }
    friend bool operator!=(const Composition &a, const Composition &b) { return !(a == b); }
};

// One event of an input method as a row takes it: `commit` in place of `length` characters `from`
// the cursor, then, where the event sets it, the cursor and the other end of the selection as
// offsets of the text after the commit, then what it composes next.
struct InputMethodEdit
{
    QString commit;
    int from = 0;
    int length = 0;
    std::optional<std::pair<int, int>> selection; // the other end, then the cursor
    Composition composing;

    // An event that commits `text` in place of `length` characters `from` the cursor, and
    // composes nothing after.
    static InputMethodEdit Committing(QString text, int from = 0, int length = 0)
    {
        InputMethodEdit edit;
        edit.commit = std::move(text);
        edit.from = from;
        edit.length = length;
        return edit;
    }
};

// One row of the calculator screen as it is edited: its text, its cursor with the other end of the
// selection, what an input method composes there, and its undo history. The text is always row text
// (IsRowText): every change keeps to the rules, leaving out what a row cannot hold and what does
// not fit, never changing what already stands in the row to make room.
//
// The history is the row's own list of states, not QUndoStack, which lives in QtGui: this model
// needs only QtCore. A run of typing (keys, dead-key compositions and input-method commits alike)
// is one step, and so is a run of Backspaces or of Deletes, until the cursor moves; every other
// change is a step of its own. At most the last UndoLimit steps are kept. A step may be marked as
// a row's part of a change of several rows (a spread), which the screen takes back and puts back
// as one.
class RowModel final
{
public:
    // The text with the cursor and the other end of the selection, as undo brings them back.
    struct State
    {
        QString text;
        int cursor = 0;
        int anchor = 0;

        friend bool operator==(const State &a, const State &b)
        {
            return a.text == b.text && a.cursor == b.cursor && a.anchor == b.anchor;
        }
        friend bool operator!=(const State &a, const State &b) { return !(a == b); }
        bool HasSelection() const { return cursor != anchor; }
    };

    // The most steps the undo history keeps; the oldest go first.
    static constexpr qsizetype UndoLimit = 1000;

    const State &Now() const { return m_now; }
    const QString &Text() const { return m_now.text; }
    // Where input goes: the selection, or the cursor as an empty range.
    TextRange InsertionRange() const;
    // `range` as a change takes it: held to the text, its end not before its start, and widened
    // to whole code points, so that no change leaves half a surrogate pair.
    TextRange Held(TextRange range) const { return HeldIn(m_now.text, range); }
    static TextRange HeldIn(QStringView text, TextRange range);

    // Puts the cursor at `cursor` and the other end of the selection at `anchor`, each held to the
    // text and to whole characters: a cursor inside a character goes to its start, and a selection
    // takes in every character it touches. A move ends the run before it.
    void Select(int anchor, int cursor);

    // Puts as much of `line` as fits in place of `range`, followed by `tail`, as a change of the
    // run `run`; the cursor ends after what went in of `line`. Of both, only what a row may hold
    // counts: the first line, without barred characters; `tail` goes in before `line` takes the
    // room. Nothing changes, and the answer is Nothing, when `line` has something to put in and
    // none of it fits, and there is no tail.
    Taken Replace(TextRange range, QStringView line, QStringView tail = {}, Run run = Run::None);

    // What Replace makes of a row that holds `text`, changing no row: the state after, the range
    // it replaces, held to the text (Held), and how much of `line` goes in. Where that is Nothing,
    // the row stays as it is and `next` says nothing.
    struct Fitted
    {
        State next;
        TextRange range;
        Taken taken = Taken::Nothing;
    };
    static Fitted Fit(const QString &text, TextRange range, QStringView line,
                      QStringView tail = {});
    // Makes what Fit made of the row's text as it is now the row's state, as a change of the run
    // `run`, or only a move of the cursor where the text stays the same.
    void Apply(const Fitted &fitted, Run run = Run::None);

    // Deletes `range`, as a change of the run `run`; the cursor ends at its start. False, and
    // nothing changed, for an empty range.
    bool Delete(TextRange range, Run run = Run::None);
    // Deletes what `key` deletes: the selection, where there is one, as a step of its own; else
    // what the key deletes from the cursor, joining a run of Backspaces or of Deletes.
    bool Delete(DeleteKey key);

    // The moves of the cursor that keys make: one character back or on, where nothing is selected,
    // and else to the selection's start or end; to the start of the word before or after; to the
    // start or the end of the row.
    enum class Move { CharacterBack, CharacterOn, WordBack, WordOn, Start, End };
    // Moves the cursor as `move` does; with `selects`, the other end of the selection stays, and
    // a character move goes from the cursor whatever is selected.
    void MoveCursor(Move move, bool selects);
    // The word at `position`, or the spaces or the sign there, as a double click selects it:
    // without the spaces after the word.
    TextRange WordAt(int position) const;
    // `range` of the text as it was in `before`, moved with what went in since where input went,
    // at the start of the selection.
    TextRange Moved(const State &before, TextRange range) const;

    // Where the cursor goes from `position` one word back or forth: to the start of the word
    // before it, or of the word after it, or to the end of the text. Words are as
    // QTextBoundaryFinder finds them; spaces and punctuation between them are no words.
    int WordFrom(int position, bool forward) const;

    // Takes an input method's commit as QLineEdit takes it: the selection goes, then the `length`
    // characters `from` the cursor give way to as much of `commit` as fits, and the cursor ends
    // after it; with nothing committed, where it stood, less what went before it. It joins the
    // typing, unless it takes characters of the text away (a conversion to Hanja or kanji): then
    // it starts a step, which the typing after it joins. Nothing changes, and the answer is
    // Nothing, when a commit has something to put in and none of it fits, or when the range would
    // split a character. The composition ends with the commit, whether it went in or not.
    Taken Commit(QStringView commit, int from, int length);

    // Takes `text` as the whole text, as far as it is row text, with the cursor at its end: a
    // change from outside, such as a program setting the text, and a step of its own. A
    // composition in progress is dropped, as the program's text takes the place of all.
    void SetText(QStringView text);

    // What an input method composes, shown at the cursor; the commit ends it. Undo and redo leave
    // it as it is, as the input method still composes: the letter after a dead key takes the
    // accent whatever came between.
    const Composition &Composing() const { return m_composition; }
    bool IsComposing() const { return !m_composition.IsEmpty(); }
    // Shows `composition` from now on; an empty one ends what was composed, putting nothing in.
    // One that starts over a selection takes the selection's place, as a typed key does, unless it
    // comes `afterCommit`, in the same input-method event as a commit or a selection, which dealt
    // with the selection already: took it away with what went in or, refused, left the row as it
    // was, or set it where the input method wants it.
    void Compose(Composition composition, bool afterCommit = false);
    // Ends the composition, putting in what it shows as its commit would, and returns the range
    // `range` of the text as it was before, moved with what went in before it.
    TextRange EndComposition(TextRange range = {});

    bool CanUndo() const { return !m_undo.isEmpty(); }
    bool CanRedo() const { return !m_redo.isEmpty(); }
    bool Undo();
    bool Redo();

    // The spread that the step Undo or Redo would take is part of; 0 for a step of the row alone
    // or none.
    quint64 UndoSpread() const { return m_undo.isEmpty() ? 0 : m_undo.last().spread; }
    quint64 RedoSpread() const { return m_redo.isEmpty() ? 0 : m_redo.last().spread; }
    // Marks the step that the last change made as this row's part of spread `spread`.
    void MarkSpread(quint64 spread);

    // The same text, cursor, selection and composition, with no history: what a dry run changes.
    RowModel Sketch() const;

    // The changes of the text made since the last call, in the order they were made: applied one
    // after the other to the text as it was then, they give the text now. An undo or a redo tells
    // the changes of its step, taken back in the reverse order or made again.
    QList<TextEdit> TakeEdits() { return std::exchange(m_edits, {}); }

private:
    // Puts the cursor at `cursor`, with nothing selected, where a change that went in would have
    // put it: after what it put in, also inside a character, as when the text did change.
    void PutCursor(int cursor);
    // Makes `after` the state, which `edit` made of the text, recording the change in the history.
    void Change(const State &after, const TextEdit &edit, Run run);

    // A state the history brings back, and the changes of the text that lead from it to the state
    // after the step.
    struct Step
    {
        State state;
        QList<TextEdit> edits;
        quint64 spread = 0;
    };

    State m_now;
    QList<Step> m_undo;
    QList<Step> m_redo;
    Run m_run = Run::None;
    Composition m_composition;
    QList<TextEdit> m_edits; // not yet taken
};
