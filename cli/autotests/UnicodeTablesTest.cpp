// The tool's character tables, made from the Unicode Character Database, held against Qt's
// character properties: for every code point that the Qt in use knows, the tables must say what
// Qt says.
#include "Display.h"
#include "UnicodeTables.h"

#include <QChar>
#include <QString>
#include <gtest/gtest.h>

namespace {

bool KnownToQt(char32_t c)
{
    return QChar::unicodeVersion(c) != QChar::Unicode_Unassigned;
}

// Code points whose category Unicode changed after it first gave them, each with a character that
// the version that changed them added: where Qt does not know that character, its tables are
// older than the change, and it still says what Unicode first said.
struct Changed
{
    char32_t c;
    char32_t addedWithTheChange;
};
constexpr Changed ChangedSince[] = {
    {0x1171e, 0x0897}, // Unicode 16.0 made AHOM CONSONANT SIGN MEDIAL RA a spacing mark (Mc)
};

bool QtPredatesAChangeOf(char32_t c)
{
    for (const Changed &changed : ChangedSince)
        if (changed.c == c && !KnownToQt(changed.addedWithTheChange))
            return true;
    return false;
}

// The Hangul vowels and final consonants (syllable types V and T) are the code points assigned in
// these two ranges of the Hangul Jamo blocks.
bool IsHangulVowelOrFinal(char32_t c)
{
    return (c >= 0x1160 && c <= 0x11ff) || (c >= 0xd7b0 && c <= 0xd7ff);
}

TEST(UnicodeTables, AreOfTheirVersionOrNewerThanQts)
{
    const QString version = QString::fromLatin1(UnicodeVersion);
    EXPECT_TRUE(version.contains(QChar('.'))) << UnicodeVersion;
    // Unicode 16 at least: Qt's own tables are older on Debian 12 and 13.
    EXPECT_GE(version.section(QChar('.'), 0, 0).toInt(), 16) << UnicodeVersion;
}

TEST(UnicodeTables, AgreeWithQtOnEveryCodePointItKnows)
{
    int known = 0, marks = 0, formats = 0;
    for (char32_t c = 0; c <= 0x10ffff; ++c) {
        if (!KnownToQt(c) || QtPredatesAChangeOf(c))
            continue;
        ++known;
        const QChar::Category category = QChar::category(c);
        const bool mark = category == QChar::Mark_NonSpacing ||
                          category == QChar::Mark_Enclosing || IsHangulVowelOrFinal(c);
        const bool format = category == QChar::Other_Format;
        marks += mark;
        formats += format;
        EXPECT_EQ(IsMark(c), mark) << "U+" << std::hex << unsigned(c);
        EXPECT_EQ(IsFormatCharacter(c), format) << "U+" << std::hex << unsigned(c);
    }
    // Qt knew characters, and marks and format characters among them.
    EXPECT_GT(known, 100000);
    EXPECT_GT(marks, 1800);
    EXPECT_GT(formats, 150);
}

// The tables end where Unicode does, and are in order, without overlaps, for the search.
TEST(UnicodeTables, AreOrderedRanges)
{
    for (const auto &table : {std::make_pair(std::begin(CombiningMarks), std::end(CombiningMarks)),
                              std::make_pair(std::begin(FormatCharacters),
                                             std::end(FormatCharacters))}) {
        char32_t after = 0;
        for (auto range = table.first; range != table.second; ++range) {
            EXPECT_LE(range->first, range->second);
            EXPECT_GE(range->first, after);
            EXPECT_LE(range->second, char32_t(0x10ffff));
            after = range->second + 2; // joined ranges never touch
        }
    }
}

} // namespace
