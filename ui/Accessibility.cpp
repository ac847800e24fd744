#include "Accessibility.h"

#include "CodeAccessible.h"
#include "LinkAccessible.h"
#include "RowAccessible.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface *Factory(const QString &, QObject *object)
{
    if (auto *link = qobject_cast<TProUrlLabel *>(object))
        return new LinkAccessible(link);
    if (auto *memo = qobject_cast<TCodeMemo *>(object))
        return new CodeAccessible(memo);
    // A plain QWidget window would be a "client" area; the program's windows are windows. Menus,
    // tool tips and dialogs are other kinds of window, which Qt describes itself.
    if (auto *widget = qobject_cast<QWidget *>(object);
        widget && widget->windowType() == Qt::Window)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    InstallRowAccessibility();
    QAccessible::installFactory(Factory); // a factory installed before is not added again
}
