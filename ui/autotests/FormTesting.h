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
