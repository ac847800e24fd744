// Runs random sequences of edits, undos, redos, spreading inserts and compositions over a screen
// of rows, and checks after each that every row holds row text and its view is told of every
// change, with changes of the text that make the old text the new; that every change but an input
// method's own, an undo or a redo ends a composition in its row; that a paste of lines leaves the
// rows as a plain, slow reading of the manual's rules for pastes says; at the end, that undoing
// everything in each row gives back where it started (an empty row), and redoing everything gives
// back the newest text.
//
// Input: a sequence of operations, each one byte for the kind and the row, two bytes of offsets,
// then a length byte and that many bytes of text (UTF-16 units, two bytes each, so any unit,
// lone surrogates included, can come).

#include "ReadmeRows.h"
#include "ScreenModel.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

    bool AtEnd() const { return m_at >= m_size; }
    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    // An offset from -4 to 27: before, inside and beyond any row's text.
    int Offset() { return int(Byte() % 32) - 4; }
    QString Text()
    {
        QString text;
        const int length = Byte() % 48;
        for (int i = 0; i < length && m_at + 1 < m_size; ++i) {
            const auto unit = char16_t(Byte() | (Byte() << 8));
            // Mostly letters, marks and line breaks, where the rules have the most to do.
            static const char16_t common[] = {u'a',   u'b',   u' ',   u'\n',  u'\r', 0x0301,
                                              0x200d, 0xd83d, 0xde00, 0xfeff, u'\t', 0x2028};
            text.append(QChar(unit & 0x8000 ? unit : common[unit % std::size(common)]));
        }
        return text;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

void Check(bool condition, const char *rule)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", rule);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Input input(data, size);
    ScreenModel screen;
    std::vector<int> told(std::size_t(screen.RowCount()));
    std::vector<QString> shown(std::size_t(screen.RowCount())); // as a view makes the changes
    std::vector<RowModel::State> before; // of each row, before the step under way
    QObject::connect(&screen, &ScreenModel::RowChanged, [&](int row, const RowChange &change) {
        ++told[row];
        Check(change.after == screen.Row(row).Now() &&
                  (before.empty() || change.before == before[std::size_t(row)]),
              "a change tells where the row stood before and stands after");
        QString &text = shown[std::size_t(row)];
        for (const TextEdit &edit : change.edits) {
            Check(edit.at >= 0 && edit.at + edit.removed.size() <= text.size() &&
                      text.mid(edit.at, edit.removed.size()) == edit.removed,
                  "a change removes what stands where it says");
            text.replace(edit.at, edit.removed.size(), edit.inserted);
        }
    });
    for (int steps = 0; !input.AtEnd() && steps < 200; ++steps) {
        const std::uint8_t kind = input.Byte();
        const int row = kind % screen.RowCount();
        const int from = input.Offset();
        const int to = input.Offset();
        const int action = (kind >> 3) % 11;
        // The paste rules are read for a row that composes nothing: a composition in progress
        // ends first, as the screen's own tests check.
        if (action == 1)
            screen.InputMethod(row, InputMethodEdit::Committing(screen.Row(row).Composing().text));
        std::vector<Composition> composedBefore;
        for (int i = 0; i < screen.RowCount(); ++i) {
            before.push_back(screen.Row(i).Now());
            composedBefore.push_back(screen.Row(i).Composing());
        }
        std::fill(told.begin(), told.end(), 0);
        bool endsComposition = true; // in row `row`
        switch (action) {
        case 0:
            screen.Replace(row, {from, to}, input.Text(), Run::Typing);
            break;
        case 1: {
            const QString text = input.Text();
            const SplitText split = SplitRows(text, screen.RowCount());
            const Taken would = screen.WouldInsert(row, split, {from, to});
            for (int i = 0; i < screen.RowCount(); ++i)
                Check(screen.Row(i).Now() == before[std::size_t(i)], "a dry run changes nothing");
            QStringList rows;
            for (int i = 0; i < screen.RowCount(); ++i)
                rows << screen.Row(i).Text();
            bool decided = Readme::DecidesEveryEnd(rows[row].left(from) + text);
            for (const QString &held : rows)
                decided = decided && Readme::DecidesEveryEnd(held);
            const Taken pasted = Readme::Paste(rows, row, text, from, to);
            Check(screen.Insert(row, text, {from, to}) == would,
                  "an insert takes what its dry run says");
            // Where the system's Unicode is older than the rows' and cannot decide where a
            // character ends, the manual's oracle cannot either.
            Check(!decided || would == pasted, "a paste takes what the manual says");
            for (int i = 0; i < screen.RowCount(); ++i)
                Check(!decided || screen.Row(i).Text() == rows[i],
                      "a paste leaves the rows as the manual says");
            break;
        }
        case 2:
            screen.Delete(row, {from, to}, from % 2 ? Run::Backspace : Run::Delete);
            break;
        case 3:
            screen.InputMethod(row, InputMethodEdit::Committing(input.Text(), from, to));
            break;
        case 8: { // an input method's event: a commit, maybe, and what it composes next
            Composition composing;
            composing.text = input.Text();
            composing.cursor = to;
            InputMethodEdit edit;
            edit.commit = from % 3 ? QString() : input.Text();
            edit.from = from % 3 == 1 ? from : 0;
            edit.length = from % 3 == 1 ? to : 0;
            if (to % 4 == 0)
                edit.selection = std::pair(from, to);
            edit.composing = composing;
            screen.InputMethod(row, edit);
            Check(screen.Row(row).Composing().text == composing.text,
                  "a row shows what the input method composes");
            endsComposition = false;
            break;
        }
        case 9: // a composition ended as the row ends it, putting in what it shows
            screen.InputMethod(row, InputMethodEdit::Committing(screen.Row(row).Composing().text));
            break;
        case 4:
            screen.Select(row, from, to);
            break;
        case 5:
            screen.SetText(row, input.Text());
            break;
        case 6:
            screen.Undo(row);
            endsComposition = false;
            break;
        case 7:
            screen.Redo(row);
            endsComposition = false;
            break;
        default:
            screen.Clear();
        }
        Check(!endsComposition || !screen.Row(row).IsComposing(),
              "a change ends a composition in its row");
        for (int i = 0; i < screen.RowCount(); ++i) {
            const RowModel::State &now = screen.Row(i).Now();
            const bool composed = screen.Row(i).Composing() != composedBefore[std::size_t(i)];
            Check(IsRowText(now.text), "a row holds row text");
            Check(now.cursor >= 0 && now.cursor <= now.text.size(), "the cursor is in the text");
            Check(now.anchor >= 0 && now.anchor <= now.text.size(), "the anchor is in the text");
            Check(told[std::size_t(i)] == (now != before[std::size_t(i)] || composed ? 1 : 0),
                  "a row's view is told once of each change");
            Check(shown[std::size_t(i)] == now.text, "the changes told make the row's text");
        }
        before.clear();
    }
    // Fewer steps than the history keeps were made, so all of them go back to the start, and come
    // again to the newest.
    for (int i = 0; i < screen.RowCount(); ++i) {
        while (screen.Redo(i)) {
        }
        const RowModel::State end = screen.Row(i).Now();
        while (screen.Undo(i)) {
        }
        Check(screen.Row(i).Text().isEmpty(), "undoing everything gives the start");
        while (screen.Redo(i)) {
        }
        Check(screen.Row(i).Now().text == end.text, "redoing everything gives the end");
    }
    return 0;
}
