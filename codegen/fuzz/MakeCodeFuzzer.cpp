// Checks MakeCode against code built straight from the rules of the calculator code, for any
// lines and options.
//
// Input: one byte of options (bit 0: erase the screen first, bit 1: freeze it at the end), then
// up to seven lines, top row first, each a length byte followed by that many bytes. Lines the
// input does not reach are empty.

#include "MakeCode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Input
{
    std::array<std::string, ScreenRows> lines;
    bool erase = false;
    bool freeze = false;
};

Input Parse(const std::uint8_t *data, std::size_t size)
{
    Input input;
    if (size == 0)
        return input;
    input.erase = data[0] & 1;
    input.freeze = data[0] & 2;
    std::size_t at = 1;
    for (std::string &line : input.lines) {
        if (at >= size)
            break;
        const std::size_t declared = data[at++];
        const std::size_t length = std::min(declared, size - at);
        line.assign(reinterpret_cast<const char *>(data + at), length);
        at += length;
    }
    return input;
}

// The code as the rules describe it: "ERASE: " when asked, then for every non-empty line, in row
// order, DISP with the line's own row number and the line in quotes, then "FREEZE: " when asked.
std::string Expected(const Input &input)
{
    std::string code = input.erase ? "ERASE: " : "";
    for (std::size_t row = 0; row < ScreenRows; ++row) {
        const std::string &line = input.lines[row];
        if (line.empty())
            continue;
        code += "DISP ";
        code += static_cast<char>('1' + row);
        code += ";\"" + line + "\": ";
    }
    if (input.freeze)
        code += "FREEZE: ";
    return code;
}

std::size_t ExpectedLength(const Input &input)
{
    std::size_t length = (input.erase ? 7 : 0) + (input.freeze ? 8 : 0);
    for (const std::string &line : input.lines)
        length += line.empty() ? 0 : 8 + line.size() + 3;
    return length;
}

[[noreturn]] void Fail(const char *what, const std::string &code)
{
    std::fprintf(stderr, "MakeCode %s: \"%s\"\n", what, code.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Input input = Parse(data, size);
    Lines lines;
    std::copy(input.lines.begin(), input.lines.end(), lines.begin());

    const std::string code = MakeCode(lines, input.erase, input.freeze);

    if (code.size() != ExpectedLength(input))
        Fail("returned code of the wrong length", code);
    if (code != Expected(input))
        Fail("returned other code than the rules give", code);
    return 0;
}
