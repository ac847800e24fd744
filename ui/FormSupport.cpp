#include "FormSupport.h"

#include <QApplication>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

bool IsMainForm(const QWidget &w)
{
    return w.windowType() == Qt::Window && w.testAttribute(Qt::WA_QuitOnClose);
}

// The frame the window manager puts around a form: known once a form has been shown; before,
// the style's title bar and border sizes stand in for it.
QMargins FrameMargins(const QWidget &form)
{
    for (const QWidget *shown : QApplication::topLevelWidgets()) {
        if (shown->isVisible() && shown->windowHandle()) {
            const QMargins margins = shown->windowHandle()->frameMargins();
            if (!margins.isNull())
                return margins;
        }
    }
    const int border = form.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return {border, form.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border};
}

QScreen *MainScreen(const QWidget &form)
{
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != &form && other->isVisible() && IsMainForm(*other))
            return other->screen();
    }
    if (QScreen *screen = QGuiApplication::screenAt(form.pos()))
        return screen;
    return QGuiApplication::primaryScreen();
}

void PlaceOnScreen(QWidget &form)
{
    const QScreen *screen = MainScreen(form);
    if (!screen)
        return;
    const QMargins frame = FrameMargins(form);
    const QRect frameRect(form.pos(), form.size().grownBy(frame));
    form.move(FitOnScreen(frameRect, screen->availableGeometry()));
}

} // namespace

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
    if (!form.windowHandle()) // never shown yet
        PlaceOnScreen(form);
    form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
    form.show();
    form.raise();
    form.activateWindow();
}

QPoint FitOnScreen(const QRect &frame, const QRect &available)
{
    const auto fit = [](int at, int length, int low, int high) {
        return std::max(low, std::min(at, high - length + 1));
    };
    return {fit(frame.left(), frame.width(), available.left(), available.right()),
            fit(frame.top(), frame.height(), available.top(), available.bottom())};
}
