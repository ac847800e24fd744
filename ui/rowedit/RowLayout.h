#pragma once

#include "RowModel.h"

#include <QFont>
#include <QRect>
#include <QTextLayout>

class QPainter;
class QPalette;

// A row's text laid out as a line edit lays out its own: one QTextLayout of the text with what an
// input method composes at the cursor, in one line of the field's font, scrolled sideways as
// QLineEdit scrolls so that the caret shows. It is laid out again only when the text, the
// composition, the font or the direction changes, and scrolled when it is drawn, as a line edit
// scrolls, so that what it answers between is where the user sees it; every question of positions
// and x (the cursor, a click, a character's rectangle, the input method's cursor rectangle) is
// answered from it. Positions are offsets of the row's text, without the composition; x and
// rectangles are in the field's coordinates.
class RowLayout final
{
public:
    // What is shown, and where: `contents` is the rectangle a line edit's style gives its text.
    // `direction` is the one an empty text takes, as a line edit's: the keyboard's (the input
    // method's); a text takes its own, and one without letters of either direction left to right.
    struct Content
    {
        QString text;
        int cursor = 0;
        Composition composing;
        QFont font;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QRect contents;
    };
    void Update(const Content &content);
    // Scrolls the line, no more than it takes, so that the caret shows: before it is drawn.
    void Scroll();

    // Where the caret stands, and the rectangle a line edit gives an input method for it.
    int CaretX() const;
    QRect CursorRect(int cursorWidth) const;
    // The same rectangle for the cursor at `position`.
    QRect CursorRectAt(int position, int cursorWidth) const;
    // Where the cursor at `position` is drawn.
    int CursorX(int position) const;
    // Where the character at `position` is drawn; empty outside the text.
    QRect CharacterRect(int position) const;
    // The position nearest to `x`.
    int PositionAt(qreal x) const;
    // Where in what the input method composes `x` falls, from its start to its end; -1 elsewhere,
    // and where nothing is composed.
    int CompositionOffsetAt(qreal x) const;
    const QRect &Contents() const { return m_content.contents; }
    // The direction the text reads in, which the arrow keys and the alignment follow.
    Qt::LayoutDirection Direction() const { return m_layout.textOption().textDirection(); }

    // Draws the text with `selection` highlighted, the caret where `caret`, and a drop's caret at
    // `dropAt` unless it is -1.
    void Draw(QPainter &painter, const QPalette &colours, TextRange selection, bool caret,
              int cursorWidth, int dropAt) const;

private:
    void Build();
    void Place(); // the line's origin, from the rectangle and the scroll
    // Positions of the text and of the layout, which holds the composition at the cursor.
    int ToLayout(int position) const;
    int FromLayout(int position) const;
    int CaretInLayout() const;

    Content m_content;
    QTextLayout m_layout;
    QTextLine m_line;
    QRect m_lineRect; // where the line goes, without scrolling
    QPointF m_origin; // where the line starts, scrolled
    int m_scroll = 0; // how far the text is scrolled to the left, in pixels
};
