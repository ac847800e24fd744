#include "RowEdit.h"

#include "RowRules.h"
#include "RowText.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextLayout>
#include <QValidator>
#include <algorithm>
#include <cmath>

namespace {

// Accepts only what may stand in a row. Every way in already keeps to that; this holds for
// anything that would still insert through QLineEdit itself, which then refuses it whole. It
// never changes the text, which would reset the field's undo history.
class RowValidator final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        return IsRowText(input) ? Acceptable : Invalid;
    }
};

// Whether the key types text, as QLineEdit decides it: format characters such as the zero-width
// joiner always; otherwise printable and private-use characters, unless Control is held (AltGr,
// which is Control and Alt on Windows, types).
bool TypesText(const QKeyEvent &key)
{
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

QString ClipboardText(QClipboard::Mode mode)
{
    return QGuiApplication::clipboard()->text(mode);
}

} // namespace

TRowEdit::TRowEdit(QWidget *parent) : QLineEdit(parent)
{
    // The field's own limit counts UTF-16 units, in which a row's characters can take twice
    // their number; the row's limit in characters is kept by Insert and the validator.
    setMaxLength(int(2 * RowLength));
    setValidator(new RowValidator(this));
}

TRowEdit::Taken TRowEdit::Insert(QStringView text)
{
    if (isReadOnly())
        return Taken::Nothing;
    const SplitText split = SplitRows(text, LineCount);
    Taken taken = Taken::Nothing;
    if (split.lines.size() > 1 && m_linesBelow)
        taken = m_linesBelow(*this, split.lines);
    else
        taken = InsertLine(split.lines.front());
    const bool more = split.leftOut || (split.lines.size() > 1 && !m_linesBelow);
    return more && taken == Taken::All ? Taken::Part : taken;
}

TRowEdit::Taken TRowEdit::InsertLine(QStringView line, bool dryRun)
{
    const auto [start, end] = InsertionRange();
    const qsizetype fits = Fits(start, end, line);
    if (fits == 0 && !line.isEmpty())
        return Taken::Nothing; // the row stays as it is, selection included
    if (!dryRun)
        Replace(start, end, line.left(fits));
    return fits == line.size() ? Taken::All : Taken::Part;
}

std::pair<int, int> TRowEdit::InsertionRange() const
{
    if (hasSelectedText())
        return {selectionStart(), selectionEnd()};
    return {cursorPosition(), cursorPosition()};
}

qsizetype TRowEdit::Fits(int start, int end, QStringView line, QStringView tail) const
{
    const QString current = text();
    const QStringView before = QStringView(current).left(start);
    const qsizetype room = qsizetype(RowLength) - CodePoints(before) - CodePoints(tail) -
                           CodePoints(QStringView(current).mid(end));
    return FitLength(before, line, room);
}

bool TRowEdit::Replace(int start, int end, QStringView line, QStringView tail)
{
    const QString current = text();
    const qsizetype fits = Fits(start, end, line, tail);
    QString replacement;
    replacement.append(line.left(fits)).append(tail);
    if (replacement != QStringView(current).mid(start, end - start)) {
        setSelection(start, end - start);
        if (start == end)
            SeparateUndoStep();
        if (replacement.isEmpty())
            del();
        else
            insert(replacement);
        setCursorPosition(start + int(fits));
        SeparateUndoStep();
    }
    return fits == line.size();
}

// QLineEdit joins an insertion right after typing into the typing's undo step. Moving the cursor
// ends a step, as the field's own paste does; in an empty field, clearing it does the same.
void TRowEdit::SeparateUndoStep()
{
    if (hasSelectedText()) // replacing a selection starts a step of its own
        return;
    if (text().isEmpty()) {
        clear();
        return;
    }
    const int cursor = cursorPosition();
    if (cursor > 0)
        cursorBackward(false);
    else
        cursorForward(false);
    setCursorPosition(cursor);
}

