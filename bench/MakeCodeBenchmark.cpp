/*
 * Times MakeCode, with both its flags on, against a floor that joins ready-made pieces of text,
 * for a full screen and for one with two short rows. Pieces spells the expected code out by
 * itself, so the comparison holds only while it matches what MakeCode writes.
 */
#include "MakeCode.h"

#include <benchmark/benchmark.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string Full(22, 'W');
const Lines Worst = {Full, Full, Full, Full, Full, Full, Full};
const Lines Typical = {"HELLO", "", "WORLD", "", "", "", ""};

// The pieces of the code, worked out before the clock starts.
std::vector<std::string_view> Pieces(const Lines &lines)
{
    static const std::string_view openers[] = {"DISP 1;\"", "DISP 2;\"", "DISP 3;\"", "DISP 4;\"",
                                               "DISP 5;\"", "DISP 6;\"", "DISP 7;\""};
    // The pieces are views, so the texts of `lines` must outlive them. Typical gives 8: the two
    // ends, and three for each of its two filled rows.
    std::vector<std::string_view> pieces{"ERASE: "};
    for (std::size_t row = 0; row < ScreenRows; ++row) {
        if (!lines[row].empty())
            pieces.insert(pieces.end(), {openers[row], lines[row], "\": "});
    }
    pieces.push_back("FREEZE: ");
    return pieces;
}

// The floor: one allocation of the final size and one copy per piece.
void Floor(benchmark::State &state, const Lines &lines)
{
    const std::vector<std::string_view> pieces = Pieces(lines);
    std::size_t size = 0;
    for (const std::string_view piece : pieces)
        size += piece.size();
    for (auto _ : state) {
        std::string code;
        // Inside the timed loop, so that each pass pays for its allocation: 246 bytes for Worst, 7
        // + 7 * (8 + 22 + 3) + 8.
        code.reserve(size);
        for (const std::string_view piece : pieces)
            code.append(piece);
        benchmark::DoNotOptimize(code.data());
    }
}

void Generator(benchmark::State &state, const Lines &lines)
{
    for (auto _ : state) {
        std::string code = MakeCode(lines, true, true);
        benchmark::DoNotOptimize(code.data());
    }
}

BENCHMARK_CAPTURE(Generator, worst, Worst);
BENCHMARK_CAPTURE(Floor, worst, Worst);
BENCHMARK_CAPTURE(Generator, typical, Typical);
BENCHMARK_CAPTURE(Floor, typical, Typical);

} // namespace

BENCHMARK_MAIN();
