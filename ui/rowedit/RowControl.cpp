/*
 * Runs the events of one row: each becomes a command, a position or a selection, and goes to the
 * ScreenModel as a call for m_row. What the model then changed comes back through its RowChanged
 * signal, and After alone passes that on as Changed. Clicks and drags find their positions in
 * m_layout, so Lay has to run after a change before the next one is placed; TRowEdit does so when
 * it hears Changed. Attach has to come before anything that reads the model, as m_screen starts
 * out null.
 */
#include "RowControl.h"

#include "RowClipboard.h"
#include "RowInputAnswer.h"
#include "RowText.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

// The input method and the clipboard are kept by reference, so both have to outlive the control.
RowControl::RowControl(CompositionEnder::InputMethod &inputMethod, RowClipboard &clipboard,
                       std::function<bool()> focused)
    : m_inputMethod(inputMethod), m_clipboard(clipboard), m_focused(std::move(focused))
{}

RowControl::~RowControl()
{
    // The gate's function holds this control, so it has to come off the row before the control
    // goes. Where the screen went first, the QPointer is null and there is no gate left to take
    // off.
    disconnect(m_rowChanged);
    if (m_screen)
        m_screen->SetCompositionGate(m_row, {});
}

void RowControl::Attach(ScreenModel &screen, int row)
{
    // The former row is let go before m_screen and m_row change, since both are needed to find its
    // gate. Left in place, that gate would go on ending the old row's compositions through this
    // control.
    disconnect(m_rowChanged);
    if (m_screen)
        m_screen->SetCompositionGate(m_row, {});
    m_screen = &screen;
    // A row out of range becomes the nearest there is: of 4 rows, -1 gives 0 and 9 gives 3. The
    // screen needs at least one row, as std::clamp must not get an upper bound below the lower
    // one.
    m_row = std::clamp(row, 0, screen.RowCount() - 1);
    // The row's composition ends through the input method where the field has the focus, as it
    // composes there; elsewhere the row puts in what it shows.
    m_screen->SetCompositionGate(
        m_row, [this](ScreenModel &model, int ending) { m_ender.End(model, ending, m_focused()); });
    m_rowChanged = connect(m_screen, &ScreenModel::RowChanged, this,
                           [this](int changed, const RowChange &change) {
                               // The signal carries the number of the row that changed; m_row is
                               // read when it arrives, and changes of other rows stop here.
                               if (changed == m_row)
                                   After(change);
                           });
}

void RowControl::After(const RowChange &change)
{
    // Listeners come first, so that a directly connected field has laid out the new text before
    // the input method is reset.
    emit Changed(change);
    // Where the row ended a composition itself, as a program's text does, the input method starts
    // afresh.
    if (change.composedBefore && !change.composesAfter && !change.fromInputMethod && m_focused())
        m_inputMethod.Reset();
}

void RowControl::Lay(const QFont &font, Qt::LayoutDirection keyboard, const QRect &contents)
{
    const RowModel &model = Model();
    m_layout.Update(
        {model.Text(), model.Now().cursor, model.Composing(), font, keyboard, contents});
}

QString RowControl::Text() const
{
    const QString &text = Model().Text();
    return text.isNull() ? QString(QLatin1String("")) : text;
}

QString RowControl::SelectedText() const
{
    const TextRange selection = Model().InsertionRange();
    // The range's end lies past its last character: 2 to 5 is mid(2, 3), the characters 2, 3 and
    // 4.
    return Text().mid(selection.start, selection.end - selection.start);
}

void RowControl::Copy()
{
    // Without a selection the clipboard keeps what it held.
    if (Model().Now().HasSelection())
        m_clipboard.SetText(SelectedText(), QClipboard::Clipboard);
}

void RowControl::CopyToSelection()
{
    if (Model().Now().HasSelection() && m_clipboard.HasSelection())
        m_clipboard.SetText(SelectedText(), QClipboard::Selection);
}

void RowControl::Cut()
{
    if (!Model().Now().HasSelection())
        return;
    // Copy reads the selection from the model, so it has to run before the deletion.
    Copy();
    DeleteSelection();
}

void RowControl::DeleteSelection()
{
    m_screen->Delete(m_row, Model().InsertionRange(), Run::None);
}

bool RowControl::Key(const QKeyEvent &key)
{
    const KeyCommand command = CommandOf(key, m_layout.Direction());
    if (command.kind == KeyCommand::Kind::None)
        return false; // Return, Escape and the keys of the window
    Run(command, key.text());
    // This follows every key the row takes, also one that only moves the cursor with Shift, so the
    // selection clipboard keeps up with the selection.
    CopyToSelection();
    return true;
}

