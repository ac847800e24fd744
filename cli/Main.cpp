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

// `text` with what would break a message's one line, or show as something else, written as
// escapes: control characters and line separators as \xHH or \uHHHH, and bytes that are not
// UTF-8 as \xHH. On Windows, names come in the system's code page, so there only control
// characters are escaped.
std::string Printable(std::string_view text)
{
    std::string printable;
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = static_cast<unsigned char>(text[at]);
        std::size_t length = 1;
#ifndef _WIN32
        length = DecodeUtf8(text.substr(at), c);
#endif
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
#ifndef _WIN32
    char32_t c = 0;
    if (const std::size_t length = DecodeUtf8(text, c))
        return length;
#endif
    return 1;
}

// A usage error's one line, pointing to --help.
Outcome UsageError(const std::string &what)
{
    std::fprintf(stderr, "%s: %s; see '%s --help'\n", Program.data(), what.c_str(), Program.data());
    return Outcome::UsageError;
}

Outcome ParseArguments(int argc, char **argv, Options &options)
{
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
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
        : m_fd(name == "-" ? 0 : Open(name.c_str())), m_owned(name != "-")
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
    static int Open(const char *path)
    {
#ifdef _WIN32
        return _open(path, _O_RDONLY | _O_BINARY);
#else
        return open(path, O_RDONLY | O_CLOEXEC);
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
    std::fprintf(stderr, "%s: %s: %s\n", Program.data(), where.c_str(), what.c_str());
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
    std::fprintf(stderr, "%s: cannot write the code: %s\n", Program.data(), std::strerror(errno));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    switch (ParseArguments(argc, argv, options)) {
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
