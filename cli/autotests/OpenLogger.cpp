// A library that a test loads into the tool (LD_PRELOAD) to learn which files it opens: each
// open(), open64(), openat() and openat64() appends the path it opens, and a line break, to the
// file that VANTREL_OPEN_LOG names, then opens as the C library would.
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

void Log(const char *path)
{
    const char *log = std::getenv("VANTREL_OPEN_LOG");
    if (!log || !path)
        return;
    const int fd = int(syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
                               0600));
    if (fd < 0)
        return;
    const std::size_t length = std::strlen(path);
    [[maybe_unused]] const auto wrote = write(fd, path, length) + write(fd, "\n", 1);
    close(fd);
}

int Open(int at, const char *path, int flags, mode_t mode)
{
    Log(path);
    return int(syscall(SYS_openat, at, path, flags, mode));
}

mode_t ModeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int))
                                                                 : 0;
}

} // namespace

extern "C" {

int open(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return Open(AT_FDCWD, path, flags, mode);
}

int openat(int at, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return Open(at, path, flags, mode);
}

// The 64-bit names are the same functions: either way the flags go to the system as given.
int open64(const char *path, int flags, ...) __attribute__((alias("open")));
int openat64(int at, const char *path, int flags, ...) __attribute__((alias("openat")));

} // extern "C"
