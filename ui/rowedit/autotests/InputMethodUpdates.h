#pragma once

#include <Qt>
#include <functional>

// What the widgets of a test tell the input method: the queries of every QInputMethod::update
// made in the test's program, by the widgets and by Qt's widget code alike. Qt has no signal that
// carries them, so on ELF systems the test program holds a QInputMethod::update of its own, which
// the dynamic linker takes in place of Qt's, and which hands each call on to Qt's. Elsewhere
// nothing is seen.
namespace InputMethodUpdates {

// Whether this build sees the updates.
bool Seen();
// Calls `listener` with the queries of each update from now on; an empty one stops.
void Listen(std::function<void(Qt::InputMethodQueries)> listener);

} // namespace InputMethodUpdates