QRect TRowEdit::CharacterRect(int position) const
{
    if (position < 0 || position >= text().size())
        return {};
    // The field draws its text in one line with its font; its cursor tells where that line
    // stands, scrolled and with the margins.
    QTextLayout layout(text(), font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return {};
    const QRect cursor = cursorRect();
    const qreal shift = cursor.center().x() - line.cursorToX(cursorPosition());
    const qreal left = line.cursorToX(position);
    const qreal right = line.cursorToX(position + 1);
    return QRectF(std::min(left, right) + shift, cursor.top(), std::abs(right - left),
                  cursor.height())
        .toAlignedRect();
}

void TRowEdit::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly())
        return QLineEdit::keyPressEvent(event);
    if (event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the selection where the system has one, as in QLineEdit.
        const bool selection = event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QGuiApplication::clipboard()->supportsSelection();
        Insert(ClipboardText(selection ? QClipboard::Selection : QClipboard::Clipboard));
        event->accept();
        return;
    }
    if (!TypesText(*event)) {
        // Deleting with a key is a step of its own: QLineEdit would join what is typed next to it.
        const QString before = text();
        QLineEdit::keyPressEvent(event);
        if (text() != before && !event->matches(QKeySequence::Undo) &&
            !event->matches(QKeySequence::Redo))
            SeparateUndoStep();
        return;
    }
    event->accept();
    const SplitText split = SplitRows(event->text(), 1);
    if (split.lines.front().isEmpty()) // nothing a row can hold, such as a line separator
        return;
    // Typing that goes in whole is left to the field, which joins typed keys into one undo step.
    if (!split.leftOut && split.lines.front() == event->text() &&
        InsertLine(split.lines.front(), true) == Taken::All)
        return QLineEdit::keyPressEvent(event);
    InsertLine(split.lines.front());
}

void TRowEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (isReadOnly() || (event->commitString().isEmpty() && event->replacementLength() == 0))
        return QLineEdit::inputMethodEvent(event);
    // The composition ends first, so that the commit goes in as any other text does.
    QInputMethodEvent endComposition;
    QLineEdit::inputMethodEvent(&endComposition);
    if (event->replacementLength() > 0) {
        const int start =
            std::clamp(cursorPosition() + event->replacementStart(), 0, int(text().size()));
        setSelection(start, std::min(event->replacementLength(), int(text().size()) - start));
    }
    Insert(event->commitString());
    // What the input method composes next, if anything.
    QInputMethodEvent next(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&next);
    event->accept();
}

void TRowEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        // Paste goes through Insert.
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste())))
            connect(action, &QAction::triggered, this,
                    [this] { Insert(ClipboardText(QClipboard::Clipboard)); });
        // So do the characters of the menu that inserts Unicode control characters, shown on
        // right-to-left systems.
        if (QMenu *characters = action->menu()) {
            for (QAction *character : characters->actions()) {
                if (character->data().userType() != QMetaType::QChar)
                    continue;
                disconnect(character, SIGNAL(triggered()), characters, nullptr);
                const QString text(character->data().toChar());
                connect(character, &QAction::triggered, this, [this, text] { Insert(text); });
            }
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void TRowEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::MiddleButton || isReadOnly() ||
        !QGuiApplication::clipboard()->supportsSelection())
        return QLineEdit::mouseReleaseEvent(event);
    // The press put the cursor where the button is.
    deselect();
    Insert(ClipboardText(QClipboard::Selection));
    event->accept();
}

void TRowEdit::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void TRowEdit::dragMoveEvent(QDragMoveEvent *event)
{
    QLineEdit::dragMoveEvent(event); // shows where the text would go
    if (!event->isAccepted() || event->source() == this)
        return;
    const SplitText split = SplitRows(event->mimeData()->text(), LineCount);
    if (split.lines.size() > 1) // the rows below decide
        return;
    const Taken taken = InsertLine(split.lines.front(), true);
    if (taken == Taken::Nothing)
        event->ignore();
    else if (taken == Taken::Part || split.leftOut)
        event->setDropAction(Qt::CopyAction);
}

void TRowEdit::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (isReadOnly() || !data->hasText()) {
        event->ignore();
        return;
    }
    if (event->source() == this) // a copy of the row's own text goes in at the drop, not over it
        deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    // The source keeps what did not go in: a move only when all of it went in.
    switch (Insert(data->text())) {
    case Taken::All:
        event->acceptProposedAction();
        break;
    case Taken::Part:
        event->setDropAction(Qt::CopyAction);
        event->accept();
        break;
    case Taken::Nothing:
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
}
