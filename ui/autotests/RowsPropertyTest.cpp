// Random sequences of what users do in the main window, checked after every step against the
// rules the rows keep. VANTREL_PROPERTY_SEED and VANTREL_PROPERTY_STEPS set the seed and the number
// of steps for longer runs; a failure names the seed and the step.

#include "Application.h"
#include "CodeMemo.h"
#include "FormTesting.h"
#include "ReadmeRows.h"
#include "RowEdit.h"
#include "TextGenerator.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTextBoundaryFinder>
#include <QtTest>
#include <array>
#include <deque>
#include <optional>
#include <vector>

namespace {

quint32 Setting(const char *name, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

// Where a user can put the cursor: the ends of user-perceived characters, as Unicode's rules
// decide them, not Qt's finder, which cuts flags after an emoji in Qt 6.4.
QList<int> CursorPlaces(const QString &text)
{
    QList<int> places;
    for (int at = 0; at <= text.size(); ++at) {
        if (Readme::EndsThere(text, at))
            places << at;
    }
    return places;
}

// Whether Qt's finder ends characters where Unicode does in `text`, so that a plain QLineEdit's
// Delete takes what a row's takes.
bool QtFindsTheCharacters(const QString &text)
{
    QList<int> places{0};
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = clusters.toNextBoundary(); at > 0; at = clusters.toNextBoundary())
        places << int(at);
    return places == CursorPlaces(text);
}

// Why `text` cannot stand in a row, or nothing.
QString RowFault(const QString &text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (Readme::CannotStand(c) || Readme::Breaks(c)) // lone surrogates among them
            return QStringLiteral("holds U+%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    }
    return count > Readme::RowCharacters ? QStringLiteral("holds %1 characters").arg(count)
                                         : QString();
}

bool HasLineBreak(const QString &text)
{
    for (const char32_t c : text.toUcs4()) {
        if (Readme::Breaks(c))
            return true;
    }
    return false;
}

// The first line of `text`, up to its first line break.
QString SplitFirstLine(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (Readme::Breaks(text[i].unicode()))
            return text.left(i);
    }
    return text;
}

// `text` without what has no place in a row, as it goes in at the most.
QString Clean(const QString &text)
{
    QString clean;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (!Readme::CannotStand(c) && !Readme::Breaks(c) && !(i == 0 && c == 0xfeff))
            clean += text.mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
    }
    return clean;
}

QString Expected(const std::array<TRowEdit *, Readme::Rows> &rows, bool erase, bool freeze)
{
    QStringList texts;
    for (const TRowEdit *row : rows)
        texts << row->text();
    return Readme::Code(texts, erase, freeze);
}

// `offset` held to `text` and taken to the start of its character, or with `up` to its end.
int Snap(const QString &text, int offset, bool up)
{
    const QList<int> places = CursorPlaces(text);
    offset = std::clamp(offset, 0, int(text.size()));
    if (up)
        return *std::lower_bound(places.cbegin(), places.cend(), offset);
    return *(std::upper_bound(places.cbegin(), places.cend(), offset) - 1);
}

// What a row shows: its text, and its cursor with the other end of the selection.
struct Shown
{
    QString text;
    int cursor = 0;
    int anchor = 0;

    Shown(const QString &text, int cursor, int anchor) : text(text), cursor(cursor), anchor(anchor)
    {}
    // Of a row, or of a plain QLineEdit.
    template <typename Edit>
    explicit Shown(const Edit &row) : text(row.text()), cursor(row.cursorPosition())
    {
        anchor = cursor;
        if (row.hasSelectedText())
            anchor = cursor == row.selectionStart() ? row.selectionEnd() : row.selectionStart();
    }
    bool operator==(const Shown &other) const
    {
        return text == other.text && cursor == other.cursor && anchor == other.anchor;
    }
    bool operator!=(const Shown &other) const { return !(*this == other); }
    QString Describe() const
    {
        return QStringLiteral("\"%1\" at %2-%3").arg(text).arg(anchor).arg(cursor);
    }
};

// The undo history a row should have, written from the manual's words (vantrel-disp(1), Undo and
// redo): "A run of typed characters is one step, and so is a run of Backspaces or of Deletes,
// until the cursor moves; every other change is a step of its own", an input method's commit
// types as a key does, undo and redo bring back "the text with its cursor and selection", and "at
// most the last 1000 steps of a row are kept".
class History
{
public:
    enum class Run { None, Typing, Backspace, Delete };

