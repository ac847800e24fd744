// vantrel-disp-code: writes the calculator code that shows each screen of its inputs, as the
// window's "Code it!" does, for use in scripts and builds; or shows the screens as the calculator
// will.

#include "BuildInfo.h"
#include "Io.h"
#include "Layout.h"
#include "MakeCode.h"
#include "RowRules.h"
#include "ScreenReader.h"
#include "UnicodeTables.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <getopt.h>

namespace {

constexpr std::string_view Program = "vantrel-disp-code";
constexpr std::string_view OutOfMemory = "vantrel-disp-code: out of memory\n";

std::string UsageText()
{
    const std::string rows = std::to_string(ScreenRows);
    const std::string length = std::to_string(RowLength);
    return R"(Usage: vantrel-disp-code [OPTION]... [FILE]...
Writes the calculator code that shows each screen in the FILEs: one line of code for each
screen, in order. With no FILE, or when FILE is -, reads standard input.

A screen is up to )" +
           rows + R"( lines of UTF-8 text, one for each row from the top, each of at most )" +
           length + R"(
characters; an empty line leaves its row empty. A FILE holds one screen, or several: a line
that holds only a form feed (a page break, Ctrl+L) ends one screen and starts the next.

  -E, --no-erase   do not erase the screen first (leave out "ERASE: ")
  -F, --no-freeze  do not freeze the screen at the end (leave out "FREEZE: ")
  -c, --center     centre the text of each row, with leading spaces
  -r, --right      right-align the text of each row, with leading spaces
  -p, --preview    write no code: show each screen as the calculator shows it, in a frame
      --ascii      draw the preview's frame in ASCII, as it is where the locale is not UTF-8
  -h, --help       show this help and exit
      --version    show the version, and the version of Unicode the tool knows, and exit

Exit status: 0 when every screen was written; 1 when a FILE could not be read, holds something
that is not a screen, or the inputs go on past 16 MiB, and then nothing at all is written, or
when the output could not be written (also to a closed pipe); 2 when the command line is wrong.
)";
}

struct Options
{
    bool erase = true;
    bool freeze = true;
    bool center = false;
    bool right = false;
    bool preview = false;
    bool ascii = false;
    std::vector<std::string> files;

    Alignment alignment() const
    {
        return center ? Alignment::Center : right ? Alignment::Right : Alignment::Left;
    }
};

enum class Outcome { Run, Help, Version, UsageError };

// The options, none of which takes a value, for getopt_long: their letters, returned in order
// with every other argument as a FILE, and their long names, returned as their letters, or past
// the letters for one without.
constexpr char Letters[] = "-EFcrph";
enum : int { AsciiOption = 256, VersionOption };
const option LongOptions[] = {
    {"no-erase", no_argument, nullptr, 'E'}, {"no-freeze", no_argument, nullptr, 'F'},
    {"center", no_argument, nullptr, 'c'},   {"right", no_argument, nullptr, 'r'},
    {"preview", no_argument, nullptr, 'p'},  {"ascii", no_argument, nullptr, AsciiOption},
    {"help", no_argument, nullptr, 'h'},     {"version", no_argument, nullptr, VersionOption},
    {nullptr, 0, nullptr, 0},
};

bool IsLongOptionCode(int code)
{
    return std::any_of(std::begin(LongOptions), std::end(LongOptions) - 1,
                       [code](const option &o) { return o.val == code; });
}

// `text` as a message or a title shows it, in the output's character set.
std::string Printable(std::string_view text)
{
    return ::Printable(text, OutputEncoder());
}

// How many bytes of `text` its first character takes, as Printable reads it.
std::size_t CharacterLength(std::string_view text)
{
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(text, c);
    return length == 0 ? 1 : length;
}

// A usage error's one line, pointing to --help.
Outcome UsageError(const std::string &what)
{
    Say(std::string(Program) + ": " + what + "; see '" + std::string(Program) + " --help'\n");
    return Outcome::UsageError;
}

// The usage error of the first letter in a group of short options (-EF) that is none, which
// getopt_long found: in the whole character, where it takes more than one byte.
Outcome UnknownLetter(const std::vector<std::string> &arguments)
{
    for (std::size_t i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
        const std::string_view argument = arguments[i];
        if (argument.size() < 2 || argument[0] != '-' || argument[1] == '-')
            continue;
        for (std::size_t at = 1; at < argument.size(); ++at) {
            if (std::strchr(Letters + 1, argument[at]))
                continue;
            const std::size_t length = CharacterLength(argument.substr(at));
            if (at == 1 && length == argument.size() - 1)
                return UsageError("unknown option '" + Printable(argument) + "'");
            return UsageError("unknown option letter '" + Printable(argument.substr(at, length)) +
                              "' in '" + Printable(argument) + "'");
        }
    }
    return UsageError("unknown option");
}

