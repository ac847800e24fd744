// Checks the tool's input reader against a reader written straight from the rules of screens and
// page breaks, for any bytes cut into pieces of any size: both must accept the same inputs,
// accepted inputs must give the same screens, and the reader must stop soon after the point where
// the input can no longer hold screens, whatever follows, or where it reaches its limit of bytes.
// Each screen read must then keep its text when its rows are aligned, and show it when it is
// previewed: one column for each character, and no control byte where the terminal's character
// set is ISO 8859-1.
//
// Input: one byte whose upper six bits set the size of the pieces (1 to 64 bytes) and whose lower
// two bits the alignment, then the text.

#include "Display.h"
#include "Layout.h"
#include "RowRules.h"
#include "ScreenReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Rows = std::array<std::string, ScreenRows>;

// The code point that starts `text`, with its length in bytes; nothing for bytes that are not
// UTF-8 (overlong forms, surrogates, past U+10FFFF, cut short).
std::optional<std::pair<char32_t, std::size_t>> Decode(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 1;
    char32_t c = lead;
    char32_t smallest = 0;
    if (lead >= 0xf0) {
        length = 4, c = lead & 0x07, smallest = 0x10000;
    } else if (lead >= 0xe0) {
        length = 3, c = lead & 0x0f, smallest = 0x800;
    } else if (lead >= 0xc0) {
        length = 2, c = lead & 0x1f, smallest = 0x80;
    } else if (lead >= 0x80) {
        return std::nullopt;
    }
    if (text.size() < length || lead > 0xf7)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (byte(i) & 0x3f);
    }
    if (c < smallest || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
        return std::nullopt;
    return std::pair{c, length};
}

std::size_t CodePoints(std::string_view text)
{
    std::size_t count = 0;
    while (!text.empty()) {
        text.remove_prefix(Decode(text)->second);
        ++count;
    }
    return count;
}

bool FitsARow(std::string_view line)
{
    std::size_t characters = 0;
    while (!line.empty()) {
        const auto decoded = Decode(line);
        if (!decoded)
            return false;
        if (IsBarredFromRow(decoded->first))
            return false;
        line.remove_prefix(decoded->second);
        ++characters;
    }
    return characters <= 22;
}

// The screens in the text as the rules describe them, or nothing for text that holds none.
std::optional<std::vector<Rows>> Expected(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.find('\r'));
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        const bool crLf = text.substr(end, 2) == "\r\n";
        text.remove_prefix(end + (crLf ? 2 : 1));
    }
    std::vector<Rows> screens(1);
    std::size_t row = 0;
    for (const std::string_view line : lines) {
        if (line == "\f") {
            screens.emplace_back();
            row = 0;
            continue;
        }
        if (row == 7 || !FitsARow(line))
            return std::nullopt;
        screens.back()[row++] = line;
    }
    return screens;
}

// How many bytes of `text` a reader needs at most to know that it holds no screens: the bytes up
// to the first character, line or byte that no screen or page break can have there. All of it
// where that point is not reached.
std::size_t BytesNeeded(std::string_view text)
{
    std::size_t at = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    std::size_t row = 1, characters = 0;
    bool formFeed = false; // the line so far is a form feed
    bool afterCr = false;
    while (at < text.size()) {
        const char byte = text[at];
        const bool crLf = afterCr && byte == '\n';
        afterCr = byte == '\r';
        if (crLf) {
            ++at;
            continue;
        }
        if (byte == '\n' || byte == '\r') {
            if (!formFeed && row > 7)
                return at + 1;
            row = formFeed ? 1 : row + 1;
            characters = 0, formFeed = false, ++at;
            continue;
        }
        const auto decoded = Decode(text.substr(at));
        if (!decoded)
            return std::min(at + 4, text.size()); // within the longest character
        at += decoded->second;
        if (decoded->first == '\f' && characters == 0 && !formFeed) {
            formFeed = true;
            continue;
        }
        if (formFeed || row > 7 || IsBarredFromRow(decoded->first) || ++characters > 22)
            return at;
    }
    return text.size();
}

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "ScreenReader %s\n", what);
    std::abort();
}

} // namespace

// Checks that aligning `row` only puts spaces before it, as the alignment says.
void CheckAligned(std::string_view row, Alignment alignment)
{
    const std::string aligned = Align(row, alignment);
    const std::size_t added = aligned.size() - row.size();
    if (aligned.size() < row.size() || aligned.substr(added) != row ||
        aligned.find_first_not_of(' ') < added)
        Fail("aligned a row by more than spaces before it");
    const std::size_t characters = CodePoints(row);
    const std::size_t after = 22 - characters - added; // the spaces left on the right
    const bool placed = row.empty()                     ? added == 0
                        : alignment == Alignment::Left  ? added == 0
                        : alignment == Alignment::Right ? after == 0
                                                        : after == added || after == added + 1;
    if (added + characters > 22 || !placed)
        Fail("placed a row elsewhere than its alignment says");
}

// A terminal whose character set is ISO 8859-1.
bool EncodeLatin1(char32_t c, std::string &bytes)
{
    if (c > 0xff)
        return false;
    bytes += static_cast<char>(c);
    return true;
}

constexpr std::string_view DottedCircle = "\u25CC";

// `text` without the dotted circles in it.
std::string WithoutDottedCircles(std::string_view text)
{
    std::string without;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t found = text.find(DottedCircle, at);
        without += text.substr(at, found - at);
        at = found == std::string_view::npos ? text.size() : found + DottedCircle.size();
    }
    return without;
}

