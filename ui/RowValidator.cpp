#include "RowValidator.h"

#include "RowRules.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <limits>
#include <vector>

namespace {

qsizetype CodePoints(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

// Length of the line break at `i` (2 for CR LF), or 0 where none is. Line breaks are all in the
// Basic Multilingual Plane, so one UTF-16 unit tells.
qsizetype LineBreakLength(QStringView text, qsizetype i)
{
    if (!IsLineBreak(text[i].unicode()))
        return 0;
    return text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
}

// The field joins text inserted right after typing into the typing's undo step. A cursor move
// keeps the two apart, as the field's own paste does.
void SeparateUndoStep(QLineEdit &field)
{
    if (field.hasSelectedText() || field.text().isEmpty())
        return;
    const int cursor = field.cursorPosition();
    if (cursor > 0)
        field.cursorBackward(false);
    else
        field.cursorForward(false);
    field.setCursorPosition(cursor);
}

// Replaces the whole text of `field` as one undo step.
void ReplaceText(QLineEdit &field, const QString &text)
{
    if (field.text() == text)
        return;
    field.selectAll();
    if (text.isEmpty()) {
        field.del();
    } else {
        field.insert(text);
        SeparateUndoStep(field);
    }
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

QStringList RowValidator::SplitRows(QStringView text, int maxLines, int maxChars)
{
    QStringList lines;
    if (maxLines <= 0)
        return lines;
    lines.append(QString());
    qsizetype kept = 0; // code points of the current line
    for (qsizetype i = 0; i < text.size();) {
        if (const qsizetype breakLength = LineBreakLength(text, i)) {
            i += breakLength;
            // One line break at the very end only ends the line it follows.
            if (i >= text.size() || lines.size() == maxLines)
                break;
            lines.append(QString());
            kept = 0;
            continue;
        }
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (!IsBarredFromRow(c) && kept <= maxChars) {
            lines.last().append(text.mid(i, pair ? 2 : 1));
            ++kept;
        }
        i += pair ? 2 : 1;
    }
    return lines;
}

QString RowValidator::Fit(const QString &text, int room)
{
    if (CodePoints(text) <= room)
        return text;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qsizetype fits = 0;
    qsizetype counted = 0; // code points up to `fits`, counted once each
    for (qsizetype end = clusters.toNextBoundary(); end > 0; end = clusters.toNextBoundary()) {
        counted += CodePoints(QStringView(text).mid(fits, end - fits));
        if (counted > room)
            break;
        fits = end;
    }
    return text.left(fits);
}

void RowValidator::Insert(QStringView text)
{
    std::vector<QLineEdit *> rows{&m_field};
    for (QLineEdit *below = m_below; below;) {
        rows.push_back(below);
        const auto *validator = qobject_cast<const RowValidator *>(below->validator());
        below = validator ? validator->m_below.data() : nullptr;
    }
    const QStringList lines = SplitRows(text, int(rows.size()), m_maxChars);

    const QString current = m_field.text();
    const int start =
        m_field.hasSelectedText() ? m_field.selectionStart() : m_field.cursorPosition();
    const int end = m_field.hasSelectedText() ? m_field.selectionEnd() : start;
    if (lines.size() == 1) {
        const int room = m_maxChars - int(CodePoints(current)) +
                         int(CodePoints(QStringView(current).mid(start, end - start)));
        const QString fitted = Fit(lines.front(), room);
        if (fitted.isEmpty() && start == end)
            return;
        SeparateUndoStep(m_field);
        m_field.setSelection(start, end - start);
        m_field.insert(fitted);
        SeparateUndoStep(m_field);
        return;
    }

    // The text after the cursor follows the last line that goes in, as in a text editor.
    const QString tail = current.mid(end);
    const QString head = current.left(start);
    SeparateUndoStep(m_field);
    m_field.setSelection(start, int(current.size()) - start);
    const QString first = Fit(lines.front(), m_maxChars - int(CodePoints(head)));
    if (first.isEmpty())
        m_field.del();
    else
        m_field.insert(first);
    SeparateUndoStep(m_field);
    const qsizetype last = lines.size() - 1;
    for (qsizetype row = 1; row <= last; ++row) {
        const int room = m_maxChars - int(row == last ? CodePoints(tail) : 0);
        ReplaceText(*rows[row], Fit(lines[row], room) + (row == last ? tail : QString()));
    }
}

QValidator::State RowValidator::validate(QString &input, int &pos) const
{
    // Text that comes another way than through Insert, such as set from code.
    const QStringList lines =
        SplitRows(input, m_below ? 2 : 1, std::numeric_limits<int>::max() - 1);
    if (lines.size() > 1 || lines.front().size() != input.size()) {
        // The rest goes to the row below as it was, to be split there in turn.
        if (lines.size() > 1 && m_below) {
            qsizetype lineEnd = 0;
            while (!LineBreakLength(input, lineEnd))
                ++lineEnd;
            m_below->setText(input.mid(lineEnd + LineBreakLength(input, lineEnd)));
        }
        input = lines.front();
        pos = std::min<int>(pos, int(input.size()));
    }
    if (CodePoints(input) > m_maxChars) {
        // What was inserted last ends at the cursor, so that is where the excess goes.
        const QString after = input.mid(pos);
        const QString before = Fit(input.left(pos), m_maxChars - int(CodePoints(after)));
        input = before + after;
        pos = int(before.size());
        input = Fit(input, m_maxChars);
        pos = std::min<int>(pos, int(input.size()));
    }
    return Acceptable;
}

bool RowValidator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_field || m_field.isReadOnly())
        return QValidator::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste)) {
            Insert(QGuiApplication::clipboard()->text());
            return true;
        }
        // A key typed into a full field would only be dropped again; ignoring it here keeps the
        // field as it is, as the field's own limit would.
        const QString text = key->text();
        const bool typesText =
            !text.isEmpty() && text.front().isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (typesText && !m_field.hasSelectedText() && CodePoints(m_field.text()) >= m_maxChars)
            return true;
        break;
    }
    case QEvent::InputMethod: {
        const auto *input = static_cast<QInputMethodEvent *>(event);
        if (input->commitString().isEmpty() || !input->preeditString().isEmpty() ||
            input->replacementLength() != 0)
            break;
        Insert(input->commitString());
        return true;
    }
    case QEvent::ContextMenu: {
        // The menu's Paste goes through Insert as well.
        QMenu *menu = m_field.createStandardContextMenu();
        for (QAction *action : menu->actions()) {
            if (QObject::disconnect(action, SIGNAL(triggered()), &m_field, SLOT(paste())))
                connect(action, &QAction::triggered, this,
                        [this] { Insert(QGuiApplication::clipboard()->text()); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection())
            break;
        m_field.deselect();
        Insert(clipboard->text(QClipboard::Selection));
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const bool moveWithin = drop->source() == &m_field && drop->dropAction() == Qt::MoveAction;
        if (!drop->mimeData()->hasText() || moveWithin) // a move within the row stays in bounds
            break;
        m_field.setCursorPosition(m_field.cursorPositionAt(drop->position().toPoint()));
        drop->acceptProposedAction();
        Insert(drop->mimeData()->text());
        m_field.setFocus(Qt::MouseFocusReason);
        return true;
    }
    default:
        break;
    }
    return QValidator::eventFilter(watched, event);
}
