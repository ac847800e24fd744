// vantrel-disp-code: writes the calculator code that shows each input on one screen, as the
// window's "Code it!" does, for use in scripts and builds.

#include "BuildInfo.h"
#include "MakeCode.h"
#include "RowRules.h"
#include "ScreenReader.h"
#include "Utf8.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr std::string_view Program = "vantrel-disp-code";

std::string UsageText()
{
    const std::string rows = std::to_string(LineCount);
    const std::string length = std::to_string(RowLength);
    return R"(Usage: vantrel-disp-code [OPTION]... [FILE]...
Writes the calculator code that shows each FILE on one screen of the calculator: one line of
code for each FILE, in order. With no FILE, or when FILE is -, reads standard input.

Each FILE holds one screen: up to )" +
           rows + R"( lines of UTF-8 text, one for each row from the top, each
of at most )" +
           length +
           R"( characters. An empty line leaves its row empty.

  -E, --no-erase   do not erase the screen first (leave out "ERASE: ")
  -F, --no-freeze  do not freeze the screen at the end (leave out "FREEZE: ")
  -h, --help       show this help and exit
      --version    show the version and exit

Exit status: 0 when every FILE was turned into code; 1 when a FILE could not be read or does
not hold a screen, and then no code at all is written, or when the code could not be written;
2 when the command line is wrong.
)";
}

struct Options
{
    bool erase = true;
    bool freeze = true;
    std::vector<std::string> files;
};

enum class Outcome { Run, Help, Version, UsageError };

#ifdef _WIN32
// Windows gives the command line, and takes file names, in UTF-16, which may hold unpaired
// surrogates. The tool works in UTF-8; an unpaired surrogate goes through as the three bytes
// it would have in UTF-8 (as in WTF-8), so every name comes back exactly as it was given and no
// look-alike ever stands in for it.
std::string FromWide(std::wstring_view wide)
{
    std::string text;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i];
        if (c >= 0xd800 && c <= 0xdbff && i + 1 < wide.size() && wide[i + 1] >= 0xdc00 &&
            wide[i + 1] <= 0xdfff)
            c = 0x10000 + ((c - 0xd800) << 10) + (wide[++i] - 0xdc00);
        if (c < 0x80) {
            text += char(c);
        } else if (c < 0x800) {
            text += char(0xc0 | (c >> 6));
            text += char(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            text += char(0xe0 | (c >> 12));
            text += char(0x80 | ((c >> 6) & 0x3f));
            text += char(0x80 | (c & 0x3f));
        } else {
            text += char(0xf0 | (c >> 18));
            text += char(0x80 | ((c >> 12) & 0x3f));
            text += char(0x80 | ((c >> 6) & 0x3f));
            text += char(0x80 | (c & 0x3f));
        }
    }
    return text;
}

std::wstring ToWide(std::string_view text)
{
    std::wstring wide;
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = byte < 0x80 ? 1 : byte < 0xe0 ? 2 : byte < 0xf0 ? 3 : 4;
        char32_t c = length == 1 ? byte : byte & (0x7f >> length);
        for (std::size_t i = 1; i < length && at + i < text.size(); ++i)
            c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3f);
        if (c >= 0x10000) {
            wide += wchar_t(0xd800 + ((c - 0x10000) >> 10));
            wide += wchar_t(0xdc00 + ((c - 0x10000) & 0x3ff));
        } else {
            wide += wchar_t(c);
        }
        at += length;
    }
    return wide;
}
#endif

// `text` with what would break a message's one line, or show as something else, written as
// escapes: control characters and line separators as \xHH or \uHHHH, and bytes that are not
// UTF-8 as \xHH.
std::string Printable(std::string_view text)
{
    std::string printable;
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = static_cast<unsigned char>(text[at]);
        const std::size_t length = DecodeUtf8(text.substr(at), c);
        char escape[16] = "";
        if (length == 0 || c < 0x20 || c == 0x7f)
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[at]));
        else if (length > 1 && (c <= 0x9f || c == 0x2028 || c == 0x2029))
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
        if (escape[0] != '\0')
            printable += escape;
        else
            printable += text.substr(at, length);
        at += length == 0 ? 1 : length;
    }
    return printable;
}

// How many bytes of `text` its first character takes, as Printable reads it.
std::size_t CharacterLength(std::string_view text)
{
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(text, c);
    return length == 0 ? 1 : length;
}

// Writes a message to standard error: on a Windows console as the characters it holds, which the
// console's code page may not have; elsewhere as its UTF-8 bytes.
void Say(const std::string &message)
{
#ifdef _WIN32
    const HANDLE console = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(console, &mode)) {
        const std::wstring wide = ToWide(message);
        DWORD written = 0;
        WriteConsoleW(console, wide.data(), DWORD(wide.size()), &written, nullptr);
        return;
    }
#endif
    std::fputs(message.c_str(), stderr);
}

// A usage error's one line, pointing to --help.
Outcome UsageError(const std::string &what)
{
    Say(std::string(Program) + ": " + what + "; see '" + std::string(Program) + " --help'\n");
    return Outcome::UsageError;
}

