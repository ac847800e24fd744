#include "Display.h"

#include "UnicodeTables.h"
#include "Utf8.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

namespace {

bool InRanges(const CodePointRange *first, const CodePointRange *last, char32_t c)
{
    const CodePointRange *range = std::upper_bound(
        first, last, c, [](char32_t c, const CodePointRange &r) { return c < r.first; });
    return range != first && c <= std::prev(range)->second;
}

#ifdef _WIN32
constexpr bool EscapesBackslash = false; // the folders' separator, which no name holds
#else
constexpr bool EscapesBackslash = true; // so that a\x0A is told from a line feed's escape
#endif

// The dotted circle, which stands in a cell of its own for a character that has none.
constexpr std::string_view DottedCircle = "\u25CC";

void AppendEscape(char32_t c, std::string &bytes)
{
    char escape[16];
    std::snprintf(escape, sizeof escape, c > 0xffff ? "\\U%08X" : "\\u%04X",
                  static_cast<unsigned>(c));
    bytes += escape;
}

// Appends `c` as `encode` writes it, or as an escape where the output's character set has no
// place for it.
void AppendEncoded(char32_t c, Encoder encode, std::string &bytes)
{
    if (!encode)
        AppendUtf8(c, bytes);
    else if (!encode(c, bytes))
        AppendEscape(c, bytes);
}

} // namespace

bool IsFormatCharacter(char32_t c)
{
    return InRanges(std::begin(FormatCharacters), std::end(FormatCharacters), c);
}

bool IsMark(char32_t c)
{
    return InRanges(std::begin(CombiningMarks), std::end(CombiningMarks), c);
}

std::string Printable(std::string_view text, Encoder encode)
{
    std::string printable;
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = static_cast<unsigned char>(text[at]);
        const std::size_t length = DecodeUtf8(text.substr(at), c);
        if (length == 0 || c < 0x20 || c == 0x7f || (c == '\\' && EscapesBackslash)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[at]));
            printable += escape;
        } else if ((c >= 0x80 && c <= 0x9f) || c == 0x2028 || c == 0x2029 || IsFormatCharacter(c)) {
            AppendEscape(c, printable);
        } else {
            AppendEncoded(c, encode, printable);
        }
        at += length == 0 ? 1 : length;
    }
    return printable;
}

std::string ShownRow(std::string_view row, Encoder encode)
{
    if (std::all_of(row.begin(), row.end(),
                    [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return std::string(row); // as every character set shows it
    std::string shown;
    for (std::size_t at = 0; at < row.size();) {
        char32_t c = static_cast<unsigned char>(row[at]);
        const std::size_t length = std::max<std::size_t>(DecodeUtf8(row.substr(at), c), 1);
        if (IsFormatCharacter(c)) {
            if (encode)
                AppendEscape(c, shown);
            else
                shown += DottedCircle;
        } else if (IsMark(c)) {
            // A mark stands on a dotted circle, in a cell of its own, whatever the character set:
            // where it has no dotted circle, the mark shows as an escape, which joins no letter.
            std::string circle;
            if (!encode) {
                shown += DottedCircle;
                AppendEncoded(c, encode, shown);
            } else if (encode(0x25CC, circle)) {
                shown += circle;
                AppendEncoded(c, encode, shown);
            } else {
                AppendEscape(c, shown);
            }
        } else {
            AppendEncoded(c, encode, shown);
        }
        at += length;
    }
    return shown;
}
