#pragma once

#include "Display.h"

#include <string>
#include <string_view>

// The tool's text to and from the system, in UTF-8 on every system. On Windows, where the system
// speaks UTF-16, names and a console's text are turned into UTF-8 on the way in and back on the
// way out, so that no code page stands between the user's characters and the tool.

#ifdef _WIN32
// An unpaired surrogate goes through as the three bytes it would have in UTF-8 (as in WTF-8), so
// that every name comes back from ToWide exactly as it was given and no look-alike stands in for
// it.
std::string FromWide(std::wstring_view wide);
std::wstring ToWide(std::string_view text);
#endif

// Writes `message` to standard error, unbuffered.
void Say(std::string_view message);

// Writes `text` to standard output, LF ending each line (CR LF in a Windows file or pipe, as text
// lines there do). Returns false, with errno set, when it could not.
bool WriteOut(std::string_view text);
bool FlushOut();

// Takes the character set from the locale (nothing else: messages stay as they are), and lets a
// write to a closed pipe, or past a limit on the size of files, fail as any other write does,
// where the system would end the tool for it instead. Called once, before anything is written.
void PrepareOutput();

// Whether standard output and standard error show any Unicode character: on Windows always
// (UTF-16 to a console, UTF-8 elsewhere), elsewhere when the locale's character set is UTF-8.
bool OutputShowsUnicode();

// How text for a person to read is written: nothing (UTF-8) where the output shows any Unicode
// character, else in the locale's character set.
Encoder OutputEncoder();

// Why the input called `name` could not be read, as an errno value, found without opening it
// (which a named pipe's writer would take for its reader): it is missing, a folder, or not to be
// read by this user; 0 where nothing tells so yet. Standard input ("-") is always 0.
int CheckInput(const std::string &name);

// An input file, or standard input for "-", read as the bytes it holds. A Windows console's
// typed text arrives as UTF-8, and Ctrl+Z ends it.
class Input final
{
public:
    explicit Input(const std::string &name);
    ~Input();
    Input(const Input &) = delete;
    Input &operator=(const Input &) = delete;

    bool opened() const { return m_fd >= 0; }

    // Bytes read into `buffer`: 0 at the end, -1 on a fault (errno says which).
    long Read(char *buffer, unsigned size);

private:
#ifdef _WIN32
    long ReadTyped(char *buffer, unsigned size);

    void *m_console = nullptr; // the console's handle, where standard input is one
    std::string m_typed;       // typed text read but not yet taken
    wchar_t m_highSurrogate = 0;
    bool m_typingEnded = false;
#endif
    const int m_fd;
    const bool m_owned;
};
