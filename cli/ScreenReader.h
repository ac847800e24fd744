#pragma once

#include "MakeCode.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Reads the screens in UTF-8 text that arrives in pieces of any size. A screen is one row per
// line, top row first, at most seven lines of at most 22 characters. A line that holds only a form
// feed (U+000C), a page break, ends one screen and starts the next, so text with n page breaks
// holds n + 1 screens; a form feed anywhere else is a fault. Lines end with LF, CR LF or CR, and
// the last line's end may be left out. A byte order mark at the very start is skipped.
//
// The reader stops at the first fault and reads nothing more once it knows, so that endless or
// huge input costs no more than the start of it. Only to say how long a too long line is, or
// whether a line after the seventh row was meant as a page break, does it count on, up to
// `longLineCount` characters of that line. It keeps no more than the rows' own bytes and one byte
// for each line and page break, so many screens cost what their text does, and it takes at most
// `byteLimit` bytes: text that goes on past them, such as endless page breaks, is a fault.
class ScreenReader final
{
public:
    struct Fault
    {
        std::size_t line = 0;   // in the text; 1 for the first line
        std::size_t screen = 0; // 1 for the first screen
        std::string what;
    };

    static constexpr std::size_t LongLineCount = 4096;
    // What one run of the tool reads at most, from all its inputs together: a thousand times a
    // calculator's whole memory, and more than 100,000 screens of full rows.
    static constexpr std::size_t RunByteLimit = 16 * 1024 * 1024;

    explicit ScreenReader(std::size_t longLineCount = LongLineCount,
                          std::size_t byteLimit = RunByteLimit)
        : m_longLineCount(longLineCount), m_byteLimit(byteLimit)
    {}

    // Takes the next piece of the input. Returns whether the reader wants more; once it returns
    // false, the input is known to be bad and the rest need not be read.
    bool Read(std::string_view bytes);

    // Ends the input. Returns whether it held nothing but screens.
    bool Finish();

    // Once Finish returned true: how many screens the text held, and each screen's rows in order,
    // each row exactly as its bytes stood. The rows are valid until the reader changes.
    std::size_t screenCount() const { return m_screen; }
    void ForEachScreen(const std::function<void(const Lines &)> &take) const;

    const Fault &fault() const { return m_fault; }
    // How many bytes the reader took, at most its limit.
    std::size_t bytesRead() const { return m_bytesRead; }

private:
    // CountingLongLine: past a row's end, counting the line's characters to say how many it has.
    // ExtraLine: in a line after a screen's last row, which is a fault; a form feed in it makes
    // it a page break that went wrong.
    enum class State { Reading, CountingLongLine, ExtraLine, Failed };

    void Take(unsigned char byte);
    void TakeCharacter(char32_t c);
    void EndLine();
    void Fail(std::string what);
    void FailNotUtf8(int byte); // -1: the input ended inside a character
    void FailLongLine(bool endSeen);
    void FailTooManyLines();
    void FailFormFeed();

    const std::size_t m_longLineCount;
    const std::size_t m_byteLimit;
    std::size_t m_bytesRead = 0;
    State m_state = State::Reading;
    // The rows read: each screen's rows joined by LF, the screens joined by a form feed, neither
    // of which a row can hold.
    std::string m_text;
    Fault m_fault;
    std::size_t m_line = 1;       // the line being read
    std::size_t m_screen = 1;     // the screen being read
    std::size_t m_row = 1;        // the line being read within its screen
    std::size_t m_characters = 0; // in the line being read, as far as read
    bool m_pageBreak = false;     // the line so far is a lone form feed
    bool m_afterCr = false;       // an LF next belongs to the CR before it
    bool m_atStart = true;        // nothing decoded yet: a byte order mark is skipped here
    char32_t m_pending = 0;       // the character being decoded
    int m_pendingBytesLeft = 0;   // continuation bytes it still needs
    unsigned char m_nextLow = 0x80, m_nextHigh = 0xbf; // range of its next byte
    std::string m_pendingBytes;                        // its bytes so far
};
