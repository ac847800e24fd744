#pragma once

#include <QSize>

class QStyleOptionFrame;
class QWidget;

// A line edit's frame and sizes, as the style of `field` gives them: what the row draws its frame
// with, and the sizes it asks for, a line edit's of the same font.
QStyleOptionFrame LineEditFrame(const QWidget &field);
QSize LineEditSizeHint(const QWidget &field);
QSize LineEditMinimumSizeHint(const QWidget &field);
int TextCursorWidth(const QWidget &field);
