/*
 * Works out a line edit's frame and sizes for a widget that is not one, by asking the widget's own
 * style. Both size hints measure the text area from the font, and FromContents has the style add
 * its frame through the options LineEditFrame fills in.
 */
#include "RowStyle.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>

namespace {

// The margins a line edit keeps around its text, inside the style's contents rectangle.
constexpr int HorizontalMargin = 2;
constexpr int VerticalMargin = 1;

QSize FromContents(const QWidget &field, QSize contents)
{
    const QStyleOptionFrame option = LineEditFrame(field);
    return field.style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, &field);
}

} // namespace

QStyleOptionFrame LineEditFrame(const QWidget &field)
{
    QStyleOptionFrame option;
    // This comes first because it sets the rectangle and the state, which the lines below replace
    // and add to.
    option.initFrom(&field);
    option.rect = field.contentsRect();
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return option;
}

QSize LineEditSizeHint(const QWidget &field)
{
    // Polishing can change the font, so it must come before anything is measured.
    field.ensurePolished();
    const QFontMetrics metrics(field.font());
    const int iconSize = field.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &field);
    // With a font height of 16 and icons of 16 this is max(16, max(14, 14)) + 2 = 18.
    const int height = std::max(metrics.height(), std::max(14, iconSize - 2)) + 2 * VerticalMargin;
    // Room for 17 letters x: at 7 pixels each, 119 + 4 = 123.
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * HorizontalMargin;
    return FromContents(field, QSize(width, height));
}

QSize LineEditMinimumSizeHint(const QWidget &field)
{
    field.ensurePolished();
    const QFontMetrics metrics(field.font());
    const int height = metrics.height() + std::max(2 * VerticalMargin, metrics.leading());
    return FromContents(field, QSize(metrics.maxWidth() + 2 * HorizontalMargin, height));
}

int TextCursorWidth(const QWidget &field)
{
    return field.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &field);
}