void RowControl::Run(const KeyCommand &command, const QString &typed)
{
    using Kind = KeyCommand::Kind;
    switch (command.kind) {
    case Kind::Undo:
        return Undo();
    case Kind::Redo:
        return Redo();
    case Kind::Paste:
    case Kind::PasteSelection:
        return Paste(command.kind == Kind::Paste ? QClipboard::Clipboard : QClipboard::Selection);
    case Kind::Cut:
        return Cut();
    case Kind::Copy:
        return Copy();
    case Kind::SelectAll:
        return SelectAll();
    case Kind::Delete: {
        // What leaves the row to its end, or the whole row, goes to the clipboard, as in a line
        // edit: the row as the composition's end leaves it.
        m_screen->EndComposition(m_row);
        // The text is taken before the deletion, when it is still in the row: with the cursor at 3
        // in 12+34, a deletion to the end cuts 34. Other deletions leave the clipboard alone.
        const bool cuts = command.deletes == DeleteKey::ToEnd || command.deletes == DeleteKey::Row;
        const QString cut =
            command.deletes == DeleteKey::Row ? Text() : Text().mid(Model().Now().cursor);
        if (m_screen->Delete(m_row, command.deletes) && cuts)
            m_clipboard.SetText(cut, QClipboard::Clipboard);
        return;
    }
    case Kind::Move:
        return m_screen->MoveCursor(m_row, command.move, command.selects);
    case Kind::Type:
        // Nothing goes in of a key that types what a row cannot hold, such as a line separator,
        // though the composition ends as for any key; typing over a selection starts a run of its
        // own.
        if (!IsRowText(typed))
            return m_screen->EndComposition(m_row);
        m_screen->Replace(m_row, Model().InsertionRange(), typed, Run::Typing);
        return;
    case Kind::None:
        return;
    }
}

void RowControl::TakeInputMethodEvent(const QInputMethodEvent &event)
{
    // Of a commit that does not fit, nothing goes in.
    m_ender.Take(*m_screen, m_row, CompositionEnder::EditOf(event));
}

QVariant RowControl::InputMethodAnswer(Qt::InputMethodQuery query, const QVariant &argument,
                                       int cursorWidth) const
{
    return RowInputAnswer(query, argument, Text(), Model().Now(), m_layout, cursorWidth);
}

bool RowControl::ClickComposes(QMouseEvent &event)
{
    if (!Model().IsComposing())
        return false;
    // Only x counts, so a click above or below the composed text is still on it. A negative offset
    // means the click is beside it.
    if (m_layout.CompositionOffsetAt(event.position().x()) >= 0) {
        event.accept();
        return true;
    }
    m_screen->EndComposition(m_row); // the click lands where the row then has its text
    return false;
}

void RowControl::MousePress(QMouseEvent &event)
{
    // ClickComposes is asked first, so a right click beside the composition still ends it; beyond
    // that, a right press leaves the selection as it is for the context menu.
    if (ClickComposes(event) || event.button() == Qt::RightButton)
        return;
    const QPoint point = event.position().toPoint();
    if (event.button() == Qt::LeftButton && m_clicks.IsThirdClick(point))
        return SelectAll();
    // Shift extends with the left button only: with the anchor at 2, a Shift press at 7 selects 2
    // to 7, a plain or a middle press gives 7 to 7.
    const bool extends = event.button() == Qt::LeftButton && event.modifiers() & Qt::ShiftModifier;
    const RowClicks::Selection selection =
        m_clicks.Press(m_layout, point, extends, Model().Now().anchor);
    // Press notes its point for whichever button, but only a left drag measures from it, so for
    // other buttons it is dropped at once.
    if (event.button() != Qt::LeftButton)
        m_clicks.Released();
    Select(selection.anchor, selection.cursor);
}

void RowControl::MouseMove(const QMouseEvent &event, bool rightToLeft)
{
    if (!(event.buttons() & Qt::LeftButton) || Model().IsComposing())
        return;
    // The anchor is read back from the model and handed on unchanged, so the selection can shrink
    // and grow to the other side of it. After a double click it is the start of the word.
    const RowClicks::Selection selection =
        m_clicks.Drag(m_layout, event.position().toPoint(), Model().Now().anchor,
                      int(Text().size()), rightToLeft);
    Select(selection.anchor, selection.cursor);
}

