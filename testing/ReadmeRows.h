#pragma once

// For the tests: what the README says a paste of text leaves in the rows, worked out the slow
// way from its words, on its own, with nothing of the program's but the answer's type.

#include "RowModel.h"

#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace Readme {

constexpr int Rows = 7;
constexpr int RowCharacters = 22;

inline bool IsHigh(QChar c)
{
    return c.unicode() >= 0xd800 && c.unicode() <= 0xdbff;
}
inline bool IsLow(QChar c)
{
    return c.unicode() >= 0xdc00 && c.unicode() <= 0xdfff;
}

// The characters of `text`, a lone surrogate as one of its own.
inline QStringList Characters(const QString &text)
{
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) {
            characters << text.mid(i, 2);
            ++i;
        } else {
            characters << QString(text[i]);
        }
    }
    return characters;
}

inline char32_t CodeOf(const QString &character)
{
    return character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                 : character[0].unicode();
}

// "Line breaks are LF, CR LF, CR, NEXT LINE and the Unicode line and paragraph separators."
inline bool Breaks(char32_t c)
{
    return c == 0x0a || c == 0x0d || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// "the other control characters, the Unicode noncharacters (U+FDD0 to U+FDEF and every code point
// ending in FFFE or FFFF) and lone surrogates"
inline bool CannotStand(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0xfdd0 && c <= 0xfdef) ||
           (c & 0xffff) == 0xfffe || (c & 0xffff) == 0xffff || (c >= 0xd800 && c <= 0xdfff);
}

inline qsizetype Count(const QString &text)
{
    return Characters(text).size();
}

// Whether a cut of `joined` at `end` leaves an accent, a combining mark or a joiner after it
// without what it belongs to (only a control or a line break stands alone before one), or splits
// a character in two halves.
inline bool CutsCharacter(const QString &joined, qsizetype end)
{
    if (end <= 0 || end >= joined.size())
        return false;
    if (IsHigh(joined[end - 1]) && IsLow(joined[end]))
        return true;
    const QStringList after = Characters(joined.mid(end, 2));
    const QStringList before = Characters(joined.left(end));
    const QChar::Category next = QChar::category(CodeOf(after.front()));
    const QChar::Category last = QChar::category(CodeOf(before.back()));
    const bool joins = next == QChar::Mark_NonSpacing || next == QChar::Mark_Enclosing ||
                       CodeOf(after.front()) == 0x200d;
    // Unicode's grapheme controls: a format character is one, but for the joiners, the tags and
    // the marks that stand before a number (Prepend).
    const char32_t c = CodeOf(before.back());
    const bool joinsOn = c == 0x200c || c == 0x200d || (c >= 0xe0020 && c <= 0xe007f) ||
                         (c >= 0x0600 && c <= 0x0605) || c == 0x06dd || c == 0x070f ||
                         c == 0x0890 || c == 0x0891 || c == 0x08e2 || c == 0x110bd || c == 0x110cd;
    const bool alone = last == QChar::Other_Control || (last == QChar::Other_Format && !joinsOn) ||
                       last == QChar::Other_Surrogate || last == QChar::Separator_Line ||
                       last == QChar::Separator_Paragraph;
    return joins && !alone;
}

// Whether a character the user sees ends at `end` of `joined`, as Unicode's rules decide it: from
// what stands before and the one character after, so Qt is asked of no more than that.
inline bool EndsThere(const QString &joined, qsizetype end)
{
    if (end >= joined.size())
        return true;
    if (CutsCharacter(joined, end))
        return false;
    const QString upToNext = joined.left(end) + Characters(joined.mid(end, 2)).front();
    QTextBoundaryFinder ends(QTextBoundaryFinder::Grapheme, upToNext);
    ends.setPosition(end);
    return ends.isAtBoundary();
}

// How much of `line` goes in after `before` in `room` characters: the most that ends where a
// character the user sees ends, so no accent leaves its letter and no flag is cut in two, nor
// any character, whatever Qt's boundaries say.
inline QString Fit(const QString &before, const QString &line, qsizetype room)
{
    const QString joined = before + line;
    QString fits;
    for (qsizetype end = before.size() + 1; end <= joined.size(); ++end) {
        const QString part = line.left(end - before.size());
        if (Count(part) <= room && EndsThere(joined, end))
            fits = part;
    }
    return fits;
}

// The lines of a pasted `text`, without what cannot stand in a row; `leftOut` whether any of that
// was there.
inline QStringList Lines(const QString &text, bool &leftOut)
{
    QStringList characters = Characters(text);
    if (!characters.isEmpty() && characters.front() == QStringLiteral("\uFEFF"))
        characters.removeFirst(); // "a byte order mark at its very start"
    QStringList lines{QString()};
    leftOut = false;
    bool broken = false; // the text ends with a line break
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t c = CodeOf(characters[i]);
        broken = Breaks(c);
        if (broken) {
            if (c == 0x0d && i + 1 < characters.size() && characters[i + 1] == QStringLiteral("\n"))
                ++i;
            lines << QString();
        } else if (CannotStand(c)) {
            leftOut = true;
        } else {
            lines.back() += characters[i];
        }
    }
    // "One line break at the very end of the text is ignored"
    if (broken)
        lines.removeLast();
    return lines;
}

// A range held to `text`, never between the halves of a pair.
inline void Hold(const QString &text, int &start, int &end)
{
    start = std::clamp(start, 0, int(text.size()));
    end = std::clamp(end, start, int(text.size()));
    if (start > 0 && start < text.size() && IsHigh(text[start - 1]) && IsLow(text[start]))
        --start;
    if (end > 0 && end < text.size() && IsHigh(text[end - 1]) && IsLow(text[end]))
        ++end;
}

// Pastes `text` in place of `start`..`end` of row `row` of `rows`, returning how much went in.
inline Taken Paste(QStringList &rows, int row, const QString &text, int start, int end)
{
    bool leftOut = false;
    const QStringList lines = Lines(text, leftOut);
    const QString was = rows[row];
    Hold(was, start, end);
    const QString before = was.left(start);
    const QString after = was.mid(end);
    const int count = int(std::min<qsizetype>(lines.size(), Rows - row));
    QStringList next = rows;
    bool whole = count == lines.size() && !leftOut;
    if (count == 1) {
        const QString fits = Fit(before, lines[0], RowCharacters - Count(before) - Count(after));
        if (fits.isEmpty() && !lines[0].isEmpty())
            return Taken::Nothing;
        whole = whole && fits == lines[0];
        next[row] = before + fits + after;
    } else {
        // "what stood after the cursor follows the last line"
        const QString first = Fit(before, lines[0], RowCharacters - Count(before));
        if (first.isEmpty() && !lines[0].isEmpty())
            return Taken::Nothing;
        whole = whole && first == lines[0];
        next[row] = before + first;
        for (int i = 1; i < count; ++i) {
            const QString tail = i == count - 1 ? after : QString();
            const QString fits = Fit({}, lines[i], RowCharacters - Count(tail));
            whole = whole && fits == lines[i];
            next[row + i] = fits + tail;
        }
    }
    if (next == rows)
        return Taken::Nothing;
    rows = next;
    return whole ? Taken::All : Taken::Part;
}

} // namespace Readme
