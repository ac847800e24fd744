#pragma once

#include <cstddef>

// What one row of the calculator screen can hold, for everything that takes rows from a user.

// Characters in a row, counted as Unicode code points.
inline constexpr std::size_t RowLength = 22;

// Characters that end a line of text: LF, CR (CR LF counts as one line end), NEXT LINE and the
// Unicode line and paragraph separators.
constexpr bool IsLineBreak(char32_t c)
{
    return c == U'\n' || c == U'\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Characters that have no place in a row, which is one line on the screen: the control
// characters (U+0000 to U+001F, U+007F, U+0080 to U+009F) and the line breaks among them, and the
// Unicode line and paragraph separators.
constexpr bool IsBarredFromRow(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
}
