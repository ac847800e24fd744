/*
 * Turns a stream of bytes into checked rows of text, keeping its place between calls so that a
 * piece may end anywhere. Read hands bytes to Take, which settles line ends and decodes UTF-8;
 * whole characters go on to TakeCharacter, which stores or refuses them, and EndLine closes rows
 * and screens. Accepted text gathers in one string, which ForEachScreen cuts up again once Finish
 * has closed the input. The first fault sets a state that nothing leaves.
 */
#include "ScreenReader.h"

#include "RowRules.h"
#include "Utf8.h"

#include <cstdio>
#include <string>
#include <utility>

namespace {

constexpr char32_t ByteOrderMark = 0xfeff;
constexpr char32_t FormFeed = 0x0c;

// How a message names a character that has no place in a row.
std::string CharacterName(char32_t c)
{
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    const char *name = nullptr;
    switch (c) {
    case 0x00:
        name = "NUL";
        break;
    case 0x07:
        name = "bell";
        break;
    case 0x08:
        name = "backspace";
        break;
    case 0x09:
        name = "tab";
        break;
    case 0x0b:
        name = "vertical tab";
        break;
    case 0x0c:
        name = "form feed";
        break;
    case 0x1b:
        name = "escape";
        break;
    case 0x7f:
        name = "delete";
        break;
    case 0x85:
        name = "next line";
        break;
    case 0x2028:
        name = "line separator";
        break;
    case 0x2029:
        name = "paragraph separator";
        break;
    default:
        return IsNoncharacter(c) ? "noncharacter " + std::string(code) : code;
    }
    return std::string(name) + " (" + code + ")";
}

} // namespace

bool ScreenReader::Read(std::string_view bytes)
{
    // Cannot wrap below zero, as the loop takes at most this many bytes. Input that ends exactly
    // at the limit is no fault; one byte more is.
    const std::size_t room = m_byteLimit - m_bytesRead;
    for (const char byte : bytes.substr(0, room)) {
        if (m_state == State::Failed)
            break;
        Take(static_cast<unsigned char>(byte));
        ++m_bytesRead;
    }
    if (bytes.size() > room && m_state != State::Failed)
        Fail("the input goes on past what one run reads: " + std::to_string(RunByteLimit >> 20) +
             " MiB (" + std::to_string(RunByteLimit) + " bytes) in all");
    return m_state != State::Failed;
}

bool ScreenReader::Finish()
{
    if (m_state == State::Failed)
        return false;
    // Comes first, since a character can also be cut short while a long line is counted. A last
    // row without its LF needs no closing: ForEachScreen takes it as it is.
    if (m_pendingBytesLeft > 0)
        FailNotUtf8(-1);
    else if (m_state == State::CountingLongLine)
        FailLongLine(true);
    else if (m_state == State::ExtraLine)
        FailTooManyLines();
    else if (m_pageBreak)
        EndLine(); // the last line's end left out
    return m_state != State::Failed;
}

void ScreenReader::ForEachScreen(const std::function<void(const Lines &)> &take) const
{
    std::string_view text = m_text;
    // Goes by the count of screens, not by the text left: "A\n\f" holds two, the second with no
    // text at all.
    for (std::size_t screen = 0; screen < m_screen; ++screen) {
        const std::size_t screenEnd = text.find('\f');
        std::string_view rows = text.substr(0, screenEnd);
        Lines lines;
        for (std::size_t row = 0; row < ScreenRows && !rows.empty(); ++row) {
            const std::size_t rowEnd = rows.find('\n');
            lines[row] = rows.substr(0, rowEnd);
            rows.remove_prefix(rowEnd == std::string_view::npos ? rows.size() : rowEnd + 1);
        }
        take(lines);
        text.remove_prefix(screenEnd == std::string_view::npos ? text.size() : screenEnd + 1);
    }
}

