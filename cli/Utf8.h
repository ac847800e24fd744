#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The tool's one UTF-8 decoder, whole (DecodeUtf8) or a byte at a time (ReadUtf8Lead, for a reader
// that takes its input as it comes), and its encoder.
//
// It reads in one of two modes. Strict, for all the text the tool reads and writes, takes
// well-formed UTF-8 alone (Unicode, table 3-7). Names, for the names that Windows gives in UTF-16
// and the tool holds in UTF-8, also takes the three bytes of an unpaired surrogate, which
// AppendUtf8 writes for one (as WTF-8 does), so that such a name comes back whole.
enum class Utf8Mode { Strict, Names };

// What the first byte of a UTF-8 character says: how many bytes the character has, the bits of
// its code point that the byte holds, and the range its second byte must lie in, which keeps out
// overlong forms, surrogates (but in Names) and code points past U+10FFFF. Every further byte
// lies in 0x80 to 0xBF. A byte that cannot start a character has length 0.
struct Utf8Lead
{
    std::size_t length = 0;
    char32_t bits = 0;
    unsigned secondLow = 0x80;
    unsigned secondHigh = 0xbf;
};

constexpr Utf8Lead ReadUtf8Lead(unsigned char byte, Utf8Mode mode = Utf8Mode::Strict)
{
    if (byte < 0x80)
        return {1, byte};
    if (byte >= 0xc2 && byte <= 0xdf)
        return {2, char32_t(byte & 0x1f)};
    if (byte >= 0xe0 && byte <= 0xef)
        return {3, char32_t(byte & 0x0f), byte == 0xe0 ? 0xa0u : 0x80u,
                byte == 0xed && mode == Utf8Mode::Strict ? 0x9fu : 0xbfu};
    if (byte >= 0xf0 && byte <= 0xf4)
        return {4, char32_t(byte & 0x07), byte == 0xf0 ? 0x90u : 0x80u,
                byte == 0xf4 ? 0x8fu : 0xbfu};
    return {};
}

// Appends the UTF-8 bytes of `c` to `bytes`; a surrogate takes the three bytes it would have.
inline void AppendUtf8(char32_t c, std::string &bytes)
{
    if (c < 0x80) {
        bytes += char(c);
    } else if (c < 0x800) {
        bytes += char(0xc0 | (c >> 6));
        bytes += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        bytes += char(0xe0 | (c >> 12));
        bytes += char(0x80 | ((c >> 6) & 0x3f));
        bytes += char(0x80 | (c & 0x3f));
    } else {
        bytes += char(0xf0 | (c >> 18));
        bytes += char(0x80 | ((c >> 12) & 0x3f));
        bytes += char(0x80 | ((c >> 6) & 0x3f));
        bytes += char(0x80 | (c & 0x3f));
    }
}

// The length of the UTF-8 character at the start of `text`, with its code point in `c`; 0 where
// the bytes are not one that `mode` takes.
constexpr std::size_t DecodeUtf8(std::string_view text, char32_t &c,
                                 Utf8Mode mode = Utf8Mode::Strict)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.empty())
        return 0;
    const Utf8Lead lead = ReadUtf8Lead(byte(0), mode);
    if (lead.length == 0 || text.size() < lead.length)
        return 0;
    c = lead.bits;
    for (std::size_t i = 1; i < lead.length; ++i) {
        const unsigned low = i == 1 ? lead.secondLow : 0x80u;
        const unsigned high = i == 1 ? lead.secondHigh : 0xbfu;
        if (byte(i) < low || byte(i) > high)
            return 0;
        c = (c << 6) | (byte(i) & 0x3f);
    }
    return lead.length;
}
