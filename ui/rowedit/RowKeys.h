#pragma once

#include "RowModel.h"

#include <Qt>

class QKeyEvent;

// What a key does in a row, as a line edit maps its keys: the platform's standard keys for undo,
// the clipboard, moves within a line and deletes, Backspace whatever else is held (with Control, a
// word), and the keys that type. Keys it does not name are the window's (Return, Escape, Tab).
struct KeyCommand
{
    enum class Kind {
        None,
        Undo,
        Redo,
        Paste,
        PasteSelection, // Ctrl+Shift+Insert where the system has a selection clipboard
        Cut,
        Copy,
        SelectAll,
        Delete, // `deletes`; ToEnd and Row put what they delete on the clipboard
        Move,   // `move`, selecting with `selects`
        Type,   // the key's text
    };
    Kind kind = Kind::None;
    DeleteKey deletes = DeleteKey::Backspace;
    RowModel::Move move = RowModel::Move::Start;
    bool selects = false;
};

// What `key` does in a row whose text reads in `direction`: Right and Left move on and back in
// the text as it reads.
KeyCommand CommandOf(const QKeyEvent &key, Qt::LayoutDirection direction);

// Whether the row takes `key` itself, before any shortcut of the window: the keys it edits and
// moves with, and those that type without Control or Alt.
bool TakesBeforeShortcuts(const QKeyEvent &key);
