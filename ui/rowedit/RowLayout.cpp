/*
 * Lays out a row's text as one line and converts between positions in the text and pixels in the
 * field. Update must come first: it stores the content, builds the line again if needed and places
 * it. Scroll then moves the line to show the caret, before Draw. The questions about x and the
 * rectangles read the origin that Place sets, so they agree with what is drawn. ToLayout and
 * FromLayout bridge the text's positions and the layout's, which also count the composition.
 */
#include "RowLayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>

namespace {

// The margins a line edit keeps around its text, inside the style's contents rectangle.
constexpr int HorizontalMargin = 2;

} // namespace

void RowLayout::Update(const Content &content)
{
    // This is compared before m_content is replaced. The cursor counts only while something is
    // composed, because the composition is laid out at it; otherwise a cursor move keeps the line.
    // An invalid line means none has been laid out yet.
    const bool changed =
        content.text != m_content.text || content.font != m_content.font ||
        content.composing != m_content.composing || content.direction != m_content.direction ||
        (!content.composing.IsEmpty() && content.cursor != m_content.cursor) || !m_line.isValid();
    m_content = content;
    if (changed)
        Build();
    const QRect &r = m_content.contents;
    const QFontMetrics metrics(m_content.font);
    // Characters drawn from a taller fallback font can need more than the font's own height.
    const int textHeight = std::max(
        metrics.boundingRect(m_content.text + m_content.composing.text).height(), metrics.height());
    // An odd pixel goes above the text: 15 pixels in a height of 20 start (20 - 15 + 1) / 2 = 3
    // down, with 2 left below.
    const int top = r.y() + (r.height() - textHeight + 1) / 2;
    m_lineRect = QRect(r.x() + HorizontalMargin, top, r.width() - 2 * HorizontalMargin, textHeight);
    Place();
}

void RowLayout::Build()
{
    QString shown = m_content.text;
    // One character replaces one character, so positions in the layout still fit the text.
    std::replace(shown.begin(), shown.end(), QChar(QChar::ObjectReplacementCharacter), QChar(u' '));
    m_layout.clearLayout();
    m_layout.setText(shown);
    m_layout.setFont(m_content.font);
    QTextOption option;
    option.setTextDirection(shown.isEmpty()         ? m_content.direction
                            : shown.isRightToLeft() ? Qt::RightToLeft
                                                    : Qt::LeftToRight);
    // Spaces at the end count in the line's natural width, so Scroll leaves room for a caret after
    // them.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    m_layout.setTextOption(option);
    const Composition &composing = m_content.composing;
    QList<QTextLayout::FormatRange> formats;
    m_layout.setPreeditArea(composing.IsEmpty() ? -1 : m_content.cursor, composing.text);
    // Formats count from the composition's start: one that starts at 1, with the cursor at 3,
    // begins at 4 in the layout.
    for (const Composition::Format &format : composing.formats) {
        const QTextCharFormat drawn = qvariant_cast<QTextFormat>(format.format).toCharFormat();
        if (drawn.isValid())
            formats.append({format.start + m_content.cursor, format.length, drawn});
    }
    m_layout.setFormats(formats);
    m_layout.beginLayout();
    // No width is set, so this one line takes the whole text however long it is.
    m_line = m_layout.createLine();
    m_layout.endLayout();
}

// In a width of 100 with no scroll, a caret at 130 sets the scroll to 31 and shows in the last
// column, 99; a caret then moved to 20 sets it to 20 and shows at 0. If text shortened to 120 is
// still scrolled by 50, the scroll drops to 21 to fill the row. Right-to-left text 40 wide gets 40
// - 100 + 1 = -59, which pushes it to the right edge.
void RowLayout::Scroll()
{
    const int width = m_lineRect.width();
    const int cursorX = qRound(m_line.cursorToX(CaretInLayout()));
    const int widthUsed = qRound(m_line.naturalTextWidth()) + 1;
    // As a line edit scrolls: no more than it takes to show the caret, and never past the end.
    if (widthUsed <= width)
        m_scroll =
            m_layout.textOption().textDirection() == Qt::RightToLeft ? widthUsed - width + 1 : 0;
    else if (cursorX - m_scroll >= width)
        m_scroll = cursorX - width + 1;
    else if (cursorX - m_scroll < 0 && m_scroll < widthUsed)
        m_scroll = cursorX;
    else if (widthUsed - m_scroll < width)
        m_scroll = widthUsed - width + 1;
    else
        m_scroll = std::max(0, m_scroll);
    Place();
}

