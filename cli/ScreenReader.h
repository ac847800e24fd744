#pragma once

#include "MakeCode.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Reads the rows of one screen from UTF-8 text that arrives in pieces of any size: one row per
// line, top row first, at most seven lines of at most 22 characters. Lines end with LF, CR LF or
// CR, and the last line's end may be left out. A byte order mark at the very start is skipped.
//
// The reader stops at the first fault and reads nothing more once it knows, so that endless or
// huge input costs no more than the start of it. Only to say how long a too long line is does it
// count on, up to `longLineCount` characters of that line, each checked as UTF-8 like the rest.
class ScreenReader final
{
public:
    using Rows = std::array<std::string, LineCount>;

    struct Fault
    {
        std::size_t line = 0; // 1 for the first line
        std::string what;
    };

    static constexpr std::size_t LongLineCount = 4096;

    explicit ScreenReader(std::size_t longLineCount = LongLineCount)
        : m_longLineCount(longLineCount)
    {}

    // Takes the next piece of the input. Returns whether the reader wants more; once it returns
    // false, the input is known to be bad and the rest need not be read.
    bool Read(std::string_view bytes);

    // Ends the input. Returns whether it held a screen.
    bool Finish();

    // The rows read, each exactly as its bytes stood; meaningful once Finish returned true.
    const Rows &rows() const { return m_rows; }
    const Fault &fault() const { return m_fault; }

private:
    enum class State { Reading, CountingLongLine, Failed };

    void Take(unsigned char byte);
    void TakeCharacter(char32_t c);
    void EndLine();
    void Fail(std::string what);
    void FailNotUtf8(int byte); // -1: the input ended inside a character
    void FailLongLine(bool endSeen);

    const std::size_t m_longLineCount;
    State m_state = State::Reading;
    Rows m_rows;
    Fault m_fault;
    std::size_t m_line = 1;       // the line being read
    std::size_t m_characters = 0; // in the line being read, as far as read
    bool m_afterCr = false;       // an LF next belongs to the CR before it
    bool m_atStart = true;        // nothing decoded yet: a byte order mark is skipped here
    char32_t m_pending = 0;       // the character being decoded
    int m_pendingBytesLeft = 0;   // continuation bytes it still needs
    unsigned char m_nextLow = 0x80, m_nextHigh = 0xbf; // range of its next byte
    std::string m_pendingBytes;                        // its bytes so far
};
