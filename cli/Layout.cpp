/*
 * Places a row's text by leading spaces, and draws a screen as framed lines of text. Both jobs
 * measure a row in code points, not bytes, and leave a row that is too long uncut.
 */
#include "Layout.h"

#include "Display.h"
#include "Utf8.h"

#include <algorithm>

namespace {

// Code points in `text`, which is UTF-8.
std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    char32_t c = 0;
    // A byte that does not decode has length 0: it counts as one character, and the step of at
    // least 1 keeps the loop moving.
    for (std::size_t at = 0; at < text.size(); ++count)
        at += std::max<std::size_t>(DecodeUtf8(text.substr(at), c), 1);
    return count;
}

struct FrameParts
{
    std::string_view topLeft, topRight, bottomLeft, bottomRight, across, side;
};

constexpr FrameParts BoxDrawingParts{"\u250C", "\u2510", "\u2514", "\u2518", "\u2500", "\u2502"};
constexpr FrameParts AsciiParts{"+", "+", "+", "+", "-", "|"};

} // namespace

std::string Align(std::string_view row, Alignment alignment)
{
    const std::size_t characters = CharacterCount(row);
    std::size_t spaces = 0;
    // The length test also keeps the unsigned subtractions below from wrapping. HELLO gets 8
    // spaces when centred, (22 - 5) / 2, and 17 when right-aligned.
    if (!row.empty() && characters < RowLength) {
        if (alignment == Alignment::Center)
            spaces = (RowLength - characters) / 2;
        else if (alignment == Alignment::Right)
            spaces = RowLength - characters;
    }
    std::string aligned(spaces, ' ');
    aligned += row;
    return aligned;
}

std::string Preview(const Lines &lines, std::string_view title, Frame frame, Encoder encode)
{
    const FrameParts &parts = frame == Frame::BoxDrawing ? BoxDrawingParts : AsciiParts;
    std::string across;
    for (std::size_t column = 0; column < RowLength; ++column)
        across += parts.across;

    std::string preview(title);
    preview += '\n';
    preview.append(parts.topLeft).append(across).append(parts.topRight) += '\n';
    for (const std::string_view row : lines) {
        // Counted on the row itself, not on what ShownRow returns: a dotted circle added under a
        // mark takes no column of its own. Escapes do, and push the right side out.
        const std::size_t characters = CharacterCount(row);
        preview.append(parts.side).append(ShownRow(row, encode));
        preview.append(characters < RowLength ? RowLength - characters : 0, ' ');
        preview.append(parts.side) += '\n';
    }
    preview.append(parts.bottomLeft).append(across).append(parts.bottomRight) += '\n';
    return preview;
}
