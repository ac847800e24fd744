/*
 * Builds a context menu from a list of entries, in their order. Each named entry becomes an action
 * that calls the entry's function when triggered.
 */
#include "RowMenu.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QStyleHints>

namespace {

// `shortcut` as a context menu shows it after an action's name, where the platform shows them.
QString ShortcutText(QKeySequence::StandardKey shortcut)
{
    const QString keys = QKeySequence(shortcut).toString(QKeySequence::NativeText);
    if (keys.isEmpty() || !QGuiApplication::styleHints()->showShortcutsInContextMenus() ||
        QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus))
        return QString();
    // The menu shows what follows the tab in its shortcut column; this is only text and binds no
    // key.
    return u'\t' + keys;
}

} // namespace

QMenu *CreateRowMenu(QWidget *parent, const QList<RowMenuEntry> &entries)
{
    auto *menu = new QMenu(parent);
    for (const RowMenuEntry &entry : entries) {
        if (!entry.name) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(QCoreApplication::translate("QLineEdit", entry.name) +
                                          ShortcutText(entry.shortcut));
        action->setObjectName(QLatin1String(entry.objectName));
        action->setEnabled(entry.enabled);
        // The connection keeps its own copy of the function, so the list need not outlive this
        // call, and it ends with the menu. An entry that can be chosen must have a function, as
        // calling an empty one throws.
        QObject::connect(action, &QAction::triggered, menu, entry.run);
    }
    return menu;
}