// The preview's lines, each without its LF.
std::vector<std::string_view> PreviewLines(std::string_view preview)
{
    std::vector<std::string_view> shown;
    for (std::string_view rest = preview; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos)
            Fail("left a preview's last line without its end");
        shown.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    if (shown.size() != 10 || shown[0] != "title")
        Fail("gave a preview without its title and nine lines of frame");
    return shown;
}

// Checks that the preview of `rows` shows each row in the frame, one column for each of its
// characters and padded to the row's width: a format character, which a terminal does not show
// or which turns the line around, stands as a dotted circle, and a mark, which a terminal puts
// over the character before it, on one.
void CheckPreview(const Rows &rows)
{
    Lines lines;
    std::copy(rows.begin(), rows.end(), lines.begin());
    for (const Frame frame : {Frame::BoxDrawing, Frame::Ascii}) {
        const std::string side = frame == Frame::Ascii ? "|" : "\u2502";
        const std::string preview = Preview(lines, "title", frame);
        const std::vector<std::string_view> shown = PreviewLines(preview);
        if (CodePoints(shown[1]) != 24 || CodePoints(shown[9]) != 24)
            Fail("drew a frame's top or bottom other than 24 characters wide");
        for (std::size_t row = 0; row < 7; ++row) {
            const std::string_view line = shown[row + 2];
            if (line.size() < 2 * side.size() || line.substr(0, side.size()) != side ||
                line.substr(line.size() - side.size()) != side)
                Fail("showed a row outside the frame's sides");
            const std::string_view inside = line.substr(side.size(), line.size() - 2 * side.size());
            std::size_t columns = 0;
            std::string visible; // what the row holds, but its format characters
            for (std::string_view rest = inside; !rest.empty();) {
                const auto [c, length] = *Decode(rest);
                if (IsFormatCharacter(c))
                    Fail("showed a format character as it is");
                columns += !IsMark(c);
                rest.remove_prefix(length);
            }
            for (std::string_view rest = rows[row]; !rest.empty();) {
                const auto [c, length] = *Decode(rest);
                if (!IsFormatCharacter(c))
                    visible += rest.substr(0, length);
                rest.remove_prefix(length);
            }
            if (columns != 22)
                Fail("showed a row in other than 22 columns");
            if (WithoutDottedCircles(inside) !=
                WithoutDottedCircles(visible) + std::string(22 - CodePoints(rows[row]), ' '))
                Fail("showed a row other than as the row holds it");
        }
    }
    // In ISO 8859-1, what it holds is written in it and the rest as escapes: never a byte that a
    // terminal would take as a control.
    const std::string preview = Preview(lines, "title", Frame::Ascii, EncodeLatin1);
    for (const char byte : preview) {
        const unsigned char b = static_cast<unsigned char>(byte);
        if ((b < 0x20 && b != '\n') || (b >= 0x7f && b <= 0x9f))
            Fail("wrote a control byte in a preview in ISO 8859-1");
    }
    const std::vector<std::string_view> shown = PreviewLines(preview);
    for (std::size_t row = 0; row < 7; ++row) {
        if (std::all_of(rows[row].begin(), rows[row].end(),
                        [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }) &&
            shown[row + 2] != "|" + rows[row] + std::string(22 - rows[row].size(), ' ') + "|")
            Fail("showed an ASCII row other than as it is in ISO 8859-1");
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = std::size_t(data[0] >> 2) + 1;
    const Alignment alignment = (data[0] & 3) == 1   ? Alignment::Center
                                : (data[0] & 3) == 2 ? Alignment::Right
                                                     : Alignment::Left;
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);

    // A short count of a long line's characters and a small limit of bytes, so that inputs of
    // fuzzing size reach both.
    constexpr std::size_t longLineCount = 32;
    constexpr std::size_t byteLimit = 256;
    ScreenReader reader(longLineCount, byteLimit);
    bool wantsMore = true;
    std::size_t given = 0;
    for (; wantsMore && given < text.size(); given += piece)
        wantsMore = reader.Read(text.substr(given, piece));
    const bool accepted = wantsMore && reader.Finish();
    // Each character of a long line that is counted takes at most four bytes.
    if (!wantsMore && given > std::min(BytesNeeded(text), byteLimit) + piece + 4 * longLineCount)
        Fail("read on after it knew");
    if (reader.bytesRead() > byteLimit)
        Fail("took more than its limit");
    std::optional<std::vector<Rows>> expected = Expected(text);
    if (text.size() > byteLimit)
        expected.reset();

    if (accepted != expected.has_value())
        Fail(accepted ? "accepted text that holds no screens" : "refused screens");
    if (!accepted) {
        if (reader.fault().line < 1 || reader.fault().screen < 1 || reader.fault().what.empty())
            Fail("gave a fault without a line, a screen or a reason");
        return 0;
    }
    if (reader.screenCount() != expected->size())
        Fail("counted other screens than the rules give");
    std::size_t screen = 0;
    reader.ForEachScreen([&](const Lines &lines) {
        Rows rows;
        std::copy(lines.begin(), lines.end(), rows.begin());
        if (screen >= expected->size() || rows != (*expected)[screen++])
            Fail("read other rows than the rules give");
        for (const std::string &row : rows)
            CheckAligned(row, alignment);
        CheckPreview(rows);
    });
    if (screen != expected->size())
        Fail("gave fewer screens than it counted");
    return 0;
}
