#include "RowText.h"

#include "RowRules.h"

#include <algorithm>

char32_t CodePointAt(QStringView text, qsizetype i, qsizetype &length)
{
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    length = pair ? 2 : 1;
    return pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
}

qsizetype CodePoints(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0, length = 0; i < text.size(); i += length) {
        CodePointAt(text, i, length);
        ++count;
    }
    return count;
}

bool IsRowText(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0, length = 0; i < text.size(); i += length) {
        if (IsBarredFromRow(CodePointAt(text, i, length)) || ++count > qsizetype(RowLength))
            return false;
    }
    return true;
}

namespace {

SplitText SplitLines(QStringView text, qsizetype maxLines)
{
    SplitText split;
    split.lines.append(QString());
    qsizetype kept = 0; // code points of the current line
    for (qsizetype i = 0, length = 0; i < text.size(); i += length) {
        const char32_t c = CodePointAt(text, i, length);
        if (IsLineBreak(c)) {
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++length;
            if (i + length >= text.size()) // a line break at the very end
                break;
            if (split.lines.size() == maxLines) {
                split.leftOut = true;
                break;
            }
            split.lines.append(QString());
            kept = 0;
        } else if (IsBarredFromRow(c) || kept > qsizetype(RowLength)) {
            split.leftOut = true;
        } else {
            split.lines.last().append(text.mid(i, length));
            ++kept;
        }
    }
    return split;
}

} // namespace

QString FirstLine(QStringView text)
{
    return SplitLines(text, 1).lines.front();
}

SplitText SplitRows(QStringView text, qsizetype maxLines)
{
    return SplitLines(text.startsWith(QChar::ByteOrderMark) ? text.mid(1) : text, maxLines);
}

qsizetype FitLength(QStringView before, QStringView text, qsizetype room)
{
    if (room <= 0)
        return 0;
    if (CodePoints(text) <= room)
        return text.size();
    QString whole;
    whole.reserve(before.size() + text.size());
    whole.append(before).append(text);
    qsizetype fits = 0;
    qsizetype counted = 0; // code points of `text` up to `end`
    for (qsizetype end = 0, length = 0; end < text.size() && counted < room;) {
        CodePointAt(text, end, length);
        end += length;
        ++counted;
        if (EndsCharacter(whole, before.size() + end))
            fits = end;
    }
    return fits;
}

bool SplitsPair(QStringView text, qsizetype position)
{
    return position > 0 && position < text.size() && text[position].isLowSurrogate() &&
           text[position - 1].isHighSurrogate();
}

namespace {

// Whether `c` is a control of Unicode's grapheme rules, after which a mark starts a character of
// its own: the controls and line breaks, and the format characters but the joiners, the tags and
// those that join the character after them (Prepend).
bool IsGraphemeControl(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Other_Format:
        return c != 0x200c && c != 0x200d && !(c >= 0xe0020 && c <= 0xe007f) &&
               !(c >= 0x0600 && c <= 0x0605) && c != 0x06dd && c != 0x070f && c != 0x0890 &&
               c != 0x0891 && c != 0x08e2 && c != 0x110bd && c != 0x110cd;
    default:
        return false;
    }
}

} // namespace

bool SplitsCharacter(QStringView text, qsizetype position)
{
    if (position <= 0 || position >= text.size())
        return false;
    if (SplitsPair(text, position))
        return true;
    qsizetype length = 0;
    const char32_t next = CodePointAt(text, position, length);
    const QChar::Category nextCategory = QChar::category(next);
    if (nextCategory != QChar::Mark_NonSpacing && nextCategory != QChar::Mark_Enclosing &&
        next != 0x200d)
        return false;
    const qsizetype start = position - (SplitsPair(text, position - 1) ? 2 : 1);
    return !IsGraphemeControl(CodePointAt(text, start, length));
}

bool EndsCharacter(QStringView text, qsizetype position)
{
    if (position <= 0 || position >= text.size())
        return true;
    if (SplitsCharacter(text, position))
        return false;
    qsizetype length = 0;
    CodePointAt(text, position, length);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text.data(), position + length);
    characters.setPosition(position);
    return characters.isAtBoundary();
}

qsizetype CharacterBoundary(QStringView text, qsizetype position, bool up)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    while (!EndsCharacter(text, position))
        position += up ? 1 : -1;
    return position;
}

qsizetype NextBoundary(QTextBoundaryFinder &finder, QStringView text, bool back)
{
    qsizetype at = back ? finder.toPreviousBoundary() : finder.toNextBoundary();
    while (at > 0 && SplitsCharacter(text, at))
        at = back ? finder.toPreviousBoundary() : finder.toNextBoundary();
    return at;
}
