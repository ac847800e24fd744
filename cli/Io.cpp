#include "Io.h"

#include "Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <climits>
#include <clocale>
#include <csignal>
#include <cwchar>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef _WIN32
std::string FromWide(std::wstring_view wide)
{
    std::string text;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i];
        if (c >= 0xd800 && c <= 0xdbff && i + 1 < wide.size() && wide[i + 1] >= 0xdc00 &&
            wide[i + 1] <= 0xdfff)
            c = 0x10000 + ((c - 0xd800) << 10) + (wide[++i] - 0xdc00);
        AppendUtf8(c, text);
    }
    return text;
}

std::wstring ToWide(std::string_view text)
{
    std::wstring wide;
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(text.substr(at), c, Utf8Mode::Names);
        if (length == 0) // never from FromWide nor from the tool's own text
            c = 0xfffd;
        if (c >= 0x10000) {
            wide += wchar_t(0xd800 + ((c - 0x10000) >> 10));
            wide += wchar_t(0xdc00 + ((c - 0x10000) & 0x3ff));
        } else {
            wide += wchar_t(c);
        }
        at += std::max<std::size_t>(length, 1);
    }
    return wide;
}

namespace {

// The console behind `handle`, or nothing where it is a file or a pipe.
HANDLE ConsoleOf(HANDLE handle)
{
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// Writes `text` to a console as the characters it holds, which the console's code page may not
// have, in pieces small enough for any console and never between the halves of a surrogate pair.
bool WriteConsoleText(HANDLE console, std::string_view text)
{
    const std::wstring wide = ToWide(text);
    for (std::size_t at = 0; at < wide.size();) {
        std::size_t length = std::min<std::size_t>(wide.size() - at, 8192);
        if (at + length < wide.size() && wide[at + length - 1] >= 0xd800 &&
            wide[at + length - 1] <= 0xdbff)
            --length;
        DWORD written = 0;
        if (!WriteConsoleW(console, wide.data() + at, DWORD(length), &written, nullptr) ||
            written == 0) {
            errno = EIO;
            return false;
        }
        at += written;
    }
    return true;
}

// The form of `path` that opens the very file it names. Windows drops dots and spaces at the end
// of a name, so that "Omega.txt." would open "Omega.txt"; the \\?\ form of the full path keeps
// them.
std::wstring OpenablePath(const std::string &path)
{
    const std::wstring wide = ToWide(path);
    if (wide.empty() || (wide.back() != L'.' && wide.back() != L' ') ||
        wide.rfind(L"\\\\?\\", 0) == 0)
        return wide;
    std::size_t nameStart = wide.find_last_of(L"\\/");
    nameStart = nameStart != std::wstring::npos       ? nameStart + 1
                : wide.size() >= 2 && wide[1] == L':' ? 2 // C:name. is in drive C's current folder
                                                      : 0;
    const std::wstring name = wide.substr(nameStart);
    if (name == L"." || name == L"..")
        return wide;
    const std::wstring folder = nameStart == 0 ? L"." : wide.substr(0, nameStart);
    std::wstring full(GetFullPathNameW(folder.c_str(), 0, nullptr, nullptr), L'\0');
    full.resize(GetFullPathNameW(folder.c_str(), DWORD(full.size()), full.data(), nullptr));
    if (full.empty())
        return wide;
    if (full.back() != L'\\')
        full += L'\\';
    full += name;
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

int OpenFile(const std::string &name)
{
    const std::wstring path = OpenablePath(name);
    // A folder cannot be read as a file: said as on other systems, not as a lack of rights.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && attributes & FILE_ATTRIBUTE_DIRECTORY) {
        errno = EISDIR;
        return -1;
    }
    return _wopen(path.c_str(), _O_RDONLY | _O_BINARY);
}

} // namespace

int CheckInput(const std::string &name)
{
    if (name == "-")
        return 0;
    const std::wstring path = OpenablePath(name);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Of the other faults, the open tells when the input is read, as it always did.
        switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
            return EACCES;
        default:
            return 0;
        }
    }
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? EISDIR : 0;
}

