#include "RowText.h"

#include "GraphemeTables.h"
#include "RowRules.h"

#include <algorithm>

char32_t CodePointAt(QStringView text, qsizetype i, qsizetype &length)
{
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    length = pair ? 2 : 1;
    return pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
}

qsizetype CodePoints(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0, length = 0; i < text.size(); i += length) {
        CodePointAt(text, i, length);
        ++count;
    }
    return count;
}

bool IsRowText(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0, length = 0; i < text.size(); i += length) {
        if (IsBarredFromRow(CodePointAt(text, i, length)) || ++count > qsizetype(RowLength))
            return false;
    }
    return true;
}

namespace {

SplitText SplitLines(QStringView text, qsizetype maxLines)
{
    SplitText split;
    split.lines.append(QString());
    qsizetype kept = 0; // code points of the current line
    for (qsizetype i = 0, length = 0; i < text.size(); i += length) {
        const char32_t c = CodePointAt(text, i, length);
        if (IsLineBreak(c)) {
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++length;
            if (i + length >= text.size()) // a line break at the very end
                break;
            if (split.lines.size() == maxLines) {
                split.leftOut = true;
                break;
            }
            split.lines.append(QString());
            kept = 0;
        } else if (IsBarredFromRow(c) || kept > qsizetype(RowLength)) {
            split.leftOut = true;
        } else {
            split.lines.last().append(text.mid(i, length));
            ++kept;
        }
    }
    return split;
}

} // namespace

QString FirstLine(QStringView text)
{
    return SplitLines(text, 1).lines.front();
}

SplitText SplitRows(QStringView text, qsizetype maxLines)
{
    return SplitLines(text.startsWith(QChar::ByteOrderMark) ? text.mid(1) : text, maxLines);
}

qsizetype FitLength(QStringView before, QStringView text, qsizetype room)
{
    if (room <= 0)
        return 0;
    if (CodePoints(text) <= room)
        return text.size();
    QString whole;
    whole.reserve(before.size() + text.size());
    whole.append(before).append(text);
    qsizetype fits = 0;
    qsizetype counted = 0; // code points of `text` up to `end`
    for (qsizetype end = 0, length = 0; end < text.size() && counted < room;) {
        CodePointAt(text, end, length);
        end += length;
        ++counted;
        if (EndsCharacter(whole, before.size() + end))
            fits = end;
    }
    return fits;
}

bool SplitsPair(QStringView text, qsizetype position)
{
    return position > 0 && position < text.size() && text[position].isLowSurrogate() &&
           text[position - 1].isHighSurrogate();
}

namespace {

// Whether `c` is in `table`, ranges of code points in order.
template <std::size_t size> bool In(const GraphemeRange (&table)[size], char32_t c)
{
    const GraphemeRange *after =
        std::upper_bound(table, table + size, c,
                         [](char32_t c, const GraphemeRange &range) { return c < range.first; });
    return after != table && c <= after[-1].second;
}

// Whether `c` is a control of Unicode's grapheme rules, after which and before which a character
// ends whatever comes (GB4, GB5): the controls and line breaks, and the format characters but the
// joiners, the tags and those that join the character after them (Prepend).
bool IsGraphemeControl(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Other_Format:
        return c != 0x200c && c != 0x200d && !(c >= 0xe0020 && c <= 0xe007f) && !In(Prepends, c);
    default:
        return false;
    }
}

// Whether `c` joins the character before it (GB9): the combining marks (general categories Mn and
// Me), the joiners, the halfwidth katakana's sound marks, the emoji's skin tones and the tags.
bool IsExtend(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing || c == 0x200c ||
           c == 0x200d || c == 0xff9e || c == 0xff9f || (c >= 0x1f3fb && c <= 0x1f3ff) ||
           (c >= 0xe0020 && c <= 0xe007f);
}

// The spacing marks (general category Mc) that Unicode's rules count as letters of their own, for
// they stand apart from the letter before them: some of Myanmar's, Tai Tham's and Ahom's vowel
// signs and tone marks.
constexpr GraphemeRange MarksOfTheirOwn[] = {
    {0x102b, 0x102c}, {0x1038, 0x1038}, {0x1062, 0x1064},   {0x1067, 0x106d}, {0x1083, 0x1083},
    {0x1087, 0x108c}, {0x108f, 0x108f}, {0x109a, 0x109c},   {0x1a61, 0x1a61}, {0x1a63, 0x1a64},
    {0xaa7b, 0xaa7b}, {0xaa7d, 0xaa7d}, {0x11720, 0x11721},
};

// Whether `c` joins the character before it as a spacing mark does (GB9a): the spacing marks but
// those of their own, and Thai's and Lao's vowel sign AM.
bool IsSpacingMark(char32_t c)
{
    return (QChar::category(c) == QChar::Mark_SpacingCombining && !In(MarksOfTheirOwn, c)) ||
           c == 0x0e33 || c == 0x0eb3;
}

// Whether the consonant at `position` of `text` ends an Indic conjunct (GB9c): a consonant before
// it, then marks among which at least one virama that links the two.
bool EndsConjunct(QStringView text, qsizetype position)
{
    bool linked = false;
    qsizetype length = 0;
    for (qsizetype at = position; at > 0;) {
        at -= SplitsPair(text, at - 1) ? 2 : 1;
        const char32_t c = CodePointAt(text, at, length);
        if (In(ConjunctLinkers, c))
            linked = true;
        else if (!In(ConjunctExtenders, c))
            return linked && In(ConjunctConsonants, c);
    }
    return false;
}

} // namespace