    // The row changed from `before` in a change of the kind `run`.
    void Changed(const Shown &before, Run run)
    {
        // A run goes on from where it stands: a change that starts from a selection starts one.
        const bool goesOn = run != Run::None && run == m_run && before.cursor == before.anchor;
        if (!goesOn) {
            m_back.push_back({before, 0});
            if (m_back.size() > StepsKept)
                m_back.pop_front();
        }
        m_forth.clear();
        m_run = run;
    }
    // The last change was this row's part of the paste `paste`, which changed other rows too: one
    // step of them all.
    void PartOf(int paste)
    {
        m_back.back().paste = paste;
        m_run = Run::None;
    }
    // The cursor or the selection moved, the text staying.
    void Moved() { m_run = Run::None; }
    // The paste that undo or redo would take back or put back, or 0.
    int UndoPaste() const { return m_back.empty() ? 0 : m_back.back().paste; }
    int RedoPaste() const { return m_forth.empty() ? 0 : m_forth.back().paste; }
    // What undo shows, from `now`; nothing when there is nothing to undo.
    std::optional<Shown> Undo(const Shown &now) { return Step(m_back, m_forth, now); }
    std::optional<Shown> Redo(const Shown &now) { return Step(m_forth, m_back, now); }

private:
    static constexpr std::size_t StepsKept = 1000;
    struct Kept
    {
        Shown shown;
        int paste = 0;
    };

    std::optional<Shown> Step(std::deque<Kept> &from, std::deque<Kept> &to, const Shown &now)
    {
        if (from.empty())
            return std::nullopt;
        const Kept step = from.back();
        from.pop_back();
        to.push_back({now, step.paste});
        m_run = Run::None;
        return step.shown;
    }

    std::deque<Kept> m_back;
    std::deque<Kept> m_forth;
    Run m_run = Run::None;
};

// A plain QLineEdit showing what `row` shows, to feed the same events: where the row's rules and
// QLineEdit's coincide, both must end alike.
struct PlainLineEdit
{
    QLineEdit edit;

    explicit PlainLineEdit(const Shown &row)
    {
        edit.setText(row.text);
        edit.setSelection(row.anchor, row.cursor - row.anchor);
    }
    bool Agrees(const TRowEdit &row) const { return Shown(row) == Shown(edit); }
};

} // namespace

class RowsPropertyTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetUpApplication();
        QuietenOffscreenRaise();
    }
    void randomUserActionsKeepTheRules();
};

