#pragma once

#include "RowRules.h"

#include <array>
#include <string>
#include <string_view>

// The text of each row, top row first. An empty text leaves its row alone.
using Lines = std::array<std::string_view, ScreenRows>;

// Builds the calculator code that shows `lines` together on one screen: "ERASE: " first when
// `erase` is set, a DISP statement for every non-empty line on that line's own row, and
// "FREEZE: " last when `freeze` is set. Each line is copied byte for byte, whatever its length.
// The result is a single line of text.
std::string MakeCode(const Lines &lines, bool erase, bool freeze);
