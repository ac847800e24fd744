#pragma once

#include "Display.h"
#include "MakeCode.h"

#include <string>
#include <string_view>

// Where a row's text stands within the row.
enum class Alignment { Left, Center, Right };

// `row` placed within the row's 22 characters by leading spaces: as it is, centred (the extra
// space on the right when the spaces do not split evenly) or right-aligned. Its own spaces,
// leading and trailing, stay as they are and count as characters; an empty row stays empty, and
// so does a row that has no room to move. Characters are counted as Unicode code points, as the
// row's limit is.
std::string Align(std::string_view row, Alignment alignment);

// How a preview's frame is drawn: with box-drawing characters, or with ASCII for terminals and
// files that are not UTF-8.
enum class Frame { BoxDrawing, Ascii };

// The screen that shows `lines`, as lines of text: `title` on a line of its own, then the seven
// rows in a frame, each row as ShownRow shows it in the character set of `encode` and padded with
// spaces to 22 characters. Every line ends in LF.
std::string Preview(const Lines &lines, std::string_view title, Frame frame,
                    Encoder encode = nullptr);
