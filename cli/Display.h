#pragma once

#include <string>
#include <string_view>

// How the tool shows text to a person, on a terminal whose character set may not be Unicode.

// Writes `c` in the output's character set, appending its bytes to `bytes`; false, appending
// nothing, where the character set has no place for it. Nothing stands for UTF-8, which holds
// every character.
using Encoder = bool (*)(char32_t c, std::string &bytes);

// The invisible format characters of Unicode (general category Cf), among them the controls of
// bidirectional text, which would show a name as another ("report\u202Etxt.exe" as
// "reportexe.txt") and turn a line around.
bool IsFormatCharacter(char32_t c);

// The combining marks (general categories Mn and Me) and the Hangul vowels and final consonants
// that a terminal draws in the cell of the character before them, where the calculator gives them
// a cell of their own.
bool IsMark(char32_t c);

// `text`, UTF-8, on one line as it is spelt: control characters, line separators and format
// characters as \xHH, \uHHHH or \UHHHHHHHH, bytes that are not UTF-8 and (where it is no folders'
// separator) the backslash as \xHH, and what the character set of `encode` has no place for as
// \uHHHH or \UHHHHHHHH.
std::string Printable(std::string_view text, Encoder encode);

// A row of a screen, UTF-8 text that a row may hold, as a terminal shows it with one column for
// each of its characters, as the calculator gives each a cell of its own: a format character as a
// dotted circle (U+25CC), a mark on a dotted circle. Where `encode` is given, its character set
// may not have those: each character that it has no place for, each format character, and each
// mark where it has no dotted circle, shows as an escape (\uHHHH), which takes more columns.
std::string ShownRow(std::string_view row, Encoder encode);
