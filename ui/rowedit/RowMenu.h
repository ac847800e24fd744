#pragma once

#include <QKeySequence>
#include <QList>
#include <functional>

class QMenu;
class QWidget;

// An entry of a row's context menu: its name in Qt's own edit fields' words, which Qt's
// translations give in the desktop's language, the object name tests find it by, the standard key
// shown after it, whether it can be chosen, and what it does. An entry without a name is a line
// between groups.
struct RowMenuEntry
{
    const char *name = nullptr;
    const char *objectName = nullptr;
    QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey;
    bool enabled = false;
    std::function<void()> run;
};

// A context menu of `entries`, as an edit field's, owned by `parent`.
QMenu *CreateRowMenu(QWidget *parent, const QList<RowMenuEntry> &entries);
