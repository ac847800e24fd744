// Checks the tool's input reader against a reader written straight from the rules of a screen,
// for any bytes cut into pieces of any size: both must accept the same inputs, accepted inputs
// must give the same code, and the reader must stop soon after the point where the input can no
// longer hold a screen, whatever follows.
//
// Input: one byte that sets the size of the pieces (1 to 256 bytes), then the text.

#include "MakeCode.h"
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

using Rows = std::array<std::string, LineCount>;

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

// The rows of a screen as the rules describe it, or nothing for text that holds none.
std::optional<Rows> Expected(std::string_view text)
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
    if (lines.size() > 7)
        return std::nullopt;
    Rows rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!FitsARow(lines[i]))
            return std::nullopt;
        rows[i] = lines[i];
    }
    return rows;
}

// How many bytes of `text` a reader needs at most to know that it holds no screen: the bytes up to
// the first character, line or byte that no screen can have there. All of it where that point
// is not reached.
std::size_t BytesNeeded(std::string_view text)
{
    std::size_t at = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    std::size_t line = 1, characters = 0;
    bool afterCr = false;
    while (at < text.size()) {
        const char byte = text[at];
        const bool crLf = afterCr && byte == '\n';
        afterCr = byte == '\r';
        if (crLf) {
            ++at;
            continue;
        }
        if (line > 7)
            return at + 1;
        if (byte == '\n' || byte == '\r') {
            ++line, characters = 0, ++at;
            continue;
        }
        const auto decoded = Decode(text.substr(at));
        if (!decoded)
            return std::min(at + 4, text.size()); // within the longest character
        at += decoded->second;
        if (IsBarredFromRow(decoded->first) || ++characters > 22)
            return at;
    }
    return text.size();
}

std::string Code(const Rows &rows)
{
    Lines lines;
    std::copy(rows.begin(), rows.end(), lines.begin());
    return MakeCode(lines, true, true);
}

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "ScreenReader %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = std::size_t(data[0]) + 1;
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);

    // A short count of a long line's characters, so that inputs of fuzzing size reach its end.
    constexpr std::size_t longLineCount = 32;
    ScreenReader reader(longLineCount);
    bool wantsMore = true;
    std::size_t given = 0;
    for (; wantsMore && given < text.size(); given += piece)
        wantsMore = reader.Read(text.substr(given, piece));
    const bool accepted = wantsMore && reader.Finish();
    // Each character of a long line that is counted takes at most four bytes.
    if (!wantsMore && given > BytesNeeded(text) + piece + 4 * longLineCount)
        Fail("read on after it knew");
    const std::optional<Rows> expected = Expected(text);

    if (accepted != expected.has_value())
        Fail(accepted ? "accepted text that holds no screen" : "refused a screen");
    if (!accepted &&
        (reader.fault().line < 1 || reader.fault().line > 8 || reader.fault().what.empty()))
        Fail("gave a fault without a line or a reason");
    if (accepted && Code(reader.rows()) != Code(*expected))
        Fail("read other rows than the rules give");
    return 0;
}
