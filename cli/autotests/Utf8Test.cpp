// The tool's UTF-8 decoder in its two modes.
#include "Utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Decoding
{
    const char *name;
    std::string bytes;
    std::size_t strictLength; // 0: not a character
    std::size_t namesLength;
    char32_t c; // where it is one
};

class Utf8Decoding : public testing::TestWithParam<Decoding>
{};

TEST_P(Utf8Decoding, ReadsAsEachModeSays)
{
    const Decoding &d = GetParam();
    for (const auto &[mode, length] : {std::pair{Utf8Mode::Strict, d.strictLength},
                                      std::pair{Utf8Mode::Names, d.namesLength}}) {
        char32_t c = 0;
        EXPECT_EQ(DecodeUtf8(d.bytes, c, mode), length);
        if (length != 0) {
            EXPECT_EQ(c, d.c);
        }
        // A byte at a time, the first byte says the same.
        const Utf8Lead lead = ReadUtf8Lead(static_cast<unsigned char>(d.bytes[0]), mode);
        if (length != 0) {
            EXPECT_EQ(lead.length, length);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Utf8, Utf8Decoding,
    testing::Values(Decoding{"Ascii", "A", 1, 1, U'A'},
                    Decoding{"TwoBytes", "\xC3\xA9", 2, 2, U'\u00E9'},
                    Decoding{"ThreeBytes", "\xE2\x82\xAC", 3, 3, U'\u20AC'},
                    Decoding{"FourBytes", "\xF0\x9F\x98\x80", 4, 4, U'\U0001F600'},
                    Decoding{"LastCodePoint", "\xF4\x8F\xBF\xBF", 4, 4, 0x10ffff},
                    // An unpaired surrogate, as a name from Windows may hold one: names alone.
                    Decoding{"HighSurrogate", "\xED\xA0\x80", 0, 3, 0xd800},
                    Decoding{"LowSurrogate", "\xED\xBF\xBF", 0, 3, 0xdfff},
                    Decoding{"BeforeSurrogates", "\xED\x9F\xBF", 3, 3, 0xd7ff},
                    // Never a character.
                    Decoding{"OverlongTwoBytes", "\xC0\xAF", 0, 0, 0},
                    Decoding{"OverlongThreeBytes", "\xE0\x80\xAF", 0, 0, 0},
                    Decoding{"PastTheLastCodePoint", "\xF4\x90\x80\x80", 0, 0, 0},
                    Decoding{"ContinuationAlone", "\x80", 0, 0, 0},
                    Decoding{"CutShort", "\xE2\x82", 0, 0, 0},
                    Decoding{"NotAContinuation", "\xE2\x28\xA1", 0, 0, 0},
                    Decoding{"LeadOfNone", "\xF8\x88\x80\x80\x80", 0, 0, 0}),
    [](const testing::TestParamInfo<Decoding> &info) { return info.param.name; });

// What the encoder writes for an unpaired surrogate, names read back as it.
TEST(Utf8, NamesReadBackAnUnpairedSurrogate)
{
    for (const char32_t surrogate : {char32_t(0xd800), char32_t(0xdbff), char32_t(0xdc00)}) {
        std::string bytes;
        AppendUtf8(surrogate, bytes);
        char32_t c = 0;
        EXPECT_EQ(DecodeUtf8(bytes, c, Utf8Mode::Names), 3u);
        EXPECT_EQ(c, surrogate);
        EXPECT_EQ(DecodeUtf8(bytes, c), 0u);
    }
}

} // namespace
