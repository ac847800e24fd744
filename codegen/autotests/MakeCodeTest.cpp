/*
 * Checks MakeCode by comparing whole strings: each Case in the table holds rows, options and the
 * exact code expected, and one parameterized test runs them all. Two plain tests beside it check
 * the lengths of three results and that a call leaves no trace in a later one.
 */
#include "MakeCode.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct Case
{
    const char *name;
    // Owned strings, not views, because some cases build their text with Full + "WXYZ", a
    // temporary that ends with the expression.
    std::array<std::string, ScreenRows> lines;
    bool erase;
    bool freeze;
    std::string code;
};

// GoogleTest finds this overload by argument lookup and shows a case by its name, not by the bytes
// of the struct.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class MakeCodeTest : public testing::TestWithParam<Case>
{
};

TEST_P(MakeCodeTest, BuildsTheCode)
{
    const Case &c = GetParam();
    Lines lines;
    // Lines holds views into the strings of c, which GoogleTest keeps until the test is over.
    std::copy(c.lines.begin(), c.lines.end(), lines.begin());
    const std::string code = MakeCode(lines, c.erase, c.freeze);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(code.find_first_of("\r\n"), std::string::npos);
}

const std::string Full = "ABCDEFGHIJKLMNOPQRSTUV"; // 22 characters, as many as a row holds

// The lambda at the end makes each case's name part of its test's name, so names must be unique
// and hold only letters, digits and underscores. Rows a case leaves out, as with {}, are empty
// strings.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeCodeTest,
    testing::Values(
        Case{"RowsKeepTheirNumberPastAnEmptyRow",
             {"HELLO", "", "WORLD", "", "", "", ""},
             true,
             true,
             "ERASE: DISP 1;\"HELLO\": DISP 3;\"WORLD\": FREEZE: "},
        Case{"EveryRowInOrder",
             {"a", "b", "c", "d", "e", "f", "g"},
             false,
             false,
             "DISP 1;\"a\": DISP 2;\"b\": DISP 3;\"c\": DISP 4;\"d\": DISP 5;\"e\": DISP 6;\"f\": "
             "DISP 7;\"g\": "},
        Case{"NoLinesBothOptions", {}, true, true, "ERASE: FREEZE: "},
        Case{"NoLinesNoOptions", {}, false, false, ""},
        Case{"EraseOnly", {}, true, false, "ERASE: "},
        Case{"FreezeOnlyLastRow",
             {"", "", "", "", "", "", "END"},
             false,
             true,
             "DISP 7;\"END\": FREEZE: "},
        Case{"NoOptionsEndsWithTheCloser",
             {"", "", "", "x", "", "", ""},
             false,
             false,
             "DISP 4;\"x\": "},
        Case{
            "SpacesAreNotEmpty", {"   ", "", "", "", "", "", ""}, false, false, "DISP 1;\"   \": "},
        Case{"SpacesAndCaseStay",
             {" MiXeD case ", "", "", "", "", "", ""},
             false,
             false,
             "DISP 1;\" MiXeD case \": "},
        Case{"QuoteCopiedUnchanged",
             {"", "a\"b", "", "", "", "", ""},
             false,
             false,
             "DISP 2;\"a\"b\": "},
        Case{"StatementCharactersCopiedUnchanged",
             {"X;Y:Z: ERASE", "", "", "", "", "", ""},
             false,
             false,
             "DISP 1;\"X;Y:Z: ERASE\": "},
        Case{"BytesCopiedUnchanged",
             {"\xc3\xa9t\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x98\x80", "", "", "", "", "", ""},
             false,
             false,
             "DISP 1;\"\xc3\xa9t\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x98\x80\": "},
        Case{"LongerThanARowIsKept",
             {"", "", Full + "WXYZ", "", "", "", ""},
             false,
             false,
             "DISP 3;\"" + Full + "WXYZ\": "},
        Case{"EveryRowFull",
             {Full, Full, Full, Full, Full, Full, Full},
             true,
             true,
             "ERASE: DISP 1;\"" + Full + "\": DISP 2;\"" + Full + "\": DISP 3;\"" + Full +
                 "\": DISP 4;\"" + Full + "\": DISP 5;\"" + Full + "\": DISP 6;\"" + Full +
                 "\": DISP 7;\"" + Full + "\": FREEZE: "}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(MakeCode, LengthsOfTheDocumentedCases)
{
    // 7 for ERASE, 8 + 5 + 3 for each of the two lines, 8 for FREEZE.
    EXPECT_EQ(MakeCode({"HELLO", "", "WORLD", "", "", "", ""}, true, true).size(), 47u);
    // 8 + 3 + 3, as the quote inside the line stays one byte.
    EXPECT_EQ(MakeCode({"", "a\"b", "", "", "", "", ""}, false, false).size(), 14u);
    // 7 + 7 * (8 + 22 + 3) + 8.
    EXPECT_EQ(MakeCode({Full, Full, Full, Full, Full, Full, Full}, true, true).size(), 246u);
}

TEST(MakeCode, KeepsNothingBetweenCalls)
{
    const Lines lines = {"one", "", "", "", "", "", ""};
    const std::string first = MakeCode(lines, true, true);
    // A longer code with other options comes between, so anything kept from it would show in the
    // next result.
    MakeCode({Full, Full, Full, Full, Full, Full, Full}, false, false);
    EXPECT_EQ(MakeCode(lines, true, true), first);
}

} // namespace