// What getopt_long's '?' for `code` (its optopt) says of `argument`, the one it looked at last.
Outcome BadOption(const std::vector<std::string> &arguments, int code, std::string_view argument)
{
    if (code == 0) { // a long name that is no option's, or the start of more than one's
        const std::string_view name = argument.substr(2, argument.find('=') - 2);
        std::string matches;
        for (auto o = std::begin(LongOptions); o->name; ++o) {
            if (std::string_view(o->name).substr(0, name.size()) == name)
                matches += std::string(matches.empty() ? "" : ", ") + "'--" + o->name + "'";
        }
        if (!name.empty() && matches.find(',') != std::string::npos)
            return UsageError("option '" + Printable(argument.substr(0, name.size() + 2)) +
                              "' is ambiguous: " + matches);
        return UsageError("unknown option '" + Printable(argument) + "'");
    }
    if (IsLongOptionCode(code)) // a value given to a long option, as in --no-erase=yes
        return UsageError("option '" + Printable(argument.substr(0, argument.find('='))) +
                          "' takes no value");
    return UnknownLetter(arguments);
}

Outcome ParseArguments(const std::vector<std::string> &arguments, Options &options)
{
    std::vector<std::string> copies(arguments); // getopt_long's arguments are not const
    std::vector<char *> argv;
    bool optionsEnded = false;
    for (std::string &argument : copies) {
        // A '-' in a group of short options (-E-F) is no letter. MinGW's getopt_long would read
        // the rest of the group as a long option's name: it gets a byte that no one reads so.
        optionsEnded = optionsEnded || argument == "--";
        if (!optionsEnded && argument.size() > 2 && argument[0] == '-' && argument[1] != '-')
            std::replace(argument.begin() + 1, argument.end(), '-', '\x01');
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const int argc = int(copies.size());
    opterr = 0; // the messages are the tool's own
    for (int code; (code = getopt_long(argc, argv.data(), Letters, LongOptions, nullptr)) != -1;) {
        switch (code) {
        case 1: options.files.emplace_back(optarg); break; // a FILE, in its place among the options
        case 'E': options.erase = false; break;
        case 'F': options.freeze = false; break;
        case 'c': options.center = true; break;
        case 'r': options.right = true; break;
        case 'p': options.preview = true; break;
        case AsciiOption: options.ascii = true; break;
        case 'h': return Outcome::Help;
        case VersionOption: return Outcome::Version;
        default: return BadOption(arguments, optopt, argv[std::max(optind - 1, 1)]);
        }
    }
    for (int i = optind; i < argc; ++i) // after --
        options.files.emplace_back(argv[i]);
    if (options.center && options.right)
        return UsageError("'--center' and '--right' cannot be used together");
    if (std::count(options.files.begin(), options.files.end(), "-") > 1)
        return UsageError("standard input ('-') can be read only once");
    if (options.files.empty())
        options.files.emplace_back("-");
    return Outcome::Run;
}

// Says on standard error what is wrong with the input called `name`: at `line`, in `screen`,
// where the fault is in what it holds (0 where it is not).
void ReportFault(const std::string &name, std::size_t line, std::size_t screen,
                 const std::string &what)
{
    std::string where = name.empty() ? "''" : Printable(name);
    if (line > 0)
        where += ":" + std::to_string(line) + ": screen " + std::to_string(screen);
    Say(std::string(Program) + ": " + where + ": " + what + "\n");
}

// Says on standard error why the input called `name` cannot be read, where that shows before it
// is opened.
bool CanRead(const std::string &name)
{
    const int fault = CheckInput(name);
    if (fault != 0)
        ReportFault(name, 0, 0, std::strerror(fault));
    return fault == 0;
}

// Reads the screens of the input called `name` into `reader`. Says what is wrong on standard
// error when it cannot.
bool ReadScreens(const std::string &name, ScreenReader &reader)
{
    Input input(name);
    if (!input.opened()) {
        ReportFault(name, 0, 0, std::strerror(errno));
        return false;
    }
    char buffer[65536];
    for (;;) {
        const long got = input.Read(buffer, sizeof buffer);
        if (got < 0) {
            ReportFault(name, 0, 0, std::strerror(errno));
            return false;
        }
        if (got == 0 ? !reader.Finish() : !reader.Read({buffer, static_cast<std::size_t>(got)})) {
            ReportFault(name, reader.fault().line, reader.fault().screen, reader.fault().what);
            return false;
        }
        if (got == 0)
            return true;
    }
}

// Says on standard error why `what` could not be written, as errno tells, and returns the exit
// status for it.
int CannotWrite(const char *what)
{
    Say(std::string(Program) + ": cannot write " + what + ": " + std::strerror(errno) + "\n");
    return 1;
}

// Writes `text` and what was written before it, and returns the exit status.
int WriteAll(std::string_view text, const char *what)
{
    return WriteOut(text) && FlushOut() ? 0 : CannotWrite(what);
}

struct ReadInput
{
    std::string name;
    ScreenReader reader;
};

// Writes each screen that `input` held, as code or as a preview.
bool WriteScreens(const ReadInput &input, const Options &options, Frame frame, bool &first)
{
    std::size_t screen = 0;
    bool written = true;
    input.reader.ForEachScreen([&](Lines lines) {
        ++screen;
        if (!written)
            return;
        std::array<std::string, ScreenRows> aligned;
        for (std::size_t row = 0; row < ScreenRows; ++row) {
            aligned[row] = Align(lines[row], options.alignment());
            lines[row] = aligned[row];
        }
        if (!options.preview) {
            written = WriteOut(MakeCode(lines, options.erase, options.freeze) + '\n');
            return;
        }
        const std::string title = (input.name == "-" ? "standard input" : Printable(input.name)) +
                                  ", screen " + std::to_string(screen) + " of " +
                                  std::to_string(input.reader.screenCount());
        written = WriteOut((first ? "" : "\n") + Preview(lines, title, frame, OutputEncoder()));
        first = false;
    });
    return written;
}

// Runs the tool on `arguments` and returns its exit status.
int Run(const std::vector<std::string> &arguments)
{
    PrepareOutput();
    Options options;
    switch (ParseArguments(arguments, options)) {
    case Outcome::Help:
        return WriteAll(UsageText(), "the help");
    case Outcome::Version:
        return WriteAll(std::string(Program) + " " + ProgramVersion + "\nUnicode " +
                            UnicodeVersion + "\n",
                        "the version");
    case Outcome::UsageError:
        return 2;
    case Outcome::Run:
        break;
    }

    // Standard input may never end, as a terminal's does not until Ctrl+D: where it is read, every
    // name that cannot be read is told before any input is read. Each input is opened once, to be
    // read: a named pipe's writer takes the first reader that comes for the one it writes to.
    if (std::count(options.files.begin(), options.files.end(), "-") > 0) {
        for (const std::string &name : options.files) {
            if (!CanRead(name))
                return 1;
        }
    }
    // All or nothing: a pipeline never gets the screens of some inputs only. What a run takes in
    // is bounded, so that endless input ends too.
    std::deque<ReadInput> inputs;
    std::size_t bytesLeft = ScreenReader::RunByteLimit;
    for (const std::string &name : options.files) {
        inputs.push_back({name, ScreenReader(ScreenReader::LongLineCount, bytesLeft)});
        if (!ReadScreens(name, inputs.back().reader))
            return 1;
        bytesLeft -= inputs.back().reader.bytesRead();
    }
    const char *const output = options.preview ? "the preview" : "the code";
    const Frame frame = options.preview && !options.ascii && OutputShowsUnicode()
                            ? Frame::BoxDrawing
                            : Frame::Ascii;
    bool first = true;
    for (const ReadInput &input : inputs) {
        if (!WriteScreens(input, options, frame, first))
            return CannotWrite(output);
    }
    return WriteAll({}, output);
}

// Memory that runs out ends the tool as every other failure does: with a message, and status 1.
int RunWithinMemory(const std::vector<std::string> &arguments)
{
    try {
        return Run(arguments);
    } catch (const std::bad_alloc &) {
        // Nothing more is asked of the memory that ran out: the message is written as it stands.
        Say(OutOfMemory);
        return 1;
    }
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
    return RunWithinMemory(arguments);
}
#else
int main(int argc, char **argv)
{
    return RunWithinMemory(std::vector<std::string>(argv, argv + argc));
}
#endif
