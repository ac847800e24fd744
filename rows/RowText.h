#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The rules of what a row holds, applied to Qt's UTF-16 text. Pure functions: they change no
// widget.

// Code points in `text`; a lone surrogate counts as one.
qsizetype CodePoints(QStringView text);

// Whether `text` may stand in a row: at most RowLength code points, none of them barred.
bool IsRowText(QStringView text);

struct SplitText
{
    QStringList lines;    // at least one
    bool leftOut = false; // whether anything but line breaks was left out
};

// The lines of `text` as they go into rows, at most `maxLines` of them: split at every line break
// (CR LF counts as one), without the characters barred from a row, each cut after RowLength + 1
// code points (enough to tell where a character ends at the limit). One line break at the very
// end only ends the line before it, and a byte order mark at the very start is left out.
SplitText SplitRows(QStringView text, qsizetype maxLines);

// How many UTF-16 units of the start of `text` fit into `room` code points where `text` follows
// `before`: the most that ends where a user-perceived character (grapheme cluster) of
// `before + text` ends, so that no letter loses its accent and no flag is split.
qsizetype FitLength(QStringView before, QStringView text, qsizetype room);
