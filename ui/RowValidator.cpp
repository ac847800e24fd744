#include "RowValidator.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace {

bool IsLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

bool IsControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

bool IsPairAt(QStringView text, qsizetype i)
{
    return i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
}

qsizetype CodePoints(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); i += IsPairAt(text, i) ? 2 : 1)
        ++count;
    return count;
}

// Start of the code point that ends at `end`.
qsizetype PreviousCodePoint(QStringView text, qsizetype end)
{
    return end >= 2 && IsPairAt(text, end - 2) ? end - 2 : end - 1;
}

} // namespace

void RowValidator::Attach(QLineEdit &field, QLineEdit *below)
{
    auto *validator = new RowValidator(field.maxLength(), field, below);
    // The field's own limit counts UTF-16 units: it would cut a paste before its lines could move
    // down, and could split a character in two. The validator holds the limit instead.
    field.setMaxLength(std::numeric_limits<int>::max());
    field.setValidator(validator);
    field.installEventFilter(validator);
}

RowValidator::RowValidator(int maxChars, QLineEdit &field, QLineEdit *below)
    : QValidator(&field), m_maxChars(maxChars), m_field(field), m_below(below)
{}

QValidator::State RowValidator::validate(QString &input, int &pos) const
{
    const auto lineBreak = std::find_if(input.cbegin(), input.cend(), IsLineBreak);
    if (lineBreak != input.cend()) {
        const qsizetype lineEnd = lineBreak - input.cbegin();
        qsizetype next = lineEnd + 1;
        if (input[lineEnd] == u'\r' && next < input.size() && input[next] == u'\n')
            ++next;
        if (m_below)
            m_below->setText(input.mid(next));
        input.truncate(lineEnd);
        pos = std::min<int>(pos, lineEnd);
    }

    qsizetype kept = 0;
    int keptPos = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (IsControl(input[i])) {
            if (i < pos)
                --keptPos;
            continue;
        }
        input[kept++] = input[i];
    }
    input.truncate(kept);
    pos = keptPos;

    // What was inserted last ends at the cursor, so that is where the excess goes.
    qsizetype excess = CodePoints(input) - m_maxChars;
    if (excess > 0) {
        qsizetype start = pos;
        for (; excess > 0 && start > 0; --excess)
            start = PreviousCodePoint(input, start);
        input.remove(start, pos - start);
        pos = start;
        qsizetype end = input.size();
        for (; excess > 0; --excess)
            end = PreviousCodePoint(input, end);
        input.truncate(end);
    }
    return Acceptable;
}

bool RowValidator::eventFilter(QObject *watched, QEvent *event)
{
    // A key typed into a full field would only be dropped again; ignoring it here keeps the
    // field's undo history, as the field's own limit would.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool typesText =
            !text.isEmpty() && text.front().isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (typesText && !m_field.hasSelectedText() && CodePoints(m_field.text()) >= m_maxChars)
            return true;
    }
    return QValidator::eventFilter(watched, event);
}
