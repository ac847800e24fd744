#include "FormSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMargins>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// Return and Enter press a focused push button, as Space does; no button becomes a default button,
// so Return in an entry field still does nothing. QPushButton's autoDefault would press it too,
// but it also makes the focused button the default one and draws it so. And wherever a button or
// check box takes focus, the window shows where it is: the window's request for that, which
// ShowInFront makes, does not outlast every change of focus, so the button renews it.
class ButtonKeys final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *button = qobject_cast<QAbstractButton *>(watched); // null while it is destroyed
        if (!button)
            return false;
        if (event->type() == QEvent::FocusIn) {
            button->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        } else if (event->type() == QEvent::KeyPress && qobject_cast<QPushButton *>(button)) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && !key->isAutoRepeat() &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                button->click();
                return true;
            }
        }
        return false;
    }
};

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

    // Escape closes a window that closing only hides, as it closes a dialog.
    if (kind == FormKind::Secondary) {
        auto *escape = new QShortcut(QKeySequence::Cancel, &form);
        QObject::connect(escape, &QShortcut::activated, &form, &QWidget::close);
    }

    auto *keys = new ButtonKeys(&form);
    for (QAbstractButton *button : form.findChildren<QAbstractButton *>())
        button->installEventFilter(keys);
}

void ShowInFront(QWidget &form)
{
    if (!form.windowHandle()) // never shown yet
        PlaceOnScreen(form);
    form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
    // The control that has focus when the window comes back shows it.
    form.setAttribute(Qt::WA_KeyboardFocusChange);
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

QPixmap ReadPng(const QString &fileName)
{
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}