void ScreenReader::Take(unsigned char byte)
{
    if (m_state == State::ExtraLine) { // no byte of a longer UTF-8 character is one of these
        if (byte == '\f')
            return FailFormFeed();
        // In this state m_characters counts bytes, as the line is not decoded.
        if (byte == '\n' || byte == '\r' || ++m_characters > m_longLineCount)
            return FailTooManyLines();
        return;
    }
    if (m_pendingBytesLeft > 0) {
        if (byte < m_nextLow || byte > m_nextHigh)
            return FailNotUtf8(byte);
        // Each continuation byte adds six bits: for C3 A9 the lead leaves 3, and 3 << 6 | 0x29 is
        // 0xE9.
        m_pending = (m_pending << 6) | (byte & 0x3f);
        m_pendingBytes += static_cast<char>(byte);
        m_nextLow = 0x80;
        m_nextHigh = 0xbf;
        if (--m_pendingBytesLeft == 0)
            TakeCharacter(m_pending);
        return;
    }

    // The CR has already ended the line, so its LF is dropped, even when it comes in a later
    // piece. In CR LF LF, the second LF ends a line of its own.
    const bool crLf = m_afterCr && byte == '\n';
    m_afterCr = byte == '\r';
    if (crLf)
        return;
    if (m_state == State::CountingLongLine && (byte == '\n' || byte == '\r'))
        return FailLongLine(true);
    if (byte == '\n' || byte == '\r')
        return EndLine();
    // A line past the last row can only be a page break; what else it holds tells whether it was
    // meant as one.
    if (m_row > ScreenRows && m_characters == 0 && !m_pageBreak && byte != '\f') {
        m_state = State::ExtraLine;
        return Take(byte);
    }

    // Set for ASCII too, since TakeCharacter stores these bytes and not the code point.
    m_pendingBytes.assign(1, static_cast<char>(byte));
    const Utf8Lead lead = ReadUtf8Lead(byte);
    if (lead.length == 0)
        return FailNotUtf8(byte);
    if (lead.length == 1)
        return TakeCharacter(byte);
    m_pending = lead.bits;
    m_pendingBytesLeft = int(lead.length) - 1;
    m_nextLow = static_cast<unsigned char>(lead.secondLow);
    m_nextHigh = static_cast<unsigned char>(lead.secondHigh);
}

void ScreenReader::TakeCharacter(char32_t c)
{
    if (m_state == State::CountingLongLine) {
        if (++m_characters > m_longLineCount)
            FailLongLine(false);
        return;
    }
    // A skipped mark is not counted, so a form feed right after it can still be a page break.
    const bool atStart = std::exchange(m_atStart, false);
    if (atStart && c == ByteOrderMark)
        return;
    if (c == FormFeed && m_characters == 0 && !m_pageBreak) {
        m_pageBreak = true; // if the line ends here
        return;
    }
    if (m_pageBreak || c == FormFeed)
        return FailFormFeed();
    // Checked before the length, so a tab as the 23rd character is reported as a tab, not as a
    // long line.
    if (IsBarredFromRow(c))
        return Fail(CharacterName(c) + " has no place in a row");
    if (m_characters == RowLength) {
        ++m_characters;
        m_state = State::CountingLongLine;
        return;
    }
    ++m_characters;
    m_text += m_pendingBytes;
}

void ScreenReader::EndLine()
{
    // Comes before the row check, so that a page break may follow a full screen: after seven lines
    // m_row is 8, which is a fault only if another row comes.
    if (m_pageBreak) {
        m_pageBreak = false;
        m_text += '\f';
        ++m_screen;
        m_row = 1;
    } else if (m_row > ScreenRows) {
        return FailTooManyLines();
    } else {
        m_text += '\n';
        ++m_row;
    }
    m_atStart = false;
    ++m_line;
    m_characters = 0;
}

void ScreenReader::Fail(std::string what)
{
    m_state = State::Failed;
    m_fault = {m_line, m_screen, std::move(what)};
}

void ScreenReader::FailNotUtf8(int byte)
{
    char what[64];
    if (byte < 0)
        std::snprintf(what, sizeof what, "not UTF-8: the text ends inside a character");
    else
        std::snprintf(what, sizeof what, "not UTF-8: byte 0x%02X where it cannot stand", byte);
    Fail(what);
}

void ScreenReader::FailLongLine(bool endSeen)
{
    // The count is the line's true length only if its end was reached; otherwise counting stopped
    // one past the limit, at 4097 for 4096.
    const std::string count =
        endSeen ? std::to_string(m_characters) : "more than " + std::to_string(m_longLineCount);
    Fail("the line has " + count + " characters; a row holds at most " + std::to_string(RowLength));
}

void ScreenReader::FailFormFeed()
{
    Fail(CharacterName(FormFeed) +
         " has no place in a row; a page break is a line that holds only a form feed");
}

void ScreenReader::FailTooManyLines()
{
    Fail("more than " + std::to_string(ScreenRows) + " lines; a screen has " +
         std::to_string(ScreenRows) + " rows");
}