void RowsPropertyTest::randomUserActionsKeepTheRules()
{
    using Run = History::Run;
    const quint32 seed = Setting("VANTREL_PROPERTY_SEED", 20261215);
    const quint32 steps = Setting("VANTREL_PROPERTY_STEPS", 10000);
    TextGenerator generate(seed);

    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    form1.show();
    form1.activateWindow(); // so that focus moves between rows as a user moves it
    QVERIFY(QTest::qWaitForWindowActive(&form1));
    std::array<TRowEdit *, Readme::Rows> rows{};
    std::array<History, Readme::Rows> histories;
    int pastes = 0; // of several lines that changed several rows
    std::array<int, Readme::Rows> cursorMoves{};
    for (std::size_t i = 0; i < Readme::Rows; ++i) {
        rows[i] = form1.findChild<TRowEdit *>(QStringLiteral("Edit%1").arg(i + 1));
        connect(rows[i], &TRowEdit::cursorPositionChanged, this,
                [&cursorMoves, i] { ++cursorMoves[i]; });
    }
    auto *memo = form2.findChild<TCodeMemo *>(QStringLiteral("Memo1"));
    auto *erase = form1.findChild<QAbstractButton *>(QStringLiteral("CheckBox1"));
    auto *freeze = form1.findChild<QAbstractButton *>(QStringLiteral("CheckBox2"));
    const auto shownRows = [&rows] {
        std::vector<Shown> shown;
        for (const TRowEdit *row : rows)
            shown.emplace_back(*row);
        return shown;
    };

    for (quint32 step = 1; step <= steps; ++step) {
        int action = -1;
        const auto where = [&](const QString &what) {
            return qPrintable(QStringLiteral("seed %1, step %2 (action %3): %4")
                                  .arg(seed)
                                  .arg(step)
                                  .arg(action)
                                  .arg(what));
        };
        const std::size_t index = generate.Below(int(Readme::Rows));
        TRowEdit &row = *rows[index];
        row.setFocus();
        // Mostly the user puts the cursor somewhere first, or selects; sometimes goes on where
        // the last change left it.
        if (generate.Below(4) != 0) {
            const QList<int> places = CursorPlaces(row.text());
            const int cursor = places[generate.Below(int(places.size()))];
            const int anchor =
                generate.Below(4) == 0 ? places[generate.Below(int(places.size()))] : cursor;
            const Shown before(row);
            row.setSelection(anchor, cursor - anchor);
            if (Shown(row) != before)
                histories[index].Moved();
        }
        const Shown start(row);
        const int cursor = start.cursor;
        const int anchor = start.anchor;

        std::vector<Shown> before = shownRows();
        cursorMoves.fill(0);
        const QString codeBefore = memo->Text();
        const QString text = generate.Text(generate.Below(5) == 0 ? 40 : 8);
        bool codeIt = false;
        // Where one insertion of `text` goes, for the kinds of input that insert it whole, and
        // the run the change belongs to.
        int insertStart = -1, insertEnd = -1;
        const auto insertsAt = [&](int from, int to) { insertStart = from, insertEnd = to; };
        Run run = Run::None;
        QString inserted = text; // what comes in
        // The most cursor moves the row may make, where only the user moves it.
        int movesAllowed = -1;
        bool startsStep = false; // the change of `row` starts a step, whatever went before
        bool refused = false;    // the row refused a drop

        // A click takes the focus to what it clicks; the row, as a QLineEdit does, drops its
        // selection as the focus leaves.
        const auto leaveRow = [&](QWidget *to) {
            to->setFocus(Qt::MouseFocusReason);
            if (Shown(row) != before[index]) {
                histories[index].Moved();
                before[index] = Shown(row);
            }
        };

        action = generate.Below(14);
        switch (action) {
        case 0:
        case 1: { // typing, each key a change of its own
            for (qsizetype i = 0; i < text.size(); ++i) {
                const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                const Shown key(row);
                const QString typed = text.mid(i, length);
                cursorMoves.fill(0);
                Type(&row, typed);
                i += length - 1;
                const Shown after(row);
                // A key that a row may hold, with room for it, types as in a plain QLineEdit.
                if (RowFault(key.text + typed).isEmpty()) {
                    PlainLineEdit plain(key);
                    Type(&plain.edit, typed);
                    QVERIFY2(plain.Agrees(row),
                             where(QStringLiteral("a key gave %1 where QLineEdit gives %2")
                                       .arg(after.Describe(), Shown(plain.edit).Describe())));
                }
                QVERIFY2(cursorMoves[index] <= 1, where(QStringLiteral("a key moved the cursor "
                                                                       "%1 times")
                                                            .arg(cursorMoves[index])));
                if (after.text != key.text)
                    histories[index].Changed(key, Run::Typing);
            }
            for (std::size_t i = 0; i < Readme::Rows; ++i)
                QVERIFY2(i == index || Shown(*rows[i]) == before[i],
                         where(QStringLiteral("typing changed row %1").arg(i + 1)));
            continue;
        }
        case 2: { // an input method commits, maybe in place of a range, and composes on
            QInputMethodEvent commit(generate.Below(3) == 0 ? generate.Text(2) : QString(), {});
            const int replaceFrom = generate.Below(3) == 0 ? generate.Below(9) - 4 : 0;
            const int replaceLength =
                replaceFrom != 0 || generate.Below(4) == 0 ? generate.Below(4) : 0;
            commit.setCommitString(text, replaceFrom, replaceLength);
            // As QLineEdit takes it: the selection goes, then the range from the cursor.
            QString after = start.text;
            const int selectionStart = std::min(cursor, anchor);
            after.remove(selectionStart, std::abs(cursor - anchor));
            const int from = std::clamp(selectionStart + replaceFrom, 0, int(after.size()));
            const int to = std::clamp(from + replaceLength, from, int(after.size()));
            QCoreApplication::sendEvent(&row, &commit);
            const QString now = row.text();
            if (now != start.text) {
                const QString head = after.left(from);
                const QString tail = after.mid(to);
                QVERIFY2(now.startsWith(head) && now.endsWith(tail) &&
                             now.size() >= head.size() + tail.size(),
                         where(QStringLiteral("the commit changed %1 outside %2-%3 of \"%4\"")
                                   .arg(now)
                                   .arg(from)
                                   .arg(to)
                                   .arg(after)));
                const QString added = now.mid(head.size(), now.size() - head.size() - tail.size());
                QVERIFY2(added.isEmpty() || Clean(SplitFirstLine(text)).startsWith(added),
                         where(QStringLiteral("the commit put in \"%1\"").arg(added)));
            } else {
                QVERIFY2(Shown(row) == start || !text.isEmpty() || replaceLength == 0,
                         where("a refused commit moved the cursor"));
            }
            // A commit of row text that fits, in place of a range inside the text that splits no
            // character, goes in as QLineEdit takes it, cursor and all. QLineEdit pads a range
            // beyond the text with spaces, and has no limit and no barred characters: those differ
            // on purpose.
            const bool inRange = selectionStart + replaceFrom >= 0 &&
                                 selectionStart + replaceFrom + replaceLength <= after.size();
            const QString expected =
                after.left(from) + text + after.mid(std::min(to, int(after.size())));
            if (inRange && RowFault(expected).isEmpty() && Clean(text) == text &&
                !HasLineBreak(text) && !text.startsWith(QChar::ByteOrderMark)) {
                PlainLineEdit plain(start);
                QInputMethodEvent same(commit.preeditString(), commit.attributes());
                same.setCommitString(text, replaceFrom, replaceLength);
                QCoreApplication::sendEvent(&plain.edit, &same);
                QVERIFY2(plain.Agrees(row),
                         where(QStringLiteral("the commit gave %1 where QLineEdit gives %2")
                                   .arg(Shown(row).Describe(), Shown(plain.edit).Describe())));
            }
            run = Run::Typing;
            startsStep = to > from; // a conversion of what was typed is a step of its own
            if (replaceFrom == 0 && replaceLength == 0)
                movesAllowed = 1;
            QInputMethodEvent end; // the composition ends, as when the row loses focus
            QCoreApplication::sendEvent(&row, &end);
            break;
        }
        case 3:
            insertsAt(std::min(anchor, cursor), std::max(anchor, cursor));
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(&row, Qt::Key_V, Qt::ControlModifier);
            movesAllowed = HasLineBreak(text) ? -1 : 1;
            break;
        case 4: { // a drop, from a source that offers a move, a copy or both
            const QPoint at(generate.Below(row.width()), row.height() / 2);
            const int position = std::clamp(row.cursorPositionAt(at), 0, int(row.text().size()));
            insertsAt(position, position);
            static const Qt::DropActions offers[] = {Qt::CopyAction | Qt::MoveAction,
                                                     Qt::MoveAction, Qt::CopyAction};
            const Qt::DropActions offered = offers[generate.Below(3)];
            const Qt::KeyboardModifiers keys =
                offered == Qt::CopyAction ? Qt::ControlModifier : Qt::NoModifier;
            QMimeData data;
            data.setText(text);
            QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, keys);
            QCoreApplication::sendEvent(&row, &enter);
            QDragMoveEvent move(at, offered, &data, Qt::LeftButton, keys);
            QCoreApplication::sendEvent(&row, &move);
            QDropEvent drop(at, offered, &data, Qt::LeftButton, keys);
            QCoreApplication::sendEvent(&row, &drop);
            const Qt::DropAction answer = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
            refused = answer == Qt::IgnoreAction;
            QVERIFY2(answer == (move.isAccepted() ? move.dropAction() : Qt::IgnoreAction),
                     where("the drop answered other than the drag over it"));
            QVERIFY2(answer == Qt::IgnoreAction || offered & answer,
                     where(QStringLiteral("the drop answered %1, not offered").arg(answer)));
            bool changed = false;
            for (std::size_t i = 0; i < Readme::Rows; ++i)
                changed |= rows[i]->text() != before[i].text;
            QVERIFY2(answer != Qt::IgnoreAction || !changed, where("a refused drop changed rows"));
            if (!HasLineBreak(text)) {
                const QString now = row.text();
                const QString added = now.mid(position, now.size() - start.text.size());
                QVERIFY2(changed == (answer != Qt::IgnoreAction),
                         where("a drop went in without being accepted, or the other way"));
                QVERIFY2(answer != Qt::MoveAction || added == Clean(text),
                         where(QStringLiteral("a move took \"%1\" of \"%2\"").arg(added, text)));
            }
            break;
        }
        case 5: { // an assistive tool inserts or replaces, at any offsets
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&row);
            const int size = int(row.text().size());
            const int from =
                generate.Below(4) == 0 ? generate.Below(size + 20) - 10 : generate.Below(size + 1);
            const int to = generate.Below(2) == 0 ? from : from + generate.Below(4);
            const int snappedFrom = Snap(start.text, from, false);
            // An insertion inside a character goes in before it.
            const int snappedTo =
                from == to ? snappedFrom : std::max(snappedFrom, Snap(start.text, to, true));
            insertsAt(snappedFrom, snappedTo);
            if (generate.Below(3) == 0) {
                accessible->textInterface()->setSelection(0, from, to);
                const Shown selected(row);
                QVERIFY2(std::min(selected.cursor, selected.anchor) == snappedFrom &&
                             std::max(selected.cursor, selected.anchor) == snappedTo,
                         where(QStringLiteral("the tool's selection %1-%2 is %3")
                                   .arg(from)
                                   .arg(to)
                                   .arg(selected.Describe())));
                if (selected != start)
                    histories[index].Moved();
                before[index] = selected;
                cursorMoves.fill(0);
            }
            accessible->editableTextInterface()->replaceText(from, to, text);
            break;
        }
        case 6:
            insertsAt(0, int(row.text().size()));
            QAccessible::queryAccessibleInterface(&row)->setText(QAccessible::Value, text);
            break;
        case 7:
        case 8: { // a run of Backspaces or of Deletes
            const bool backspace = generate.Below(2) == 0;
            run = backspace ? Run::Backspace : Run::Delete;
            const bool selection = cursor != anchor;
            const Qt::Key key = backspace ? Qt::Key_Backspace : Qt::Key_Delete;
            QTest::keyClick(&row, key);
            if (!backspace && !selection && !QtFindsTheCharacters(start.text)) {
                // Where Qt's finder cuts a character, as flags after an emoji in Qt 6.4, a plain
                // QLineEdit deletes half of it; a row deletes it whole.
                QString left = start.text;
                left.remove(cursor, Snap(left, cursor + 1, true) - cursor);
                QVERIFY2(Shown(row) == Shown(left, cursor, cursor),
                         where(QStringLiteral("Delete gave %1").arg(Shown(row).Describe())));
            } else {
                PlainLineEdit plain(start); // deleting keeps to the rules of both alike
                QTest::keyClick(&plain.edit, key);
                QVERIFY2(plain.Agrees(row),
                         where(QStringLiteral("%1 gave %2 where QLineEdit gives %3")
                                   .arg(backspace ? "Backspace" : "Delete")
                                   .arg(Shown(row).Describe(), Shown(plain.edit).Describe())));
            }
            movesAllowed = 1;
            if (selection)
                run = Run::None; // deleting a selection is a step of its own
            break;
        }
        case 9:
            leaveRow(form1.findChild<QWidget *>(QStringLiteral("Button2")));
            Click(form1, "Button2"); // Clear
            break;
        case 10:
            if (generate.Below(3) == 0) {
                QAbstractButton *option = generate.Below(2) ? erase : freeze;
                leaveRow(option);
                QTest::mouseClick(option, Qt::LeftButton);
            }
            leaveRow(form1.findChild<QWidget *>(QStringLiteral("Button1")));
            Click(form1, "Button1"); // Code it!
            codeIt = true;
            break;
        case 11:
        case 12: { // undo and redo, with the keys, a few times each
            const int undos = 1 + generate.Below(5);
            const int redos = generate.Below(undos + 2);
            for (int i = 0; i < undos + redos; ++i) {
                const bool undo = i < undos;
                // A paste of lines is one step of every row it changed that still has it last.
                const int paste =
                    undo ? histories[index].UndoPaste() : histories[index].RedoPaste();
                std::vector<Shown> expected;
                for (std::size_t j = 0; j < Readme::Rows; ++j) {
                    const Shown now(*rows[j]);
                    expected.push_back(now);
                    const bool steps =
                        j == index || (paste != 0 && paste == (undo ? histories[j].UndoPaste()
                                                                    : histories[j].RedoPaste()));
                    if (steps)
                        expected[j] =
                            (undo ? histories[j].Undo(now) : histories[j].Redo(now)).value_or(now);
                }
                if (undo)
                    QTest::keyClick(&row, Qt::Key_Z, Qt::ControlModifier);
                else if (generate.Below(2))
                    QTest::keyClick(&row, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                else
                    QTest::keyClick(&row, Qt::Key_Y, Qt::ControlModifier);
                for (std::size_t j = 0; j < Readme::Rows; ++j) {
                    const Shown after(*rows[j]);
                    QVERIFY2(after == expected[j],
                             where(QStringLiteral("%1 %2 in row %3 gave %4 in row %5, not %6")
                                       .arg(undo ? "undo" : "redo")
                                       .arg(i + 1)
                                       .arg(index + 1)
                                       .arg(after.Describe())
                                       .arg(j + 1)
                                       .arg(expected[j].Describe())));
                }
            }
            continue;
        }
        default: // the user touches up the code
            memo->setFocus();
            Type(memo, generate.Text(3));
            break;
        }

        // Text of several lines leaves the rows as the manual says.
        if (insertStart >= 0 && HasLineBreak(inserted) && !refused) {
            QStringList expected;
            for (const Shown &shown : before)
                expected << shown.text;
            Readme::Paste(expected, int(index), inserted, insertStart, insertEnd);
            for (std::size_t i = 0; i < Readme::Rows; ++i)
                QVERIFY2(rows[i]->text() == expected[int(i)],
                         where(QStringLiteral("lines \"%1\" at %2-%3 of row %4 left \"%5\" in row "
                                              "%6, not \"%7\"")
                                   .arg(inserted)
                                   .arg(insertStart)
                                   .arg(insertEnd)
                                   .arg(index + 1)
                                   .arg(rows[i]->text())
                                   .arg(i + 1)
                                   .arg(expected[int(i)])));
        }

        std::vector<std::size_t> pasted; // the rows that the action changed
        for (std::size_t i = 0; i < Readme::Rows; ++i) {
            TRowEdit &changed = *rows[i];
            const Shown after(changed);
            const QString &now = after.text;
            const RowModel::State &held = changed.Model().Now();
            QVERIFY2(after == Shown(held.text, held.cursor, held.anchor),
                     where(QStringLiteral("row %1 shows %2, but holds %3")
                               .arg(i + 1)
                               .arg(after.Describe(),
                                    Shown(held.text, held.cursor, held.anchor).Describe())));
            const QString fault = RowFault(now);
            QVERIFY2(fault.isEmpty(), where(QStringLiteral("row %1 %2").arg(i + 1).arg(fault)));
            if (now == before[i].text) {
                if (after != before[i])
                    histories[i].Moved();
                else
                    QVERIFY2(cursorMoves[i] == 0,
                             where(QStringLiteral("row %1 moved its cursor and back").arg(i + 1)));
                continue;
            }
            if (&changed == &row && movesAllowed >= 0)
                QVERIFY2(cursorMoves[i] <= movesAllowed,
                         where(QStringLiteral("the cursor moved %1 times").arg(cursorMoves[i])));
            if (&changed == &row && startsStep)
                histories[i].Moved();
            histories[i].Changed(before[i], &changed == &row ? run : Run::None);
            pasted.push_back(i);
            if (&changed == &row && insertStart >= 0 && !HasLineBreak(inserted)) {
                // What goes in is the start of what came in, cut where a character ends.
                const QString head = before[i].text.left(insertStart);
                const QString tail = before[i].text.mid(insertEnd);
                QVERIFY2(now.startsWith(head) && now.endsWith(tail),
                         where(QStringLiteral("row %1 changed outside the insertion").arg(i + 1)));
                const QString added = now.mid(head.size(), now.size() - head.size() - tail.size());
                const QString clean = Clean(inserted);
                QVERIFY2(added.isEmpty() || clean.startsWith(added),
                         where(QStringLiteral("row %1 took \"%2\" of \"%3\" (%4)")
                                   .arg(i + 1)
                                   .arg(QString::fromLatin1(added.toUtf8().toHex()),
                                        QString::fromLatin1(clean.toUtf8().toHex()),
                                        QString::fromLatin1(inserted.toUtf8().toHex()))));
                QVERIFY2(added == clean ||
                             Readme::EndsThere(head + clean, head.size() + added.size()),
                         where(QStringLiteral("row %1 ends in a split character").arg(i + 1)));
            }
        }
        // A paste, a drop or an assistive tool's text that changed several rows is one step.
        if (action >= 3 && action <= 6 && pasted.size() > 1) {
            ++pastes;
            for (const std::size_t i : pasted)
                histories[i].PartOf(pastes);
        }
        if (codeIt) {
            const QString code = Expected(rows, erase->isChecked(), freeze->isChecked());
            QVERIFY2(memo->Text() == code, where("the code box holds other than the code"));
            QVERIFY2(memo->blockCount() == 1, where("the code box split the code into lines"));
            if (code != codeBefore) {
                memo->undo();
                QVERIFY2(memo->Text() == codeBefore, where("undo in the code box"));
                memo->redo();
                QVERIFY2(memo->Text() == code, where("redo in the code box"));
            }
        }
    }
}

QTEST_MAIN(RowsPropertyTest)
#include "RowsPropertyTest.moc"
