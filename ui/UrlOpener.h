#pragma once

#include <QUrl>
#include <functional>

class QObject;

// Opens `url` in the user's browser or mail program, then calls `done`, with `context` alive,
// with whether it opened: at once, or once the desktop's opener has finished. On a Linux desktop
// (X11 or Wayland) with xdg-open, xdg-open is run with the address as its one argument and its
// exit status read, since QDesktopServices answers success as soon as xdg-open has started,
// whatever becomes of the address. Elsewhere, QDesktopServices opens it and answers.
void OpenUrl(const QUrl &url, QObject *context, std::function<void(bool opened)> done);
