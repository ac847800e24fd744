#pragma once

#include <cstddef>

// What the calculator screen can hold, for everything that takes rows from a user: the window's
// seven entry fields and the command-line tool's input files.
//
// Both split text into rows at the same line breaks, but they meet them in different places.
// The window takes text pasted or dropped from other programs, where NEXT LINE and the Unicode
// line and paragraph separators end lines as LF and CR do, so it starts a new row at each of them.
// The tool reads files in which only LF, CR LF and CR end lines and the line number is the row
// number; there, any other line break inside a line is a mistake in the file, which it reports
// rather than move text to a row the file did not put it on.

// Rows of the calculator screen.
inline constexpr std::size_t ScreenRows = 7;

// Characters in a row, counted as Unicode code points.
inline constexpr std::size_t RowLength = 22;

// Characters that end a line of pasted text: LF, CR (CR LF counts as one line end), NEXT LINE and
// the Unicode line and paragraph separators.
constexpr bool IsLineBreak(char32_t c)
{
    return c == U'\n' || c == U'\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The Unicode noncharacters, U+FDD0 to U+FDEF and the last two code points of every plane. They
// are for a program's inner use and stand for nothing the calculator can show; Qt's text
// documents even take U+FDD0 and U+FDD1 for the start and end of a frame.
constexpr bool IsNoncharacter(char32_t c)
{
    return (c >= 0xfdd0 && c <= 0xfdef) || (c <= 0x10ffff && (c & 0xfffe) == 0xfffe);
}

// Characters that have no place in a row, which is one line on the screen: the control
// characters (U+0000 to U+001F, U+007F, U+0080 to U+009F) and the line breaks among them, the
// Unicode line and paragraph separators, the noncharacters, and the surrogate code units, which
// text that is not well-formed UTF-16 can hold on their own.
constexpr bool IsBarredFromRow(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029 ||
           (c >= 0xd800 && c <= 0xdfff) || IsNoncharacter(c);
}
