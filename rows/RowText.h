#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTextBoundaryFinder>

// The rules of what a row holds, applied to Qt's UTF-16 text. Pure functions: they change no
// widget.

// The code point at `i`, and its length in UTF-16 units; a lone surrogate is a code point of its
// own.
char32_t CodePointAt(QStringView text, qsizetype i, qsizetype &length);

// Code points in `text`; a lone surrogate counts as one.
qsizetype CodePoints(QStringView text);

// Whether `position` falls between the halves of a surrogate pair of `text`.
bool SplitsPair(QStringView text, qsizetype position);

// Whether `position` falls inside a character of `text`, where no boundary can be: between the
// halves of a surrogate pair; before a combining mark (general categories Mn and Me), a joiner or
// another character that extends the one before it (Unicode's grapheme rule GB9), or before a
// spacing mark (GB9a), where they follow anything but a control or a line break (GB4, GB5); after a
// character that joins the one after it, such as ARABIC NUMBER SIGN (a Prepend, GB9b); or inside an
// Indic conjunct, between a virama and the consonant it links (GB9c). No word of the rows starts
// or ends there either (NextBoundary); Unicode's word rules too keep marks and joiners with the
// character before them.
bool SplitsCharacter(QStringView text, qsizetype position);

// Whether a user-perceived character (grapheme cluster) of `text` ends at `position`, as Unicode's
// rules decide it from the character before and the one after: never inside a character
// (SplitsCharacter), nor between a carriage return and a line feed, inside a Hangul syllable, or
// inside a flag's pair of regional indicators, counted from the first of their run; after a
// zero-width joiner, as Qt's boundary finder says (an emoji joined to the emoji before it); and
// everywhere else. Qt's finder keeps more together, a Myanmar vowel sign of its own with the
// syllable before it, and in Qt 6.4 pairs flags wrongly after an emoji; what Qt does not give of
// Unicode's rules, the characters that join the one after them and the parts of Indic conjuncts,
// come from GraphemeTables.h, made from Unicode's own data.
bool EndsCharacter(QStringView text, qsizetype position);

// The boundary of user-perceived characters (grapheme clusters) of `text` at or before
// `position`, or with `up` at or after it, held to the text. It never falls inside a character,
// whatever Qt's boundary finder says: Qt 6.4 to 6.11 put one between the halves of a surrogate
// pair before a character outside the Basic Multilingual Plane after many Indic, Tibetan,
// Myanmar and Khmer letters, and one before every combining mark and inside every joined emoji of
// a text that starts with letters of no script and holds a Myanmar Extended-B or a Devanagari
// Extended letter further on. It is the last EndsCharacter at or before `position`, or with `up`
// the first at or after it.
qsizetype CharacterBoundary(QStringView text, qsizetype position, bool up);

// The next boundary of `finder` over `text` after its position, or with `back` the one before it,
// that falls between whole characters; -1 where there is none. Every walk over Qt's word boundaries
// goes through here, for the reason CharacterBoundary gives.
qsizetype NextBoundary(QTextBoundaryFinder &finder, QStringView text, bool back = false);

// Whether `text` may stand in a row: at most RowLength code points, none of them barred.
bool IsRowText(QStringView text);

struct SplitText
{
    QStringList lines;    // at least one
    bool leftOut = false; // whether anything but line breaks was left out
};

// The first line of `text` as a row takes it: up to its first line break, without the characters
// barred from a row, cut after RowLength + 1 code points. The rule of each line of SplitRows.
QString FirstLine(QStringView text);

// The lines of `text` as they go into rows, at most `maxLines` of them: split at every line break
// (CR LF counts as one), without the characters barred from a row, each cut after RowLength + 1
// code points (enough to tell where a character ends at the limit). One line break at the very
// end only ends the line before it, and a byte order mark at the very start is left out.
SplitText SplitRows(QStringView text, qsizetype maxLines);

// How many UTF-16 units of the start of `text` fit into `room` code points where `text` follows
// `before`: the most that ends where a user-perceived character (grapheme cluster) of
// `before + text` ends (EndsCharacter), so that no letter loses its accent and no flag is split.
qsizetype FitLength(QStringView before, QStringView text, qsizetype room);
