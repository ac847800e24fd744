#pragma once

#include <Qt>

class QWidget;

// Gives a fixed-size top-level window the title-bar buttons it offers (the close box is always
// there) and puts it where its form declares in the "screenPosition" property.
void SetUpFormWindow(QWidget &form, Qt::WindowFlags titleBarButtons);

// Makes the window visible and brings it to the front, also when it is already open.
void ShowInFront(QWidget &form);
