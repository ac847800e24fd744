// Runs vantrel-disp-code as a user would: with arguments, files and standard input, and reads
// back its standard output, standard error and exit status.

#include "BuildInfo.h"
#include "UnicodeTables.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
// POSIX leaves it to the program to declare this variable. It stands outside the unnamed namespace
// below, where the same declaration would name a variable of its own and not the system's.
extern char **environ;
#endif

namespace fs = std::filesystem;

namespace {

// Set once in main, before the tests run, and only read after that. It is a full path because
// RunTool starts the tool in another folder than the test's own, where a relative path would lead
// elsewhere.
fs::path g_tool; // found beside this test's own program

// What one run left behind. RunTool fills in the status as soon as the process has ended and the
// two texts after that, from the files that its output went to.
struct Result
{
    // The bytes as they were written, with no line end changed, so on Windows a line ends in CR LF
    // here. Expected text goes through Lines before it is compared with this.
    std::string out;
    std::string err;
    // Stays -1 when the process could not be started. No test expects that value, so a tool that
    // is not there fails the check of the status.
    int status = -1;
};

// Reads the file to its end, NUL bytes and all. A file that cannot be opened gives an empty
// string, the same as an empty file does.
std::string ReadFile(const fs::path &path)
{
    // Without binary mode Windows would turn CR LF into LF and stop at a 0x1A byte, and the tests
    // could no longer tell which line ends the tool wrote.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// `path` in the form that names the very file on every system: on Windows, where names lose a
// dot or a space at their end, the \\?\ form of the full path, which keeps them.
fs::path Verbatim(const fs::path &path)
{
#ifdef _WIN32
    // Not fs::absolute, which asks Windows and so loses the dot too.
    return L"\\\\?\\" + (path.is_absolute() ? path : fs::current_path() / path).wstring();
#else
    // Elsewhere a dot or a space at the end is a part of the name like any other character, so the
    // path already names the very file.
    return path;
#endif
}

// Creates the file or replaces what it held. The bytes go out unchanged, which the cases with CR,
// CR LF and NUL in their input rely on.
void WriteFile(const fs::path &path, const std::string &bytes)
{
    // The stream is a temporary that is closed at the end of this statement, so the bytes are in
    // the file before a tool started next can open it.
    std::ofstream(Verbatim(path), std::ios::binary) << bytes;
}

#ifdef _WIN32
// Opens one of the files that take the place of the tool's standard streams. The caller owns the
// handle and closes it once the tool has ended.
HANDLE OpenForChild(const fs::path &path, bool write)
{
    // The TRUE makes the handle inheritable. A handle without it would not exist in the child,
    // even though the startup data names it.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    // Output starts from an empty file each time, so nothing of an earlier run in the same folder
    // is read as this one's. Input has to exist already, which is why RunTool writes it first.
    return CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ,
                       &inherit, write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}
#endif

// Runs the tool in `dir` with `args`, `input` on its standard input, and `env` ("NAME=value") in
// its environment besides this program's own (where the system has environment variables that
// matter to the tool: not on Windows).
// A folder of this test process's own for what runs of the tool read and write on their standard
// streams: CTest runs the tests side by side, each in a process of its own, in one folder.
const fs::path &StreamsFolder()
{
    struct Folder
    {
        fs::path path = fs::temp_directory_path() /
                        ("vantrel-disp-code-test-" + std::to_string(std::random_device{}()));
        Folder() { fs::create_directories(path); }
        ~Folder()
        {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

Result RunTool(const fs::path &dir, const std::vector<std::string> &args, const std::string &input,
               [[maybe_unused]] const std::vector<std::string> &env = {})
{
    const fs::path &streams = StreamsFolder();
    const fs::path in = streams / "stdin", out = streams / "stdout", err = streams / "stderr";
    WriteFile(in, input);
    Result result;
#ifdef _WIN32
    std::wstring commandLine = L"\"" + g_tool.wstring() + L"\"";
    for (const std::string &arg : args)
        commandLine += L" \"" + fs::u8path(arg).wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = OpenForChild(in, false);
    startup.hStdOutput = OpenForChild(out, true);
    startup.hStdError = OpenForChild(err, true);
    PROCESS_INFORMATION process{};
    const std::wstring workDir = dir.wstring();
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       workDir.c_str(), &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        result.status = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(startup.hStdInput);
    CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);
#else
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string toolInDir = g_tool.string();
    std::vector<std::string> cdAndRun = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", dir.string(),
                                         toolInDir};
    cdAndRun.insert(cdAndRun.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &arg : cdAndRun)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = env;
    for (char **variable = environ; *variable; ++variable) {
        const std::string_view name(*variable, std::strcspn(*variable, "="));
        if (std::none_of(env.begin(), env.end(), [&](const std::string &given) {
                return given.substr(0, given.find('=')) == name;
            }))
            variables.emplace_back(*variable);
    }
    std::vector<char *> envp;
    for (std::string &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
#endif
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}

// What the tool writes for a line break on standard output: the platform's own.
std::string Lines(std::string text)
{
#ifdef _WIN32
    // Inserting the CR moves the LF one place on, so the search goes on two places further, behind
    // it; going on by one would find the same LF for ever. In "a\nb" the LF at 1 becomes CR LF at
    // 1 and 2, and the search goes on at 3.
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
        text.insert(at, 1, '\r');
#endif
    return text;
}

// One row of the tables below: how to run the tool and what must come of it. The rows are written
// without field names, so the fields' order here is the order in every row, and a new field
// belongs at the end with a default.
struct Case
{
    // Names both the test and its folder, so it has to be letters and digits only, as GoogleTest
    // asks, and unique over all the tables and not just in its own.
    const char *name;
    std::vector<std::string> args;
    std::string input;                        // standard input
    std::map<std::string, std::string> files; // in the tool's working folder
    std::string out;                          // all of standard output, with \n line ends
    std::string err;                          // what standard error contains; "" for nothing
    // In the cases below 0 is success, 1 a fault in an input, such as a bad row or a file that
    // cannot be opened, and 2 a command line that the tool does not accept.
    int status;
    std::vector<std::string> env = {}; // "NAME=value" for the tool's environment
};

// GoogleTest finds this by its argument's type, so it has to stay in the same namespace as Case.
// Without it a failed test would show the case as raw bytes.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// Holds nothing of its own: it only ties the one test body below to the tables of cases, each of
// which is added under its own prefix.
class CodeToolTest : public testing::TestWithParam<Case>
{
};

// Runs once for each case of each table. It sets up a fresh folder, runs the tool there and
// compares the status, the whole of standard output and a part of standard error.
TEST_P(CodeToolTest, Runs)
{
    const Case &c = GetParam();
    // Each case has a folder to itself, so cases may run at the same time in several processes
    // without touching one another's files.
    const fs::path dir = fs::current_path() / (std::string("CodeToolTest-") + c.name);
    // Clears what an interrupted run may have left, since an old file could make a case about a
    // missing file pass or fail wrongly. The exact form of the path matters on Windows for names
    // such as "Omega.txt.", which could not be removed under their ordinary form.
    fs::remove_all(Verbatim(dir));
    fs::create_directories(dir);
    for (const auto &[name, bytes] : c.files)
        WriteFile(dir / fs::u8path(name), bytes); // names are UTF-8 on every system

    const Result result = RunTool(dir, c.args, c.input, c.env);

    EXPECT_EQ(result.status, c.status);
    // Output is compared whole, so a case that expects a fault and gives "" here also checks that
    // nothing was written before the fault was found. AllOrNothing relies on that: its first input
    // is good and its second is not.
    EXPECT_EQ(result.out, Lines(c.out));
    // A run that succeeds must be silent on standard error, so any warning fails the case.
    if (c.err.empty()) {
        EXPECT_EQ(result.err, "");
    } else {
        // Only a part is looked for, because some messages end in the system's own words. This
        // check also covers an empty standard error: the next one alone would let it pass, as 0 -
        // 1 in an unsigned size is the value that find gives for nothing found.
        EXPECT_NE(result.err.find(c.err), std::string::npos) << "standard error: " << result.err;
        // One message, one line.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
    // The checks above do not leave the function when they fail, so the folder goes away after a
    // failed case too. The failure's message then holds all that is left of the run.
    fs::remove_all(Verbatim(dir));
}

// Where names and rows are shown as the characters they are.
const std::vector<std::string> Utf8Locale = {"LC_ALL=C.UTF-8"};

// The code for the rows "SCORE BOARD", "" and "Player 1:  120". The empty second row gives no
// DISP, but still counts, so the third row is DISP 3. Every statement ends in a colon and a space,
// the last one too, and one LF ends the screen.
const std::string Board = "ERASE: DISP 1;\"SCORE BOARD\": DISP 3;\"Player 1:  120\": FREEZE: \n";
// As many rows as a screen takes. Its last line is ended, so one more character after it, even a
// lone LF, begins an eighth line; only a page break may stand there.
const std::string Seven = "1\n2\n3\n4\n5\n6\n7\n";
// Two literals that the language joins into one, so the break falls inside the DISP 5 statement
// and not between two outputs.
const std::string SevenCode = "ERASE: DISP 1;\"1\": DISP 2;\"2\": DISP 3;\"3\": DISP 4;\"4\": "
                              "DISP 5;\"5\": DISP 6;\"6\": DISP 7;\"7\": FREEZE: \n";
// The 22 letters from A to V, so adding one character makes a row too long, and adding XYZ gives
// the 25 that LongLine expects in its message.
const std::string Full = "ABCDEFGHIJKLMNOPQRSTUV"; // as many characters as a row holds
// Gives `text` joined to itself `times` times; zero or less gives an empty string. Besides rows
// and inputs it builds the empty lines of a preview, where 6 stands for the rows below the first
// one of a screen.
std::string Repeat(const std::string &text, int times)
{
    std::string repeated;
    while (times-- > 0)
        repeated += text;
    return repeated;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CodeToolTest,
    testing::Values(
        Case{"Pipe", {}, "SCORE BOARD\n\nPlayer 1:  120\n", {}, Board, "", 0},
        Case{"DashIsStandardInput", {"-"}, "SCORE BOARD\n\nPlayer 1:  120\n", {}, Board, "", 0},
        Case{"EmptyInput", {}, "", {}, "ERASE: FREEZE: \n", "", 0},
        Case{"CrLfAndCrLineEnds", {}, "SCORE BOARD\r\n\rPlayer 1:  120\r\n", {}, Board, "", 0},
        Case{"LastLineEndLeftOut", {}, "SCORE BOARD\n\nPlayer 1:  120", {}, Board, "", 0},
        Case{"ByteOrderMarkSkipped",
             {},
             "\xEF\xBB\xBFSCORE BOARD\n\nPlayer 1:  120\n",
             {},
             Board,
             "",
             0},
        Case{"ByteOrderMarkLaterIsText",
             {},
             "A\n\xEF\xBB\xBF",
             {},
             "ERASE: DISP 1;\"A\": DISP 2;\"\xEF\xBB\xBF\": FREEZE: \n",
             "",
             0},
        Case{"TrailingEmptyLineIsARow",
             {"-E", "-F"},
             "A\nB\n\n",
             {},
             "DISP 1;\"A\": DISP 2;\"B\": \n",
             "",
             0},
        Case{"SevenLines", {}, Seven, {}, SevenCode, "", 0},
        Case{"SevenLinesLastEndLeftOut", {}, "1\n2\n3\n4\n5\n6\n7", {}, SevenCode, "", 0},
        Case{"SevenLinesEndingInCrLf",
             {},
             "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n",
             {},
             SevenCode,
             "",
             0},
        Case{"RowsKeptByteForByte",
             {"--no-erase", "--no-freeze"},
             "  \n\"Hi\"; a:b \n \xC2\xA0\xC3\xA9 \n",
             {},
             "DISP 1;\"  \": DISP 2;\"\"Hi\"; a:b \": DISP 3;\" \xC2\xA0\xC3\xA9 \": \n",
             "",
             0},
        Case{"FullRow", {"-EF"}, Full + "\n", {}, "DISP 1;\"" + Full + "\": \n", "", 0},
        Case{"FullRowCountsCharactersNotBytes",
             {"-EF"},
             Repeat("\xC3\xA9", 22),
             {},
             "DISP 1;\"" + Repeat("\xC3\xA9", 22) + "\": \n",
             "",
             0},
        Case{"OptionsAfterFiles",
             {"a.txt", "-F", "--no-erase"},
             "",
             {{"a.txt", "A"}},
             "DISP 1;\"A\": \n",
             "",
             0},
        Case{"FilesInOrder",
             {"a.txt", "-", "b.txt"},
             "S\n",
             {{"a.txt", "A"}, {"b.txt", "\nB"}},
             "ERASE: DISP 1;\"A\": FREEZE: \nERASE: DISP 1;\"S\": FREEZE: \n"
             "ERASE: DISP 2;\"B\": FREEZE: \n",
             "",
             0},
        Case{"DoubleDashEndsOptions",
             {"--", "-E"},
             "",
             {{"-E", "A"}},
             "ERASE: DISP 1;\"A\": FREEZE: \n",
             "",
             0},
        Case{"Version",
             {"--version"},
             "",
             {},
             std::string("vantrel-disp-code ") + ProgramVersion + "\nUnicode " + UnicodeVersion +
                 "\n",
             "",
             0},

        Case{"EightLines",
             {},
             Seven + "8\n",
             {},
             "",
             "vantrel-disp-code: -:8: screen 1: more than 7 lines",
             1},
        Case{"EmptyEighthLine", {}, Seven + "\n", {}, "", "-:8: screen 1: more than 7 lines", 1},
        Case{"LongLine",
             {},
             "A\n" + Full + "XYZ\n",
             {},
             "",
             "vantrel-disp-code: -:2: screen 1: the line has 25 characters; a row holds at most 22",
             1},
        Case{"LongLineCountsCharacters",
             {},
             Repeat("\xC3\xA9", 23),
             {},
             "",
             "-:1: screen 1: the line has 23 characters",
             1},
        Case{"VeryLongLine",
             {},
             Repeat("A", 5000),
             {},
             "",
             "-:1: screen 1: the line has more than 4096 characters",
             1},
        Case{
            "Tab", {}, "A\nB\tC\n", {}, "", "-:2: screen 1: tab (U+0009) has no place in a row", 1},
        Case{"Nul", {}, std::string("A\0B", 3), {}, "", "-:1: screen 1: NUL (U+0000)", 1},
        Case{"Delete", {}, "A\x7F", {}, "", "-:1: screen 1: delete (U+007F)", 1},
        Case{"OtherControl", {}, "\x01", {}, "", "-:1: screen 1: U+0001 has no place in a row", 1},
        Case{"NextLine",
             {},
             "A\xC2\x85"
             "B",
             {},
             "",
             "-:1: screen 1: next line (U+0085)",
             1},
        Case{"C1Control", {}, "\n\n\xC2\x9B", {}, "", "-:3: screen 1: U+009B", 1},
        Case{"LineSeparator",
             {},
             "D\xE2\x80\xA8"
             "E",
             {},
             "",
             "-:1: screen 1: line separator (U+2028)",
             1},
        Case{"ParagraphSeparator",
             {},
             "D\xE2\x80\xA9"
             "E",
             {},
             "",
             "-:1: screen 1: paragraph separator (U+2029)",
             1},
        Case{"Noncharacter",
             {},
             "A\xEF\xB7\x90"
             "B",
             {},
             "",
             "-:1: screen 1: noncharacter U+FDD0 has no place in a row",
             1},
        Case{"NoncharacterAtPlaneEnd",
             {},
             "\n\xF0\x9F\xBF\xBF",
             {},
             "",
             "-:2: screen 1: noncharacter U+1FFFF",
             1},
        Case{"NotUtf8", {}, "A\n\xFF", {}, "", "-:2: screen 1: not UTF-8", 1},
        Case{"NotUtf8InALongLine",
             {},
             std::string(23, 'a') + "\x80",
             {},
             "",
             "-:1: screen 1: not UTF-8: byte 0x80 where it cannot stand",
             1},
        Case{"OverlongForm", {}, "\xC0\x80", {}, "", "-:1: screen 1: not UTF-8", 1},
        Case{"Surrogate", {}, "\xED\xA0\x80", {}, "", "-:1: screen 1: not UTF-8", 1},
        Case{"PastLastCodePoint", {}, "\xF4\x90\x80\x80", {}, "", "-:1: screen 1: not UTF-8", 1},
        Case{"EndsInsideCharacter", {}, "A\xC3", {}, "", "-:1: screen 1: not UTF-8", 1},
        Case{"MissingFile", {"missing.txt"}, "", {}, "", "vantrel-disp-code: missing.txt: ", 1},
        Case{"NameWithLineBreakStaysOnOneLine",
             {"no\nsuch"},
             "",
             {},
             "",
             "vantrel-disp-code: no\\x0Asuch: ",
             1},
        Case{"FaultNamesItsFile",
             {"a.txt", "b.txt"},
             "",
             {{"a.txt", "A"}, {"b.txt", "\t"}},
             "",
             "vantrel-disp-code: b.txt:1: screen 1: tab",
             1},
        Case{"AllOrNothing",
             {"a.txt", "-"},
             Seven + Seven,
             {{"a.txt", "A"}},
             "",
             "-:8: screen 1: more than 7 lines",
             1},
        Case{"UnknownOption",
             {"--erase"},
             "",
             {},
             "",
             "unknown option '--erase'; see 'vantrel-disp-code --help'",
             2},
        Case{"UnknownShortOption", {"-x"}, "", {}, "", "unknown option '-x'; see", 2},
        Case{"DashInJoinedOptions",
             {"-E-F"},
             "",
             {},
             "",
             "unknown option letter '-' in '-E-F'; see",
             2},
        Case{"OptionTakesNoValue", {"--no-erase=yes"}, "", {}, "", "takes no value", 2},
        // A long option shortened to a start of its name that is no other option's.
        Case{"ShortenedOption", {"--no-e"}, "A\n", {}, "DISP 1;\"A\": FREEZE: \n", "", 0},
        Case{"ShortenedOptionTakesNoValue", {"--pre=yes"}, "", {}, "",
             "option '--pre' takes no value; see", 2},
        Case{"AmbiguousOption", {"--no", "-"}, "", {}, "",
             "option '--no' is ambiguous: '--no-erase', '--no-freeze'; see", 2},
        // Names in other scripts, beside look-alikes: each name reads its own file.
        Case{"NamesInAnyScript",
             {"\xCE\xA9mega.txt", "\xE6\x97\xA5\xE6\x9C\xAC.txt"},
             "",
             {{"\xCE\xA9mega.txt", "GREEK"},
              {"Omega.txt", "LATIN"},
              {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "JAPAN"}},
             "ERASE: DISP 1;\"GREEK\": FREEZE: \nERASE: DISP 1;\"JAPAN\": FREEZE: \n",
             "",
             0},
        // A name that ends in a dot is not its look-alike without it (which Windows would open).
        Case{"TrailingDotIsNotItsLookAlike",
             {"Omega.txt."},
             "",
             {{"Omega.txt", "LATIN"}},
             "",
             "vantrel-disp-code: Omega.txt.: No such file or directory",
             1},
        Case{"TrailingDotAndSpaceReadTheirOwnFiles",
             {"-EF", "Omega.txt.", "Omega.txt "},
             "",
             {{"Omega.txt", "LATIN"}, {"Omega.txt.", "DOT"}, {"Omega.txt ", "SPACE"}},
             "DISP 1;\"DOT\": \nDISP 1;\"SPACE\": \n",
             "",
             0},
        Case{"MissingNameAsGiven",
             {"\xE6\x97\xA5.txt"},
             "",
             {{"\xE6\x97\xA5\xE6\x9C\xAC.txt", "JAPAN"}},
             "",
             "vantrel-disp-code: \xE6\x97\xA5.txt: No such file or directory",
             1,
             Utf8Locale},
        Case{"FolderAsFile", {"."}, "", {}, "", "vantrel-disp-code: .: Is a directory", 1},
        Case{"EmptyNameShownQuoted", {""}, "", {}, "", "vantrel-disp-code: '': ", 1},
        Case{"StandardInputOnlyOnce",
             {"-", "a.txt", "-"},
             "A",
             {{"a.txt", "A"}},
             "",
             "vantrel-disp-code: standard input ('-') can be read only once; see",
             2},
        Case{"MissingFileAfterStandardInput",
             {"-", "missing.txt"},
             "A",
             {},
             "",
             "vantrel-disp-code: missing.txt: ",
             1},
        // A name is shown as it is spelt, not as bidirectional controls would turn it around.
        Case{"FormatCharactersInNamesEscaped",
             {"report\xE2\x80\xAEtxt.exe\xE2\x80\x8B\xF3\xA0\x80\x81"},
             "",
             {},
             "",
             "vantrel-disp-code: report\\u202Etxt.exe\\u200B\\U000E0001: No such file",
             1},
        Case{"FormatCharactersInPreviewTitleEscaped",
             {"-p", "--ascii",
              "\xE2\x81\xA7"
              "a.txt"},
             "",
             {{"\xE2\x81\xA7"
               "a.txt",
               "A"}},
             "\\u2067a.txt, screen 1 of 1\n+----------------------+\n|A                     "
             "|\n" +
                 Repeat("|                      |\n", 6) + "+----------------------+\n",
             "",
             0}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Screens after one another in one input, between page breaks: lines that hold only a form feed.
INSTANTIATE_TEST_SUITE_P(
    Pages, CodeToolTest,
    testing::Values(
        Case{"PageBreakBetweenScreens",
             {},
             "TITLE\n\f\nMENU\n1 PLAY\n",
             {},
             "ERASE: DISP 1;\"TITLE\": FREEZE: \nERASE: DISP 1;\"MENU\": DISP 2;\"1 PLAY\": "
             "FREEZE: \n",
             "",
             0},
        Case{"PageBreakAtStart",
             {},
             "\f\nA\n",
             {},
             "ERASE: FREEZE: \nERASE: DISP 1;\"A\": FREEZE: \n",
             "",
             0},
        Case{"PageBreakAtEnd",
             {},
             "A\n\f\n",
             {},
             "ERASE: DISP 1;\"A\": FREEZE: \nERASE: FREEZE: \n",
             "",
             0},
        Case{"PageBreakAtEndWithoutLineEnd", {"-EF"}, "A\n\f", {}, "DISP 1;\"A\": \n\n", "", 0},
        Case{"TwoPageBreaksInARow",
             {"-EF"},
             "A\n\f\n\f\nB",
             {},
             "DISP 1;\"A\": \n\nDISP 1;\"B\": \n",
             "",
             0},
        Case{"OnlyAPageBreak", {}, "\f", {}, "ERASE: FREEZE: \nERASE: FREEZE: \n", "", 0},
        Case{"PageBreaksWithCrLf",
             {"-EF"},
             "A\r\n\f\r\n\r\nB\r\n",
             {},
             "DISP 1;\"A\": \nDISP 2;\"B\": \n",
             "",
             0},
        Case{
            "PageBreaksWithCr", {"-EF"}, "A\r\f\rB", {}, "DISP 1;\"A\": \nDISP 1;\"B\": \n", "", 0},
        Case{"PageBreakAfterSevenRows",
             {},
             Seven + "\f\n8",
             {},
             SevenCode + "ERASE: DISP 1;\"8\": FREEZE: \n",
             "",
             0},
        Case{"ByteOrderMarkThenPageBreak",
             {"-EF"},
             "\xEF\xBB\xBF\f\nA",
             {},
             "\nDISP 1;\"A\": \n",
             "",
             0},
        Case{"ScreensOfEachInputInOrder",
             {"-EF", "a.txt", "-", "b.txt"},
             "S\n\f\nT",
             {{"a.txt", "A\n\f\nB"}, {"b.txt", "C"}},
             "DISP 1;\"A\": \nDISP 1;\"B\": \nDISP 1;\"S\": \nDISP 1;\"T\": \nDISP 1;\"C\": \n",
             "",
             0},

        Case{"FormFeedInsideLine",
             {},
             "A\fB",
             {},
             "",
             "vantrel-disp-code: -:1: screen 1: form feed (U+000C) has no place in a row; a page "
             "break is a line that holds only a form feed",
             1},
        Case{"FormFeedThenText", {}, "A\n\f \n", {}, "", "-:2: screen 1: form feed (U+000C)", 1},
        Case{"TextThenFormFeed", {}, "A\n \f\n", {}, "", "-:2: screen 1: form feed (U+000C)", 1},
        Case{"TwoFormFeedsOnALine", {}, "\f\f\n", {}, "", "-:1: screen 1: form feed (U+000C)", 1},
        Case{"FaultInSecondScreenOfSecondFile",
             {"a.txt", "b.txt"},
             "",
             {{"a.txt", "A\n\f\nB"}, {"b.txt", "X\r\n\f\r\nY\r\nZ\tW\r\n"}},
             "",
             "vantrel-disp-code: b.txt:4: screen 2: tab (U+0009) has no place in a row",
             1},
        Case{"EightLinesInSecondScreen",
             {},
             "A\n\f\n" + Seven + "8",
             {},
             "",
             "-:10: screen 2: more than 7 lines",
             1},
        Case{"EmptyEighthLineInSecondScreen",
             {},
             "\f\n" + Seven + "\n\f\n",
             {},
             "",
             "-:9: screen 2: more than 7 lines",
             1},
        // After a screen's seventh row, a line that was meant as a page break is told as one.
        Case{"TwoFormFeedsAfterSevenRows",
             {},
             Seven + "\f\f\n",
             {},
             "",
             "-:8: screen 1: form feed (U+000C) has no place in a row; a page break is a line",
             1},
        Case{"FormFeedThenTextAfterSevenRows",
             {},
             Seven + "\fX",
             {},
             "",
             "-:8: screen 1: form feed (U+000C) has no place in a row",
             1},
        Case{"ByteOrderMarkThenPageBreakAfterSevenRows",
             {},
             Seven + "\xEF\xBB\xBF\f\n",
             {},
             "",
             "-:8: screen 1: form feed (U+000C) has no place in a row",
             1},
        Case{
            "TabAfterSevenRows", {}, Seven + "\t\n", {}, "", "-:8: screen 1: more than 7 lines", 1},
        Case{"LongLineInThirdScreen",
             {},
             "\f\n\f\n" + Full + "X",
             {},
             "",
             "-:3: screen 3: the line has 23 characters",
             1}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Starts on the line of the opening bracket, so no empty line comes before the title. Each row is
// filled with spaces to 22 columns, 11 after the 11 characters of SCORE BOARD, and the empty rows
// up to the seventh are drawn too.
const std::string BoardInBox = R"(standard input, screen 1 of 1
┌──────────────────────┐
│SCORE BOARD           │
│                      │
│Player 1:  120        │
│                      │
│                      │
│                      │
│                      │
└──────────────────────┘
)";
// The same screen with a frame of ASCII characters only. It is expected both where --ascii asks
// for it and where the locale's character set cannot hold the box lines.
const std::string BoardInAscii = R"(standard input, screen 1 of 1
+----------------------+
|SCORE BOARD           |
|                      |
|Player 1:  120        |
|                      |
|                      |
|                      |
|                      |
+----------------------+
)";

// The screens as the calculator shows them, and rows placed within the row.
INSTANTIATE_TEST_SUITE_P(
    Layout, CodeToolTest,
    testing::Values(
        Case{"Preview",
             {"-p"},
             "SCORE BOARD\n\nPlayer 1:  120\n",
             {},
             BoardInBox,
             "",
             0,
             Utf8Locale},
        Case{"PreviewInAscii",
             {"--ascii", "--preview"},
             "SCORE BOARD\n\nPlayer 1:  120\n",
             {},
             BoardInAscii,
             "",
             0,
             Utf8Locale},
        Case{"PreviewOfEachScreenOfEachInput",
             {"--ascii", "-p", "a.txt", "-"},
             "\xC3\x89T\xC3\x89\n\xE6\x97\xA5\xE6\x9C\xAC",
             {{"a.txt", Full + "\n\f\n\n\nB"}},
             R"(a.txt, screen 1 of 2
+----------------------+
|ABCDEFGHIJKLMNOPQRSTUV|
|                      |
|                      |
|                      |
|                      |
|                      |
|                      |
+----------------------+

a.txt, screen 2 of 2
+----------------------+
|                      |
|                      |
|B                     |
|                      |
|                      |
|                      |
|                      |
+----------------------+

standard input, screen 1 of 1
+----------------------+
|ÉTÉ                   |
|日本                    |
|                      |
|                      |
|                      |
|                      |
|                      |
+----------------------+
)",
             "",
             0,
             Utf8Locale},
        Case{"PreviewCentred",
             {"-pc", "--ascii"},
             "AB\nABC\n\n" + Full + "\n \n",
             {},
             R"(standard input, screen 1 of 1
+----------------------+
|          AB          |
|         ABC          |
|                      |
|ABCDEFGHIJKLMNOPQRSTUV|
|                      |
|                      |
|                      |
+----------------------+
)",
             "",
             0},
        Case{"PreviewIsTheSameWithoutEraseOrFreeze",
             {"-pEF", "--ascii"},
             "SCORE BOARD\n\nPlayer 1:  120\n",
             {},
             BoardInAscii,
             "",
             0},
        Case{"PreviewOfNoScreenWritesNothing",
             {"-p", "a.txt", "-"},
             "A\n\f\nB\tC",
             {{"a.txt", "A"}},
             "",
             "vantrel-disp-code: -:3: screen 2: tab (U+0009)",
             1},
        // Each character takes the column of its cell, and none can turn the line around.
        Case{"PreviewShowsFormatCharactersAndMarks",
             {"-p", "--ascii"},
             "a\xE2\x80\xAE"
             "b\ne\xCC\x81\xE2\x80\x8B\n\xE2\x81\xA6x",
             {},
             "standard input, screen 1 of 1\n+----------------------+\n"
             "|a\xE2\x97\x8C"
             "b                   |\n"
             "|e\xE2\x97\x8C\xCC\x81\xE2\x97\x8C                   |\n"
             "|\xE2\x97\x8C"
             "x                    |\n" +
                 Repeat("|                      |\n", 4) + "+----------------------+\n",
             "",
             0,
             Utf8Locale},
        Case{"FormatCharactersAndMarksGoInTheCodeAsTheyAre",
             {"-EF"},
             "a\xE2\x80\xAE"
             "b\ne\xCC\x81",
             {},
             "DISP 1;\"a\xE2\x80\xAE"
             "b\": DISP 2;\"e\xCC\x81\": \n",
             "",
             0,
             Utf8Locale},
        Case{"AsciiAloneChangesNoCode",
             {"--ascii"},
             "A",
             {},
             "ERASE: DISP 1;\"A\": FREEZE: \n",
             "",
             0},

        Case{"CenterEvenLength",
             {"-c"},
             "AB",
             {},
             "ERASE: DISP 1;\"          AB\": FREEZE: \n",
             "",
             0},
        Case{"CenterOddLength",
             {"--center"},
             "ABC",
             {},
             "ERASE: DISP 1;\"         ABC\": FREEZE: \n",
             "",
             0},
        Case{"CenterOneShortOfFull",
             {"-EFc"},
             "ABCDEFGHIJKLMNOPQRSTU",
             {},
             "DISP 1;\"ABCDEFGHIJKLMNOPQRSTU\": \n",
             "",
             0},
        Case{"CenterFullRow", {"-EFc"}, Full, {}, "DISP 1;\"" + Full + "\": \n", "", 0},
        Case{"CenterLeavesEmptyRowsEmpty",
             {"-c", "-E"},
             "\nAB\n\n",
             {},
             "DISP 2;\"          AB\": FREEZE: \n",
             "",
             0},
        Case{"CenterCountsCharacters",
             {"-cF"},
             "\xE6\x97\xA5\xE6\x9C\xAC",
             {},
             "ERASE: DISP 1;\"          \xE6\x97\xA5\xE6\x9C\xAC\": \n",
             "",
             0},
        Case{"CenterKeepsSpacesWhereTheyAre",
             {"-EFc"},
             " AB  ",
             {},
             "DISP 1;\"         AB  \": \n",
             "",
             0},
        Case{"RightAlign",
             {"-EFr"},
             "AB\n" + Full + "\n\nAB \n",
             {},
             "DISP 1;\"                    AB\": DISP 2;\"" + Full +
                 "\": DISP 4;\"                   AB \": \n",
             "",
             0},
        Case{"RightAlignEachScreen",
             {"--right", "--no-freeze", "a.txt"},
             "",
             {{"a.txt", "A\n\f\nB"}},
             "ERASE: DISP 1;\"                     A\": \nERASE: DISP 1;\"                     "
             "B\": \n",
             "",
             0},
        Case{"CenterAndRight", {"-c", "-r"}, "", {}, "", "'--center' and '--right' cannot", 2},
        Case{"PreviewTakesNoValue", {"--preview=yes"}, "", {}, "", "takes no value", 2}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

#ifndef _WIN32 // where the output's character set is the locale's; on Windows it is Unicode
#ifdef LATIN1_LOCALE_FOLDER
// A locale whose character set is ISO 8859-1, made for the tests where the system has none, and the
// environment that chooses it.
const std::vector<std::string> Latin1Locale = {"LOCPATH=" LATIN1_LOCALE_FOLDER,
                                               "LC_ALL=en_US.ISO-8859-1"};
#endif
const std::vector<std::string> CLocale = {"LC_ALL=C"};
INSTANTIATE_TEST_SUITE_P(
    Locale, CodeToolTest,
    testing::Values(Case{"PreviewInAsciiOutsideUtf8",
                         {"-p"},
                         "SCORE BOARD\n\nPlayer 1:  120\n",
                         {},
                         BoardInAscii,
                         "",
                         0,
                         CLocale},
                    Case{"PreviewInCLocale",
                         {"-p"},
                         "\xC3\x89T\xC3\x89 \xF0\x9F\x98\x80",
                         {},
                         "standard input, screen 1 of 1\n+----------------------+\n"
                         "|\\u00C9T\\u00C9 \\U0001F600                 |\n" +
                             Repeat("|                      |\n", 6) + "+----------------------+\n",
                         "",
                         0,
                         CLocale},
                    Case{"NameInCLocale",
                         {"\xE6\x97\xA5.txt"},
                         "",
                         {},
                         "",
                         "vantrel-disp-code: \\u65E5.txt: No such file or directory",
                         1,
                         CLocale},
                    // A name's backslash is escaped too, so that it cannot pass for an escape.,
                    Case{"BackslashInName",
                         {"a\\x0A"},
                         "",
                         {},
                         "",
                         "vantrel-disp-code: a\\x5Cx0A: No such file",
                         1,
                         Utf8Locale}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });
#endif

#ifdef THAI_LOCALE_FOLDER
// Combining marks stand on a dotted circle, in a cell of their own, as in a UTF-8 preview; where
// the character set has marks but no dotted circle (TIS-620), a mark shows as an escape, which
// joins no letter and pulls no column in.
TEST(CodeToolThai, MarksStandApart)
{
    const std::vector<std::string> thai = {"LOCPATH=" THAI_LOCALE_FOLDER, "LC_ALL=th_TH.TIS-620"};
    const Result result =
        RunTool(fs::current_path(), {"-p"}, "\xE0\xB8\x81\xE0\xB8\xB1\n", thai); // U+0E01 U+0E31
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("|\xA1\\u0E31                    |\n"), std::string::npos)
        << result.out;
}
#endif

#ifdef LATIN1_LOCALE_FOLDER
// A row that holds, in UTF-8, the bytes of terminal controls in ISO 8859-1: CSI (0x9B) and OSC
// (0x9D) with what follows them.
const std::string Controls = "\xC3\x9B"
                             "2J\xC3\x9D"
                             "0;pwned\xC3\x9C";

// What the character set holds is written in it; the rest, as escapes.
INSTANTIATE_TEST_SUITE_P(
    Latin1, CodeToolTest,
    testing::Values(Case{"PreviewInLatin1",
                         {"-p"},
                         Controls + "\n\xE6\x97\xA5\xC3\xA9\xE2\x80\xAE\n",
                         {},
                         "standard input, screen 1 of 1\n+----------------------+\n"
                         "|\xDB"
                         "2J\xDD"
                         "0;pwned\xDC          |\n"
                         "|\\u65E5\xE9\\u202E                   |\n" +
                             Repeat("|                      |\n", 5) + "+----------------------+\n",
                         "",
                         0,
                         Latin1Locale},
                    Case{"CodeStaysUtf8InLatin1",
                         {"-EF"},
                         Controls,
                         {},
                         "DISP 1;\"" + Controls + "\": \n",
                         "",
                         0,
                         Latin1Locale},
                    Case{"NameInLatin1",
                         {Controls + ".txt"},
                         "",
                         {},
                         "",
                         "vantrel-disp-code: \xDB"
                         "2J\xDD"
                         "0;pwned\xDC.txt: No such file or directory",
                         1,
                         Latin1Locale},
                    Case{"PreviewTitleInLatin1",
                         {"-p", "\xC3\xA9t\xC3\xA9\xE2\x82\xAC.txt"},
                         "",
                         {{"\xC3\xA9t\xC3\xA9\xE2\x82\xAC.txt", "A"}},
                         "\xE9t\xE9\\u20AC.txt, screen 1 of 1\n+----------------------+\n"
                         "|A                     |\n" +
                             Repeat("|                      |\n", 6) + "+----------------------+\n",
                         "",
                         0,
                         Latin1Locale}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });
#endif

#ifndef _WIN32 // where arguments come in UTF-8: a letter is named whole, not by its first byte
// In "-E\xC3\xA9" the E is a known option letter and the next letter takes two bytes. The message
// must hold both of them: the first byte alone would not be valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Letters, CodeToolTest,
    testing::Values(Case{"LetterBeyondAscii",
                         {"-E\xC3\xA9"},
                         "",
                         {},
                         "",
                         "unknown option letter '\xC3\xA9' in '-E\xC3\xA9'; see",
                         2,
                         Utf8Locale},
                    Case{"OptionBeyondAscii",
                         {"-\xC3\xA9"},
                         "",
                         {},
                         "",
                         "unknown option '-\xC3\xA9'; see",
                         2,
                         Utf8Locale}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });
#endif

// What one run reads is bounded: 16 MiB from all its inputs together. The inputs are made here,
// not with the other cases, which every test's process would make.
TEST(CodeToolLimit, ReadsAtMost16MiBARun)
{
    // 16 times 2 to the power of 20, which is 16777216, the number that the expected message
    // spells out. The tool has its own constant for it, so a change there has to be made here as
    // well.
    constexpr std::size_t limit = std::size_t(16) << 20;
    // A screen of seven full rows of four-byte characters, as many bytes as a screen can take,
    // and its code.
    const std::string row = Repeat("\xF0\x9F\x98\x80", 22);
    // A row is 22 times 4 bytes, 88, and 89 with its LF. Seven of them are 623 bytes, and the page
    // break's two make 625.
    const std::string screen = Repeat(row + "\n", 7) + "\f\n";
    // Each row gives 8 bytes before its text, 88 of text and 3 after it. The line end is left out
    // and added where the output is put together below.
    std::string code;
    for (int line = 1; line <= 7; ++line)
        code += "DISP " + std::to_string(line) + ";\"" + row + "\": ";
    // Rounded down: 16777216 / 625 gives 26843 screens. The first case below takes one full screen
    // fewer and ends in a screen of seven empty rows, 26842 * 625 + 7 = 16776257 bytes, which is
    // under the limit.
    const int screens = int(limit / screen.size());
    // One eighth of the limit as a count, but two bytes each time, so this is a quarter of the
    // limit: 4 MiB that hold 2097152 page breaks.
    const std::string quarter = Repeat("\f\n", int(limit / 8));

    const fs::path dir = fs::current_path() / "CodeToolLimit";
    fs::create_directories(dir);
    WriteFile(dir / "quarter.txt", quarter);
    const std::vector<Case> cases = {
        Case{"JustUnderTheLimit",
             {"-EF"},
             Repeat(screen, screens - 1) + "\n\n\n\n\n\n\n",
             {},
             Repeat(code + "\n", screens - 1) + "\n",
             "",
             0},
        Case{"PageBreaksPastTheLimit",
             {},
             quarter + quarter + quarter + quarter + "\f",
             {},
             "",
             "vantrel-disp-code: -:8388609: screen 8388609: the input goes on past what one run "
             "reads: 16 MiB (16777216 bytes) in all",
             1},
        Case{"LimitOfTheWholeRun",
             {"quarter.txt", "-", "quarter.txt"},
             quarter + quarter + "\f",
             {},
             "",
             "vantrel-disp-code: quarter.txt:2097152: screen 2097152: the input goes on past",
             1},
    };
    // The cases run one after another in the one folder, since they share quarter.txt.
    for (const Case &c : cases) {
        const Result result = RunTool(dir, c.args, c.input);
        EXPECT_EQ(result.status, c.status) << c.name;
        // A plain true or false, because EXPECT_EQ would print both texts on a failure, and the
        // first case expects more than 18 million bytes. The length is printed in their place.
        EXPECT_TRUE(result.out == Lines(c.out)) << c.name << ": " << result.out.size() << " bytes";
        if (!c.err.empty())
            EXPECT_NE(result.err.find(c.err), std::string::npos) << c.name << ": " << result.err;
        else
            EXPECT_EQ(result.err, "") << c.name;
    }
    fs::remove_all(dir);
}

// Checks that the help names each of the options and says how a page break is written. The wording
// around them is free to change.
TEST(CodeToolHelp, ListsTheOptions)
{
    // The case needs no input files, so it runs in the current folder and makes none of its own.
    const fs::path dir = fs::current_path();
    const Result result = RunTool(dir, {"-h"}, "");
    EXPECT_EQ(result.status, 0);
    // Each text may stand anywhere in the output. The loop goes on after one that is missing, so a
    // single run names all that are.
    for (const char *text : {"Usage: vantrel-disp-code", "--no-erase", "--no-freeze", "--center",
                             "--right", "--preview", "--ascii", "--help", "--version", "form feed"})
        EXPECT_NE(result.out.find(text), std::string::npos) << text;
}

#ifdef _WIN32
// Types `text` into the console, as keys pressed and let go.
void TypeIntoConsole(HANDLE input, const std::wstring &text)
{
    // The records are gathered first and written in one call, so the whole text is in the
    // console's input queue in order before anything reads it.
    std::vector<INPUT_RECORD> records;
    for (const wchar_t c : text) {
        // A key is two events, down and then up, as a keyboard would send them, so the list ends
        // up with two records for each character.
        for (const BOOL down : {TRUE, FALSE}) {
            INPUT_RECORD record{};
            record.EventType = KEY_EVENT;
            record.Event.KeyEvent.bKeyDown = down;
            record.Event.KeyEvent.wRepeatCount = 1;
            // Enter and Ctrl+Z are keys with a meaning and not just characters, so they also carry
            // the key code or the Ctrl state that a real key press would. The others are told by
            // their character alone, which makes the keyboard layout irrelevant.
            record.Event.KeyEvent.wVirtualKeyCode = c == L'\r' ? VK_RETURN : 0;
            record.Event.KeyEvent.uChar.UnicodeChar = c;
            record.Event.KeyEvent.dwControlKeyState = c == 0x1a ? LEFT_CTRL_PRESSED : 0;
            records.push_back(record);
        }
    }
    DWORD written = 0;
    WriteConsoleInputW(input, records.data(), DWORD(records.size()), &written);
}

// What the console shows, its rows' text joined by LF, trailing spaces left out.
std::wstring ConsoleText(HANDLE output)
{
    // The cursor's position tells how far the console has been written, so the rows below it,
    // which are still blank, are not read.
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(output, &info);
    std::wstring text;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        // A row is read at the buffer's full width. Text longer than that goes on in the next row
        // and would have an LF in the middle here, so what a test looks for should fit in one row.
        std::wstring line(info.dwSize.X, L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(output, line.data(), DWORD(line.size()), COORD{0, row}, &read);
        // In a blank row nothing is found and the result is the largest size there is; adding 1
        // wraps it round to 0, which leaves the row empty as it should be.
        line.resize(line.find_last_not_of(L' ') + 1);
        text += line + L"\n";
    }
    return text;
}

// On a console the tool takes what is typed, and shows what it writes, as the characters they
// are, whatever the console's code page: neither goes through it.
TEST(CodeToolConsole, TypedAndShownInUnicode)
{
    // Wine makes a working console only where it has an X display; scripts/test-windows gives it
    // one and sets VANTREL_CONSOLE_REQUIRED, so that there the test must run.
    const bool underWine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version");
    // On real Windows the lookup finds no such function, so the display does not matter there and
    // the test goes on.
    if (underWine && !std::getenv("DISPLAY")) {
        if (std::getenv("VANTREL_CONSOLE_REQUIRED"))
            FAIL() << "no X display for Wine's console";
        GTEST_SKIP() << "Wine without an X display makes no working console";
    }

    // A console of this test's own, which the tool shares.
    FreeConsole();
    // A process can have only one console, so the one it may have been started with had to be
    // given up first. Without a new one nothing below would have any meaning, so the test ends
    // here if there is none.
    ASSERT_TRUE(AllocConsole());
    // Set before the tool starts, as it shares this console and its code pages. Text that went
    // through code page 850 would lose the omega and the euro sign, and the comparison at the end
    // would fail.
    SetConsoleCP(850);
    SetConsoleOutputCP(850); // which has no Greek and no euro sign
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    // The console is opened by name, because this test's own standard streams may well lead to a
    // file or a pipe. The input handle needs write access as well, for the key events put into it,
    // and both are inheritable so that the tool can use them.
    const HANDLE input =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherit, OPEN_EXISTING, 0, nullptr);
    const HANDLE output =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherit, OPEN_EXISTING, 0, nullptr);
    // Typed before the tool is started: the keys wait in the console's queue until it reads. They
    // make two lines, and then Ctrl+Z at the start of a line and Enter, which is how a user ends
    // the input on a Windows console.
    TypeIntoConsole(input, L"\u03A9MEGA caf\u00E9\r\u20AC 5\r\x1a\r");

    // With -E and -F only the DISP statements are left, so the expected text stays short enough
    // for one row of the console.
    std::wstring commandLine = L"\"" + g_tool.wstring() + L"\" -EF";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    // Starts out as failed, so that a tool that never ran cannot be taken for one that ended in
    // time.
    DWORD waited = WAIT_FAILED, status = 0;
    if (started) {
        // At most 60 seconds. A tool that misses the end of the typed input would go on waiting
        // for keys that nobody presses.
        waited = WaitForSingleObject(process.hProcess, 60000);
        if (waited != WAIT_OBJECT_0)
            TerminateProcess(process.hProcess, 1);
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    // Read while the console still exists. What is shown may also hold the typed lines as the
    // console echoes them, so the check below looks for the finished code and not just for the
    // words.
    const std::wstring shown = ConsoleText(output);
    CloseHandle(input);
    CloseHandle(output);
    // Everything is given back before the first ASSERT below, since a failed one leaves the
    // function at once.
    FreeConsole();

    ASSERT_TRUE(started);
    ASSERT_EQ(waited, WAIT_OBJECT_0) << "the tool did not end";
    EXPECT_EQ(status, 0u) << fs::path(shown).u8string();
    // The tool ends its line in a colon and a space, but ConsoleText drops spaces at a row's end,
    // so here the LF comes straight after the colon.
    EXPECT_NE(shown.find(L"DISP 1;\"\u03A9MEGA caf\u00E9\": DISP 2;\"\u20AC 5\":\n"),
              std::wstring::npos)
        << fs::path(shown).u8string();
}
#endif

#ifdef MANUAL_PAGE
// The manual page's text with its escapes read as the reader sees them, one entry per line.
std::vector<std::string> ManualPageLines()
{
    // Only three escapes are read: \- for a hyphen, \(dq for a quote and \&, which shows nothing.
    // Lines that are requests or remarks in the page's source stay in the list as they are, for
    // the test below finds the examples by them.
    std::vector<std::string> lines;
    std::ifstream page(MANUAL_PAGE);
    for (std::string line; std::getline(page, line);) {
        for (const auto &[escape, text] : {std::pair{"\\-", "-"}, {"\\(dq", "\""}, {"\\&", ""}}) {
            // The search goes on behind what was put in, so replaced text is not read again.
            // "\-\-preview" becomes "-\-preview" with the search at 1, and then "--preview". With
            // an empty replacement the place stays the same, which is right because the text
            // behind has moved up to it.
            for (std::size_t at = 0; (at = line.find(escape, at)) != std::string::npos;)
                line.replace(at, std::strlen(escape), text), at += std::strlen(text);
        }
        lines.push_back(line);
    }
    return lines;
}

// Each example of the manual page, run as a reader would: the files it shows are written (a line
// "^L" stands for a page break), and each command must give the output the page shows under it.
TEST(CodeToolManual, ExamplesGiveWhatThePageShows)
{
    // All the examples share this folder, so a file that the page shows once can be used by every
    // command after it.
    const fs::path dir = fs::current_path() / "CodeToolManual";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<std::string> lines = ManualPageLines();
    int runs = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A remark in the page's source that its reader does not see. The rest of a file marker is
        // the file's name; a run marker has to be the whole line, so anything added to it would
        // make the example go unnoticed.
        const std::string fileMarker = ".\\\" example file ", runMarker = ".\\\" example run";
        const bool isFile = lines[i].rfind(fileMarker, 0) == 0;
        if (!isFile && lines[i] != runMarker)
            continue;
        ASSERT_LT(i + 1, lines.size());
        // The example's text has to follow its marker at once. The message gives i + 1, which is
        // the marker's own line counted from 1.
        ASSERT_EQ(lines[i + 1], ".nf") << "the example after line " << i + 1;
        std::vector<std::string> block;
        // Takes the lines between .nf and .fi. The outer loop passes over them again, but they are
        // no markers, so it does nothing with them. A page break has to be written as "^L" on a
        // line of its own; within a longer line it stays as two characters.
        for (std::size_t j = i + 2; j < lines.size() && lines[j] != ".fi"; ++j)
            block.push_back(lines[j] == "^L" ? "\f" : lines[j]);
        if (isFile) {
            std::string text;
            for (const std::string &line : block)
                text += line + "\n";
            // A file has to be shown in the page before the command that reads it, since the
            // examples are carried out in the page's order.
            WriteFile(dir / lines[i].substr(fileMarker.size()), text);
            continue;
        }
        ASSERT_FALSE(block.empty());
        const std::string prompt = "$ vantrel-disp-code ";
        ASSERT_EQ(block[0].rfind(prompt, 0), 0u) << block[0];
        std::vector<std::string> args;
        // Split at white space only, with no shell in between. An example can therefore have plain
        // words as arguments, but no quotes, pipes or wildcards.
        std::istringstream words(block[0].substr(prompt.size()));
        for (std::string word; words >> word;)
            args.push_back(word);
        // The lines under the command, each with an LF, are all of what it must write. Its
        // standard input is empty, so an example has to name its files.
        std::string expected;
        for (std::size_t j = 1; j < block.size(); ++j)
            expected += block[j] + "\n";
        const Result result = RunTool(dir, args, "");
        EXPECT_EQ(result.status, 0) << block[0] << "\n" << result.err;
        EXPECT_EQ(result.out, expected) << block[0];
        ++runs;
    }
    // Keeps the test from passing without doing anything when a marker is misspelt or the page's
    // layout changes. The number has to follow when the page gains or loses an example.
    EXPECT_EQ(runs, 2) << "examples run";
    fs::remove_all(dir);
}
#endif

#ifndef _WIN32
// File names are bytes here; on Windows they come in the system's code page and are shown as such.
TEST(CodeToolNames, BytesThatAreNotUtf8AreEscaped)
{
    // The byte 0xFF cannot be in UTF-8 and has to come out as an escape, while the two bytes after
    // "such" are a proper character and stay as they are in this locale. Treating the whole name
    // as bad because of one byte would fail here.
    const Result result = RunTool(fs::current_path(), {"no\xFFsuch\xC3\xA9"}, "", Utf8Locale);
    EXPECT_EQ(result.status, 1);
    // Compares only the start of the message, up to the colon and space; the system's own reason
    // follows.
    EXPECT_EQ(result.err.rfind("vantrel-disp-code: no\\xFFsuch\xC3\xA9: ", 0), 0u) << result.err;
}

// Standard input may never end: a folder or a missing file named after it is told at once, before
// any input is read (here, before the fault in standard input's first line is found).
TEST(CodeToolInputs, EveryNameIsCheckedBeforeAnyIsRead)
{
    const fs::path dir = fs::current_path() / "CodeToolInputs";
    fs::create_directories(dir / "somedir");
    const std::pair<const char *, int> faults[] = {{"somedir", EISDIR}, {"missing.txt", ENOENT}};
    for (const auto &[name, fault] : faults) {
        const Result result = RunTool(dir, {"-", name}, "a\tb\n");
        EXPECT_EQ(result.status, 1) << name;
        EXPECT_EQ(result.err,
                  std::string("vantrel-disp-code: ") + name + ": " + std::strerror(fault) + "\n");
    }
    fs::remove_all(dir);
}

// What became of a run of the tool on endless input: how many bytes went in before the tool had
// read enough and closed its end, what it said, its exit status and the most memory it held.
struct EndlessRun
{
    // Counts what the pipe took, which can be more than the tool read: what still lay in the pipe
    // when the tool ended is in it too. Limits on this number need some room for that.
    std::size_t written = 0;
    std::string err;
    // Stays -1 when the tool was ended by a signal, so a crash is not taken for status 1.
    int status = -1;
    // In KiB where the system gives it so, as Linux does.
    long peakKiB = 0;
};

// Feeds `start`, then `piece` again and again, as `yes` does, to the tool's standard input, the
// tool given `args`.
EndlessRun RunOnEndlessInput(const std::string &start, const std::string &piece,
                             const std::vector<std::string> &args = {})
{
    // One pipe carries the tool's input and one its standard error; in each, element 0 is the end
    // to read from and element 1 the end to write to. Standard output is left as the test's own.
    int toTool[2], fromTool[2];
    EXPECT_EQ(pipe(toTool), 0);
    EXPECT_EQ(pipe(fromTool), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toTool[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromTool[1], 2);
    // The child must not keep this program's ends. With the writing end of its own input open, it
    // would never see that input end.
    posix_spawn_file_actions_addclose(&actions, toTool[1]);
    posix_spawn_file_actions_addclose(&actions, fromTool[0]);
    // Here the tool is started directly, with no shell and no change of folder, so names in `args`
    // are taken from the test's current folder.
    std::vector<std::string> arguments = {g_tool.string()};
    arguments.insert(arguments.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // This program must drop the ends that belong to the tool. With the reading end still open
    // here, a write would not fail once the tool is gone but block on a full pipe, and with the
    // other one open, the reading of the message below would never come to an end.
    close(toTool[0]);
    close(fromTool[1]);

    EndlessRun run;
    // Makes the test end even if the tool reads on without stopping: after 256 MiB the input is
    // simply closed. That is far above every limit the test sets, so such a tool still fails.
    const std::size_t bound = std::size_t(256) << 20;
    while (run.written < bound) {
        // An empty start is passed over at once, as 0 is not less than 0. A start must be short
        // enough to go into the pipe in one write, because the choice is made anew for each write
        // and a partly written start would be sent from its beginning again.
        const std::string &next = run.written < start.size() ? start : piece;
        const ssize_t n = write(toTool[1], next.data(), next.size());
        // This needs SIGPIPE to be ignored, which the caller sees to. Otherwise the signal would
        // end the test program before write could return.
        if (n < 0)
            break; // EPIPE: the tool has stopped reading
        run.written += n;
    }
    // Has to come before the message is read. A tool that still wants input would otherwise wait
    // for more while this program waits for it.
    close(toTool[1]);
    char buffer[512];
    // Reads until the tool has closed its end, by ending at the latest. The message is read only
    // after all the writing, which works because it is a single short line that fits in the pipe.
    for (ssize_t n; (n = read(fromTool[0], buffer, sizeof buffer)) > 0;)
        run.err.append(buffer, n);
    close(fromTool[0]);
    int wait = 0;
    rusage usage{};
    // Used in place of waitpid because it also reports the resources of this one child; the totals
    // for all children would mix in the earlier runs.
    wait4(pid, &wait, 0, &usage);
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    run.peakKiB = usage.ru_maxrss;
    return run;
}

// Each row feeds input that does not end by itself, and checks that the tool gives up early, says
// why, and has not stored what it read.
TEST(CodeToolEndlessInput, StopsReadingOnceItKnows)
{
    // Lets write fail with EPIPE when the tool closes its end, which is how RunOnEndlessInput
    // learns of it. The old handling is kept for the end of the test.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    constexpr std::size_t MiB = std::size_t(1) << 20;
    struct Endless
    {
        std::string start;
        std::string piece;
        std::string err;
        // For "y\n" the fault is settled within 16 bytes, at the eighth line, so the rest of the 1
        // MiB is room for what the tool reads at a time and what waits in the pipe. The endless
        // screens have no such fault and may go up to the 16 MiB of a run, again with 1 MiB to
        // spare.
        std::size_t mostWritten; // what the tool may take in before it stops
        std::vector<std::string> args = {};
    };
    // The third row begins with 23 characters, one too many, and then sends bytes that cannot
    // start a character: the tool must go on far enough to tell the second fault, and stop there.
    // The last row names standard input first and a missing file after it, so the files have to be
    // opened before standard input is read.
    for (const Endless &endless : {
             Endless{"", "y\n", "-:8: screen 1: more than 7 lines", MiB},
             Endless{"", std::string(4096, 'A'), "-:1: screen 1: the line has more", MiB},
             Endless{std::string(23, 'a'), std::string(4096, '\x80'), "-:1: screen 1: not UTF-8",
                     MiB},
             // Screens without end: the tool stops where a run's input ends at the most.
             Endless{"", Repeat("\f\n", 2048), "the input goes on past what one run reads: 16 MiB",
                     17 * MiB},
             Endless{"", Repeat("GAME OVER\n\f\n", 512), "the input goes on past what one run",
                     17 * MiB},
             // A name that cannot be opened is told before the endless input is read.
             Endless{"",
                     Repeat("\f\n", 2048),
                     "vantrel-disp-code: /nonexistent: No such file",
                     MiB,
                     {"-", "/nonexistent"}},
         }) {
        const EndlessRun run = RunOnEndlessInput(endless.start, endless.piece, endless.args);
        // Without this check a tool that read all 256 MiB and then gave the right message would
        // pass.
        EXPECT_LT(run.written, endless.mostWritten) << "it went on reading: " << run.err;
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(endless.err), std::string::npos) << run.err;
        // 96 MiB leaves ample room for a run's 16 MiB and the program itself, while a tool that
        // kept endless input would pass it long before the 256 MiB are written.
        EXPECT_LT(run.peakKiB, 96 * 1024) << "it held on to what it read: " << run.err;
    }
    // Later tests in this process count on the old handling. An ignored signal stays ignored in
    // the programs started from here, so the closed pipe test would then no longer see whether the
    // tool deals with SIGPIPE itself.
    std::signal(SIGPIPE, previous);
}

// Output that cannot be written, to a pipe that its reader closed, ends the tool with status 1 and
// its reason, as it does on a full disk.
TEST(CodeToolClosedPipe, SaysItCannotWrite)
{
    const fs::path dir = fs::current_path() / "CodeToolClosedPipe";
    fs::create_directories(dir);
    WriteFile(dir / "screens.txt", Repeat("SCREEN\n\f\n", 100000));
    for (const std::string option : {"-EF", "-p"}) {
        int fromTool[2], errFromTool[2];
        ASSERT_EQ(pipe(fromTool), 0);
        ASSERT_EQ(pipe(errFromTool), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fromTool[1], 1);
        posix_spawn_file_actions_adddup2(&actions, errFromTool[1], 2);
        posix_spawn_file_actions_addclose(&actions, fromTool[0]);
        posix_spawn_file_actions_addclose(&actions, errFromTool[0]);
        std::string tool = g_tool.string(), file = (dir / "screens.txt").string(), opt = option;
        char *argv[] = {tool.data(), opt.data(), file.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(fromTool[1]);
        close(errFromTool[1]);
        char first = 0;
        EXPECT_EQ(read(fromTool[0], &first, 1), 1); // as head -c1 does
        close(fromTool[0]);
        std::string err;
        char buffer[512];
        for (ssize_t n; (n = read(errFromTool[0], buffer, sizeof buffer)) > 0;)
            err.append(buffer, n);
        close(errFromTool[0]);
        int wait = 0;
        waitpid(pid, &wait, 0);
        ASSERT_TRUE(WIFEXITED(wait)) << option << ": ended by signal " << WTERMSIG(wait);
        EXPECT_EQ(WEXITSTATUS(wait), 1) << option;
        const std::string what = option == "-p" ? "the preview" : "the code";
        EXPECT_EQ(err,
                  "vantrel-disp-code: cannot write " + what + ": " + std::strerror(EPIPE) + "\n");
    }
    fs::remove_all(dir);
}

// A named pipe beside standard input is opened once, so its writer's text is read, not thrown away
// with a reader that only looked at it.
TEST(CodeToolInputs, NamedPipeBesideStandardInputIsReadWhole)
{
    const fs::path dir = fs::current_path() / "CodeToolNamedPipe";
    fs::create_directories(dir);
    const fs::path fifo = dir / "fifo";
    fs::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> done{false};
    // A writer whose reader is gone fails as a write to a closed pipe does, where the system would
    // end this test for it.
    const auto keep = std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([&] {
        const int fd = open(fifo.c_str(), O_WRONLY);
        if (fd >= 0) {
            // As a producer that is quickly done: it writes and goes.
            EXPECT_EQ(write(fd, "A\n", 2), 2);
            close(fd);
        }
        // A tool that opens the pipe a second time waits for a writer that never comes: one comes
        // and goes, so that the test ends, and fails.
        for (int waited = 0; !done && waited < 200; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const int late = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (late >= 0)
            close(late);
    });
    const Result result = RunTool(dir, {"fifo", "-"}, "B\n");
    done = true;
    writer.join();
    std::signal(SIGPIPE, keep);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "ERASE: DISP 1;\"A\": FREEZE: \nERASE: DISP 1;\"B\": FREEZE: \n");
    fs::remove_all(dir);
}

#ifdef OPEN_LOGGER
// Each input is opened once, for checking and reading alike, with standard input among them or
// not: a named pipe's writer, whose text a reader that only looked would throw away, needs it.
TEST(CodeToolInputs, EachInputIsOpenedOnce)
{
    const fs::path dir = fs::current_path() / "CodeToolOpens";
    fs::create_directories(dir);
    WriteFile(dir / "a.txt", "A\n");
    WriteFile(dir / "b.txt", "B\n");
    const fs::path log = dir / "opens.log";
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"a.txt", "-", "b.txt"}, {"a.txt", "b.txt"}, {"-p", "-", "a.txt"}}) {
        fs::remove(log);
        const Result result =
            RunTool(dir, args, "C\n", {"LD_PRELOAD=" OPEN_LOGGER, "VANTREL_OPEN_LOG=" + log.string()});
        EXPECT_EQ(result.status, 0) << result.err;
        std::ifstream opens(log);
        std::map<std::string, int> count;
        for (std::string path; std::getline(opens, path);)
            ++count[path];
        for (const std::string &arg : args) {
            if (arg != "-" && arg != "-p") {
                EXPECT_EQ(count[arg], 1) << arg << " among " << ::testing::PrintToString(args);
            }
        }
    }
    fs::remove_all(dir);
}
#endif

// The machine that the ELF program at `path` is for (its e_machine field), or nothing if it is no
// ELF program.
std::string ElfMachine(const fs::path &path)
{
    const std::string header = ReadFile(path).substr(0, 20);
    const bool elf = header.size() == 20 && header.compare(0, 4, std::string("\x7f") + "ELF") == 0;
    return elf ? header.substr(18) : "";
}

// Runs `command` with /bin/sh in `dir` and returns its exit status.
int RunShell(const fs::path &dir, const std::string &command)
{
    const int status = std::system(("cd '" + dir.string() + "' && " + command).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A limit on the size of files and memory that runs out end the tool as every other failure does:
// a message on standard error and status 1, never a signal.
TEST(CodeToolLimits, FileSizeLimitIsSaid)
{
    const fs::path dir = fs::current_path() / "CodeToolFileSize";
    fs::create_directories(dir);
    WriteFile(dir / "screens.txt", Repeat("SCREEN\n\f\n", 1000));
    EXPECT_EQ(RunShell(dir, "ulimit -f 1 && '" + g_tool.string() + "' screens.txt > out 2> err"),
              1);
    EXPECT_EQ(ReadFile(dir / "err"), std::string("vantrel-disp-code: cannot write the code: ") +
                                         std::strerror(EFBIG) + "\n");
    fs::remove_all(dir);
}

TEST(CodeToolLimits, OutOfMemoryIsSaid)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer holds more address space than the limit leaves";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer holds more address space than the limit leaves";
#endif
#endif
    const fs::path dir = fs::current_path() / "CodeToolMemory";
    fs::create_directories(dir);
    // Under an emulator the limit binds the emulator, not the tool it runs: qemu-user takes the
    // limit from an emulated shell without setting it, and a shell of this machine's own limits
    // qemu, which then cannot start the tool at all.
    RunShell(dir, "ulimit -v 16384 && ulimit -v > limit");
    const std::string limit = ReadFile(dir / "limit");
    std::string emulated;
    if (limit != "16384\n")
        emulated =
            "the shell takes ulimit -v 16384 without limiting the address space (ulimit -v: " +
            limit.substr(0, limit.find('\n')) + "), as an emulated shell does under qemu-user";
    else if (ElfMachine("/bin/sh") != ElfMachine(g_tool))
        emulated =
            "the tool is for another machine than the shell that would limit it: an emulator "
            "runs it";
    if (!emulated.empty()) {
        fs::remove_all(dir);
        GTEST_SKIP() << emulated;
    }
    // Some 13 MB of screens, all kept until the last is read, in 16 MiB of address space.
    WriteFile(dir / "screens.txt", Repeat(Repeat(std::string(20, 'x') + "\n", 7) + "\f\n", 90000));
    EXPECT_EQ(
        RunShell(dir, "ulimit -v 16384 && '" + g_tool.string() + "' screens.txt > out 2> err"), 1);
    EXPECT_EQ(ReadFile(dir / "err"), "vantrel-disp-code: out of memory\n");
    fs::remove_all(dir);
}
#endif

} // namespace

// The tool is looked for in the folder of this program, so the two have to be put in the same
// place. The tests take their working folder from wherever this program is started.
int main(int argc, char **argv)
{
    // Comes first because it takes GoogleTest's own options out of argv. It leaves argv[0], which
    // the next step needs.
    testing::InitGoogleTest(&argc, argv);
    // A relative argv[0] is completed with the current folder, so this has to be done before
    // anything could change that folder. The program should be started by a path, as a bare name
    // would be looked for in the current folder.
    g_tool = fs::absolute(fs::path(argv[0])).parent_path() /
#ifdef _WIN32
             "vantrel-disp-code.exe";
#else
             "vantrel-disp-code";
#endif
    return RUN_ALL_TESTS();
}