void RowLayout::Place()
{
    const int ascent = QFontMetrics(m_content.font).ascent();
    // The baseline stays where the field's font puts it: if a fallback font raises the line's
    // ascent from 12 to 15, the origin moves up by 3.
    m_origin = m_lineRect.topLeft() - QPointF(m_scroll, qRound(m_line.ascent()) - ascent);
}

int RowLayout::ToLayout(int position) const
{
    // The cursor's own position stays before the composition: with the cursor at 3 and two
    // characters composed, 3 stays 3 and 4 becomes 6.
    return position > m_content.cursor ? position + int(m_content.composing.text.size()) : position;
}

int RowLayout::FromLayout(int position) const
{
    const int cursor = m_content.cursor;
    const int composed = int(m_content.composing.text.size());
    // Positions inside the composition fall back to the cursor: with the cursor at 3 and two
    // composed, 4 and 5 give 3, and 6 gives 4.
    return position > cursor ? std::max(cursor, position - composed) : position;
}

int RowLayout::CaretInLayout() const
{
    const Composition &composing = m_content.composing;
    return ToLayout(m_content.cursor) + (composing.IsEmpty() ? 0 : composing.cursor);
}

int RowLayout::CaretX() const
{
    return qRound(m_origin.x() + m_line.cursorToX(CaretInLayout()));
}

int RowLayout::CursorX(int position) const
{
    return qRound(m_origin.x() + m_line.cursorToX(ToLayout(position)));
}

QRect RowLayout::CursorRect(int cursorWidth) const
{
    return QRect(CaretX() - 5, qRound(m_origin.y()), cursorWidth + 9, qRound(m_line.height()) + 1);
}

QRect RowLayout::CursorRectAt(int position, int cursorWidth) const
{
    return QRect(CursorX(position) - 5, qRound(m_origin.y()), cursorWidth + 9,
                 qRound(m_line.height()) + 1);
}

QRect RowLayout::CharacterRect(int position) const
{
    if (position < 0 || position >= m_content.text.size())
        return {};
    // A character at the cursor or after it is drawn after what is composed there.
    const int start =
        position + (position >= m_content.cursor ? int(m_content.composing.text.size()) : 0);
    const qreal left = m_line.cursorToX(start);
    const qreal right = m_line.cursorToX(start + 1);
    // In right-to-left text a character's end lies left of its start, hence the smaller x and the
    // absolute width.
    return QRectF(m_origin.x() + std::min(left, right), m_origin.y(), std::abs(right - left),
                  m_line.height())
        .toAlignedRect();
}

int RowLayout::PositionAt(qreal x) const
{
    return std::clamp(FromLayout(m_line.xToCursor(x - m_origin.x())), 0,
                      int(m_content.text.size()));
}

int RowLayout::CompositionOffsetAt(qreal x) const
{
    if (m_content.composing.IsEmpty())
        return -1;
    // With the cursor at 3 and two characters composed, layout positions 3 to 5 give 0 to 2, both
    // ends included, and 2 gives -1.
    const int offset = m_line.xToCursor(x - m_origin.x()) - m_content.cursor;
    return offset >= 0 && offset <= m_content.composing.text.size() ? offset : -1;
}

void RowLayout::Draw(QPainter &painter, const QPalette &colours, TextRange selection, bool caret,
                     int cursorWidth, int dropAt) const
{
    painter.save();
    painter.setClipRect(m_content.contents);
    painter.setPen(colours.text().color());
    QList<QTextLayout::FormatRange> selections;
    if (!selection.IsEmpty()) {
        QTextLayout::FormatRange selected;
        selected.start = ToLayout(selection.start);
        // A selection across the cursor takes in the composition: 1 to 4, with two characters
        // composed at 3, becomes 1 to 6, a length of 5.
        selected.length = ToLayout(selection.end) - selected.start;
        selected.format.setBackground(colours.brush(QPalette::Highlight));
        selected.format.setForeground(colours.brush(QPalette::HighlightedText));
        selections.append(selected);
    }
    m_layout.draw(&painter, m_origin, selections, m_content.contents);
    if (caret && (m_content.composing.IsEmpty() || m_content.composing.cursorShown))
        m_layout.drawCursor(&painter, m_origin, CaretInLayout(), cursorWidth);
    // Where a drop would go is drawn as a caret of its own: the row's cursor and selection stay as
    // they are until the drop.
    if (dropAt >= 0) {
        const qreal x = m_origin.x() + m_line.cursorToX(ToLayout(dropAt));
        painter.fillRect(QRectF(qRound(x), m_origin.y(), 1, m_line.height()), colours.text());
    }
    painter.restore();
}
