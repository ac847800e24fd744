#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QtTest>
#include <algorithm>

// Clicks the button of `form` that has the given object name.
inline void Click(QWidget &form, const char *button)
{
    QTest::mouseClick(form.findChild<QAbstractButton *>(QLatin1String(button)), Qt::LeftButton);
}

// How many windows of class `Window` exist.
template <typename Window> int WindowsOf()
{
    const auto windows = QApplication::topLevelWidgets();
    return std::count_if(windows.cbegin(), windows.cend(),
                         [](const QWidget *w) { return qobject_cast<const Window *>(w); });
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
