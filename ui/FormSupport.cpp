#include "FormSupport.h"

#include <QPoint>
#include <QVariant>
#include <QWidget>

void SetUpForm(QWidget &form, FormKind kind)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    if (kind == FormKind::Main)
        flags |= Qt::WindowMinimizeButtonHint;
    form.setWindowFlags(flags);
    form.setAttribute(Qt::WA_QuitOnClose, kind == FormKind::Main);
    // A top-level form's x and y are not applied from the form file, so the form keeps them here.
    const QVariant position = form.property("screenPosition");
    if (position.isValid())
        form.move(position.toPoint());
}

void ShowInFront(QWidget &form)
{
    form.show();
    form.raise();
    form.activateWindow();
}