void RowControl::MouseDoubleClick(QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton || ClickComposes(event))
        return;
    const TextRange word = Model().WordAt(m_layout.PositionAt(event.position().x()));
    Select(word.start, word.end);
    // Reached only for a double click off the composition, so one on composed text does not start
    // the time for a third click.
    m_clicks.DoubleClicked(event.position().toPoint());
    CopyToSelection();
}

void RowControl::MouseRelease(QMouseEvent &event)
{
    if (event.button() == Qt::LeftButton) {
        // This comes before the return below; otherwise the point would outlast its press.
        m_clicks.Released();
        if (const int inComposition = m_layout.CompositionOffsetAt(event.position().x());
            inComposition >= 0) {
            m_inputMethod.Click(inComposition);
            return;
        }
    }
    if (!m_clipboard.HasSelection())
        return;
    if (event.button() == Qt::LeftButton) {
        CopyToSelection();
    } else if (event.button() == Qt::MiddleButton) {
        // The press put the cursor where the button is.
        Deselect();
        Paste(QClipboard::Selection);
        event.accept();
    }
}

QList<RowMenuEntry> RowControl::Menu()
{
    const bool selected = Model().Now().HasSelection();
    const QString text = Text();
    // Offered while some of the row is unselected: true for 2 of 5 characters, false for 5 of 5
    // and for an empty row.
    const bool all = !text.isEmpty() && SelectedText().size() < text.size();
    const bool pastes = !m_clipboard.Text(QClipboard::Clipboard).isEmpty();
    // Whether an entry is enabled is settled now, but its function acts on the row as it is when
    // chosen. The functions hold this control, which has to outlive them.
    return {
        {"&Undo", "edit-undo", QKeySequence::Undo, Model().CanUndo(), [this] { Undo(); }},
        {"&Redo", "edit-redo", QKeySequence::Redo, Model().CanRedo(), [this] { Redo(); }},
        {},
        {"Cu&t", "edit-cut", QKeySequence::Cut, selected, [this] { Cut(); }},
        {"&Copy", "edit-copy", QKeySequence::Copy, selected, [this] { Copy(); }},
        {"&Paste", "edit-paste", QKeySequence::Paste, pastes, [this] { Paste(); }},
        {"Delete", "edit-delete", QKeySequence::UnknownKey, selected,
         [this] { DeleteSelection(); }},
        {},
        {"Select All", "select-all", QKeySequence::SelectAll, all, [this] { SelectAll(); }},
    };
}

int RowControl::DragEnter(QDragMoveEvent &event)
{
    m_drag.End(); // a new drag
    return DragMove(event);
}

int RowControl::DragMove(QDragMoveEvent &event)
{
    const int position = m_layout.PositionAt(event.position().x());
    const Qt::DropAction answer = m_drag.AnswerAt(event, *m_screen, m_row, position);
    // The answer may differ from what the source proposed, so it is set: a proposed move becomes a
    // copy where only part of the text fits and a copy is offered.
    if (answer != Qt::IgnoreAction)
        event.setDropAction(answer);
    event.setAccepted(answer != Qt::IgnoreAction);
    return answer == Qt::IgnoreAction ? -1 : position;
}

bool RowControl::Drop(QDropEvent &event)
{
    const int position = m_layout.PositionAt(event.position().x());
    const Qt::DropAction answer = m_drag.AnswerAt(event, *m_screen, m_row, position);
    // AnswerAt has just split this data, so the same lines come back from m_drag. They are null
    // for a drag without text, but the answer is then Qt::IgnoreAction and they are not read.
    const SplitText *text = m_drag.Lines(event.mimeData(), m_screen->RowCount());
    event.setAccepted(answer != Qt::IgnoreAction);
    if (event.isAccepted()) {
        event.setDropAction(answer);
        m_screen->Drop(m_row, *text, position);
    }
    // The lines belong to m_drag, so it ends only after the model has taken them.
    m_drag.End();
    return event.isAccepted();
}

void RowControl::FocusIn(Qt::FocusReason reason)
{
    // A selection the row already has is kept, and focus that comes by the mouse selects nothing.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !Model().Now().HasSelection())
        SelectAll();
}

void RowControl::FocusOut(Qt::FocusReason reason)
{
    // The cursor stays and the anchor joins it: a selection from 2 to 6 with its cursor at 6
    // leaves the cursor at 6.
    const int cursor = Model().Now().cursor;
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        Model().Now().HasSelection())
        Select(cursor, cursor);
}