namespace {

// The code points on either side of a place between two whole code points of a text.
struct Around
{
    char32_t before = 0;
    char32_t next = 0;
    qsizetype nextLength = 0;
};

Around CodePointsAround(QStringView text, qsizetype position)
{
    Around around;
    qsizetype beforeLength = 0;
    around.next = CodePointAt(text, position, around.nextLength);
    around.before =
        CodePointAt(text, position - (SplitsPair(text, position - 1) ? 2 : 1), beforeLength);
    return around;
}

// Whether Unicode's rules keep the character after `position` of `text` with the one before, as
// a mark, a Prepend or an Indic conjunct keeps it: GB9 to GB9c, after GB4 and GB5.
bool Extends(QStringView text, qsizetype position, const Around &around)
{
    if (IsGraphemeControl(around.before) || IsGraphemeControl(around.next))
        return false;                                                             // GB4, GB5
    return IsExtend(around.next) || IsSpacingMark(around.next) ||                 // GB9, GB9a
           In(Prepends, around.before) ||                                         // GB9b
           (In(ConjunctConsonants, around.next) && EndsConjunct(text, position)); // GB9c
}

} // namespace

bool SplitsCharacter(QStringView text, qsizetype position)
{
    if (position <= 0 || position >= text.size())
        return false;
    if (SplitsPair(text, position))
        return true;
    return Extends(text, position, CodePointsAround(text, position));
}

namespace {

// The kinds of Hangul jamo and syllables (Hangul_Syllable_Type), which stay fixed in Unicode.
enum class Hangul { None, Leading, Vowel, Trailing, Syllable, SyllableWithTrailing };

Hangul HangulOf(char32_t c)
{
    if ((c >= 0x1100 && c <= 0x115f) || (c >= 0xa960 && c <= 0xa97c))
        return Hangul::Leading;
    if ((c >= 0x1160 && c <= 0x11a7) || (c >= 0xd7b0 && c <= 0xd7c6))
        return Hangul::Vowel;
    if ((c >= 0x11a8 && c <= 0x11ff) || (c >= 0xd7cb && c <= 0xd7fb))
        return Hangul::Trailing;
    if (c >= 0xac00 && c <= 0xd7a3)
        return (c - 0xac00) % 28 == 0 ? Hangul::Syllable : Hangul::SyllableWithTrailing;
    return Hangul::None;
}

// Whether `next` stays in one Hangul syllable with `before` (GB6, GB7, GB8).
bool JoinsHangul(char32_t before, char32_t next)
{
    const Hangul first = HangulOf(before);
    const Hangul second = HangulOf(next);
    switch (first) {
    case Hangul::Leading:
        return second != Hangul::None && second != Hangul::Trailing;
    case Hangul::Vowel:
    case Hangul::Syllable:
        return second == Hangul::Vowel || second == Hangul::Trailing;
    case Hangul::Trailing:
    case Hangul::SyllableWithTrailing:
        return second == Hangul::Trailing;
    case Hangul::None:
        break;
    }
    return false;
}

bool IsRegionalIndicator(char32_t c)
{
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// How many regional indicators stand right before `position`.
qsizetype RegionalIndicatorsBefore(QStringView text, qsizetype position)
{
    qsizetype count = 0;
    // Each is a surrogate pair.
    for (qsizetype at = position; at >= 2; at -= 2) {
        qsizetype length = 0;
        if (!text[at - 2].isHighSurrogate() ||
            !IsRegionalIndicator(CodePointAt(text, at - 2, length)))
            break;
        ++count;
    }
    return count;
}

} // namespace

bool EndsCharacter(QStringView text, qsizetype position)
{
    if (position <= 0 || position >= text.size())
        return true;
    if (SplitsPair(text, position))
        return false;
    const Around around = CodePointsAround(text, position);
    if (Extends(text, position, around)) // GB9 to GB9c
        return false;
    const auto [before, next, length] = around;
    if (before == u'\r' && next == u'\n') // GB3
        return false;
    if (JoinsHangul(before, next)) // GB6 to GB8
        return false;
    // Flags are pairs of regional indicators, counted from the first of a run (GB12, GB13).
    if (IsRegionalIndicator(before) && IsRegionalIndicator(next))
        return RegionalIndicatorsBefore(text, position) % 2 == 0;
    // An emoji that a zero-width joiner joins to the emoji before it (GB11): Qt's finder knows
    // which characters are emoji.
    if (before == 0x200d) {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text.data(),
                                       position + length);
        characters.setPosition(position);
        return characters.isAtBoundary();
    }
    // Everything else ends a character (GB999), also where Qt's finder keeps more together: a
    // Myanmar vowel sign of its own after its syllable, or, in Qt 6.4, a flag after an emoji.
    return true;
}

qsizetype CharacterBoundary(QStringView text, qsizetype position, bool up)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    while (!EndsCharacter(text, position))
        position += up ? 1 : -1;
    return position;
}

qsizetype NextBoundary(QTextBoundaryFinder &finder, QStringView text, bool back)
{
    qsizetype at = back ? finder.toPreviousBoundary() : finder.toNextBoundary();
    while (at > 0 && SplitsCharacter(text, at))
        at = back ? finder.toPreviousBoundary() : finder.toNextBoundary();
    return at;
}
