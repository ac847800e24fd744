#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QtTest>
#include <algorithm>

// Qt's offscreen platform cannot raise a window and warns each time a window is brought to the
// front; a test that does so thousands of times would fill its log with that alone. Call from
// initTestCase, after QtTest has taken the messages: every other message still reaches it.
inline void QuietenOffscreenRaise()
{
    static QtMessageHandler forward = nullptr;
    forward = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (type == QtWarningMsg &&
                message == QLatin1String("This plugin does not support raise()") &&
                QGuiApplication::platformName() == QLatin1String("offscreen"))
                return;
            forward(type, context, message);
        });
}

// Clicks the button of `form` that has the given object name.
inline void Click(QWidget &form, const char *button)
{
    QTest::mouseClick(form.findChild<QAbstractButton *>(QLatin1String(button)), Qt::LeftButton);
}

// How many windows with the caption `title` are shown, of whatever class: a second code window,
// or About window, would be one more.
inline int ShownWindowsTitled(const QString &title)
{
    const auto windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.cbegin(), windows.cend(), [&title](const QWidget *w) {
        return w->isVisible() && w->windowTitle() == title;
    }));
}

// Types text as a keyboard would, one key per character (code point), whatever the character.
inline void Type(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length),
                            Qt::NoModifier);
        i += length - 1;
    }
}
