#include "InputMethodUpdates.h"

#include <QInputMethod>
#include <utility>

#if defined(__ELF__)
#include <dlfcn.h>
#endif

namespace {

std::function<void(Qt::InputMethodQueries)> &Listener()
{
    static std::function<void(Qt::InputMethodQueries)> listener;
    return listener;
}

} // namespace

#if defined(__ELF__)

namespace {

using Update = void (*)(QInputMethod *, Qt::InputMethodQueries);

// Qt's own update, the next definition after the program's: the name is that of the function
// defined below, so the two cannot part.
Update QtUpdate()
{
    static const auto update = reinterpret_cast<Update>(
        dlsym(RTLD_NEXT, "_ZN12QInputMethod6updateE6QFlagsIN2Qt16InputMethodQueryEE"));
    if (!update)
        qFatal("QInputMethod::update is not found in Qt: %s", dlerror());
    return update;
}

} // namespace

bool InputMethodUpdates::Seen()
{
    return true;
}

void QInputMethod::update(Qt::InputMethodQueries queries)
{
    if (Listener())
        Listener()(queries);
    QtUpdate()(this, queries);
}

#else

bool InputMethodUpdates::Seen()
{
    return false;
}

#endif

void InputMethodUpdates::Listen(std::function<void(Qt::InputMethodQueries)> listener)
{
    Listener() = std::move(listener);
}
