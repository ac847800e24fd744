#pragma once

class QKeyEvent;

// The keys that every edit field of the program reads alike, the rows and the code box.

// Whether `key` redoes: the platform's redo keys, and Ctrl+Y on every platform beside them (X11's
// are Ctrl+Shift+Z alone).
bool Redoes(const QKeyEvent &key);
