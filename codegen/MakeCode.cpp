/*
 * Builds the code in a single pass over the rows, after codeSize has counted its exact length from
 * the same constants; both must skip the same rows and add the same pieces for that count to hold.
 */
#include "MakeCode.h"

namespace {

constexpr std::string_view EraseStatement = "ERASE: ";
constexpr std::string_view FreezeStatement = "FREEZE: ";
constexpr std::string_view LineCloser = "\": ";
// Indexed by row from 0, so each digit is the index plus one; empty rows above don't shift it.
constexpr std::array<std::string_view, ScreenRows> LineOpeners = {
    "DISP 1;\"", "DISP 2;\"", "DISP 3;\"", "DISP 4;\"", "DISP 5;\"", "DISP 6;\"", "DISP 7;\"",
};

std::size_t codeSize(const Lines &lines, bool erase, bool freeze)
{
    std::size_t size = (erase ? EraseStatement.size() : 0) + (freeze ? FreezeStatement.size() : 0);
    for (std::size_t row = 0; row < ScreenRows; ++row) {
        if (!lines[row].empty())
            size += LineOpeners[row].size() + lines[row].size() + LineCloser.size();
    }
    return size;
}

} // namespace

std::string MakeCode(const Lines &lines, bool erase, bool freeze)
{
    std::string code;
    code.reserve(codeSize(lines, erase, freeze)); // one allocation, however many lines
    if (erase)
        code += EraseStatement;
    for (std::size_t row = 0; row < ScreenRows; ++row) {
        if (lines[row].empty())
            continue;
        code += LineOpeners[row];
        code += lines[row];
        code += LineCloser;
    }
    if (freeze)
        code += FreezeStatement;
    return code;
}