Outcome ParseArguments(const std::vector<std::string> &arguments, Options &options)
{
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            options.files.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--no-erase") {
            options.erase = false;
        } else if (argument == "--no-freeze") {
            options.freeze = false;
        } else if (argument == "--help") {
            return Outcome::Help;
        } else if (argument == "--version") {
            return Outcome::Version;
        } else if (argument.substr(0, 2) == "--") {
            const auto equals = argument.find('=');
            const std::string name(argument.substr(0, equals));
            if (equals != std::string_view::npos &&
                (name == "--no-erase" || name == "--no-freeze" || name == "--help" ||
                 name == "--version"))
                return UsageError("option '" + name + "' takes no value");
            return UsageError("unknown option '" + Printable(argument) + "'");
        } else {
            for (std::size_t at = 1; at < argument.size(); ++at) { // -EF is -E -F
                const char letter = argument[at];
                if (letter == 'E') {
                    options.erase = false;
                } else if (letter == 'F') {
                    options.freeze = false;
                } else if (letter == 'h') {
                    return Outcome::Help;
                } else {
                    // The whole character, where it takes more than one byte.
                    const std::size_t length = CharacterLength(argument.substr(at));
                    if (at == 1 && length == argument.size() - 1)
                        return UsageError("unknown option '" + Printable(argument) + "'");
                    return UsageError("unknown option letter '" +
                                      Printable(argument.substr(at, length)) + "' in '" +
                                      Printable(argument) + "'");
                }
            }
        }
    }
    if (options.files.empty())
        options.files.emplace_back("-");
    return Outcome::Run;
}

class Input final
{
public:
    explicit Input(const std::string &name)
        : m_fd(name == "-" ? 0 : Open(name)), m_owned(name != "-")
    {
#ifdef _WIN32
        if (!m_owned)
            _setmode(0, _O_BINARY); // CR LF and Ctrl+Z reach the reader as they are
#endif
    }
    ~Input()
    {
        if (m_owned && m_fd >= 0)
            Close(m_fd);
    }
    Input(const Input &) = delete;
    Input &operator=(const Input &) = delete;

    bool opened() const
    {
        return m_fd >= 0;
    }

    // Bytes read into `buffer`: 0 at the end, -1 on a fault (errno says which).
    long Read(char *buffer, unsigned size) const
    {
        for (;;) {
#ifdef _WIN32
            const long got = _read(m_fd, buffer, size);
#else
            const long got = read(m_fd, buffer, size);
#endif
            if (got >= 0 || errno != EINTR)
                return got;
        }
    }

private:
    static int Open(const std::string &path)
    {
#ifdef _WIN32
        const std::wstring wide = ToWide(path);
        // A folder cannot be read as a file: said as on other systems, not as a lack of rights.
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && attributes & FILE_ATTRIBUTE_DIRECTORY) {
            errno = EISDIR;
            return -1;
        }
        return _wopen(wide.c_str(), _O_RDONLY | _O_BINARY);
#else
        return open(path.c_str(), O_RDONLY | O_CLOEXEC);
#endif
    }
    static void Close(int fd)
    {
#ifdef _WIN32
        _close(fd);
#else
        close(fd);
#endif
    }

    const int m_fd;
    const bool m_owned;
};

// Says on standard error what is wrong with the input called `name`, at `line` where a line
// is known (0 where it is not).
void ReportFault(const std::string &name, std::size_t line, const std::string &what)
{
    std::string where = Printable(name);
    if (line > 0)
        where += ":" + std::to_string(line);
    Say(std::string(Program) + ": " + where + ": " + what + "\n");
}

// Reads one screen from the input called `name` and adds its code to `code`. Says what is wrong
// on standard error when it cannot.
bool AddScreen(const std::string &name, const Options &options, std::string &code)
{
    const Input input(name);
    if (!input.opened()) {
        ReportFault(name, 0, std::strerror(errno));
        return false;
    }
    ScreenReader reader;
    char buffer[4096];
    for (;;) {
        const long got = input.Read(buffer, sizeof buffer);
        if (got < 0) {
            ReportFault(name, 0, std::strerror(errno));
            return false;
        }
        if (got == 0 ? !reader.Finish() : !reader.Read({buffer, static_cast<std::size_t>(got)})) {
            ReportFault(name, reader.fault().line, reader.fault().what);
            return false;
        }
        if (got == 0)
            break;
    }
    const ScreenReader::Rows &rows = reader.rows();
    Lines lines;
    for (std::size_t row = 0; row < LineCount; ++row)
        lines[row] = rows[row];
    code += MakeCode(lines, options.erase, options.freeze);
    code += '\n';
    return true;
}

bool Write(std::string_view text)
{
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (std::fflush(stdout) == 0 && written)
        return true;
    Say(std::string(Program) + ": cannot write the code: " + std::strerror(errno) + "\n");
    return false;
}

} // namespace

// On Windows the arguments come in UTF-16 (wmain), so that a name in any script reaches the tool
// as it was typed, not as the system's code page would spell it.
#ifdef _WIN32
int wmain(int argc, wchar_t **argv)
{
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(FromWide(argv[i]));
#else
int main(int argc, char **argv)
{
    const std::vector<std::string> arguments(argv, argv + argc);
#endif
    Options options;
    switch (ParseArguments(arguments, options)) {
    case Outcome::Help:
        return Write(UsageText()) ? 0 : 1;
    case Outcome::Version:
        return Write(std::string(Program) + " " + ProgramVersion + "\n") ? 0 : 1;
    case Outcome::UsageError:
        return 2;
    case Outcome::Run:
        break;
    }

    // All or nothing: a pipeline never gets the code of some inputs only.
    std::string code;
    for (const std::string &name : options.files) {
        if (!AddScreen(name, options, code))
            return 1;
    }
    return Write(code) ? 0 : 1;
}