void Say(std::string_view message)
{
    if (const HANDLE console = ConsoleOf(GetStdHandle(STD_ERROR_HANDLE))) {
        WriteConsoleText(console, message);
        return;
    }
    std::fwrite(message.data(), 1, message.size(), stderr);
}

bool WriteOut(std::string_view text)
{
    if (const HANDLE console = ConsoleOf(GetStdHandle(STD_OUTPUT_HANDLE)))
        return WriteConsoleText(console, text);
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

void PrepareOutput() {}

bool OutputShowsUnicode()
{
    return true;
}

Encoder OutputEncoder()
{
    return nullptr;
}

Input::Input(const std::string &name) : m_fd(name == "-" ? 0 : OpenFile(name)), m_owned(name != "-")
{
    if (!m_owned) {
        m_console = ConsoleOf(GetStdHandle(STD_INPUT_HANDLE));
        _setmode(0, _O_BINARY); // CR LF and Ctrl+Z in a file or pipe reach the reader as they are
    }
}

Input::~Input()
{
    if (m_owned && m_fd >= 0)
        _close(m_fd);
}

long Input::Read(char *buffer, unsigned size)
{
    if (m_console)
        return ReadTyped(buffer, size);
    for (;;) {
        const long got = _read(m_fd, buffer, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

long Input::ReadTyped(char *buffer, unsigned size)
{
    while (m_typed.empty() && !m_typingEnded) {
        wchar_t wide[1024];
        DWORD got = 0;
        if (!ReadConsoleW(m_console, wide, DWORD(std::size(wide)), &got, nullptr)) {
            errno = EIO;
            return -1;
        }
        std::wstring typed;
        if (m_highSurrogate != 0)
            typed += m_highSurrogate;
        m_highSurrogate = 0;
        typed.append(wide, got);
        // Ctrl+Z ends the input, as it does for every console program that reads text.
        const std::size_t end = typed.find(wchar_t(0x1a));
        m_typingEnded = got == 0 || end != std::wstring::npos;
        typed.resize(std::min(end, typed.size()));
        if (!m_typingEnded && !typed.empty() && typed.back() >= 0xd800 && typed.back() <= 0xdbff) {
            m_highSurrogate = typed.back(); // its other half comes with the next read
            typed.pop_back();
        }
        m_typed = FromWide(typed);
    }
    const std::size_t taken = std::min<std::size_t>(size, m_typed.size());
    m_typed.copy(buffer, taken);
    m_typed.erase(0, taken);
    return long(taken);
}

#else

void Say(std::string_view message)
{
    std::fwrite(message.data(), 1, message.size(), stderr);
}

bool WriteOut(std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

namespace {

bool g_outputShowsUnicode = true;

bool EncodeInLocale(char32_t c, std::string &bytes)
{
#ifdef __STDC_ISO_10646__ // wchar_t holds Unicode code points
    char buffer[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t length = std::wcrtomb(buffer, static_cast<wchar_t>(c), &state);
    if (length == static_cast<std::size_t>(-1))
        return false;
    bytes.append(buffer, length);
    return true;
#else
    if (c >= 0x80)
        return false;
    bytes += static_cast<char>(c);
    return true;
#endif
}

} // namespace

void PrepareOutput()
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    std::setlocale(LC_CTYPE, "");
    g_outputShowsUnicode = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
}

bool OutputShowsUnicode()
{
    return g_outputShowsUnicode;
}

Encoder OutputEncoder()
{
    return g_outputShowsUnicode ? nullptr : EncodeInLocale;
}

int CheckInput(const std::string &name)
{
    if (name == "-")
        return 0;
    struct stat status;
    if (stat(name.c_str(), &status) != 0)
        return errno;
    if (S_ISDIR(status.st_mode))
        return EISDIR;
    return access(name.c_str(), R_OK) == 0 ? 0 : errno;
}

Input::Input(const std::string &name)
    : m_fd(name == "-" ? 0 : open(name.c_str(), O_RDONLY | O_CLOEXEC)), m_owned(name != "-")
{}

Input::~Input()
{
    if (m_owned && m_fd >= 0)
        close(m_fd);
}

long Input::Read(char *buffer, unsigned size)
{
    for (;;) {
        const long got = read(m_fd, buffer, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

#endif

bool FlushOut()
{
    return std::fflush(stdout) == 0;
}
