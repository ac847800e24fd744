#pragma once

class QPixmap;
class QPoint;
class QRect;
class QString;
class QWidget;

enum class FormKind {
    Main,     // minimize and close boxes; closing it ends the program
    Secondary // close box only; closing it, also with Escape, only hides it
};

// Gives a fixed-size form's window its title-bar buttons and puts it where its form file declares
// in the "screenPosition" property.
void SetUpForm(QWidget &form, FormKind kind);

// Makes the window visible, not minimized, and brings it to the front, also when it is already
// open. The first time, it is placed whole on the screen that holds the main window: where its
// form file declares if it fits there, otherwise moved as little as makes it fit. Later it opens
// where it was last, wherever the user moved it.
void ShowInFront(QWidget &form);

// Where a window whose frame (title bar and borders included) is `frame` goes so that all of it
// lies within `available`: where it is if it fits, otherwise moved the least distance that makes
// it fit. A frame larger than the area keeps its top left corner, with the title bar, inside.
QPoint FitOnScreen(const QRect &frame, const QRect &available);

// The PNG picture `fileName`. Read as PNG from the start: asked to find out the format, or to check
// that no plugin reads PNG too, Qt would load every image format plugin there is.
QPixmap ReadPng(const QString &fileName);
