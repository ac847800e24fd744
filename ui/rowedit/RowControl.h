#pragma once

#include "CompositionEnder.h"
#include "RowClicks.h"
#include "RowClipboard.h"
#include "RowDrag.h"
#include "RowKeys.h"
#include "RowLayout.h"
#include "RowMenu.h"
#include "ScreenModel.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

class QDragMoveEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

// What happens in one row of a ScreenModel, as a line edit's control does it under its widget:
// it runs a key's command, what a click, a double or triple click, Shift, the middle and the
// right button and a click on a composition do, takes an input method's events and answers its
// queries, answers a drag and makes the drop, and keeps the row's text laid out. It is no widget:
// its field (TRowEdit) turns Qt's events into its calls, paints its layout and emits what the row
// tells (Changed). The input method, the clipboards and whether the field has the focus come
// from outside, so that a test plays them.
class RowControl final : public QObject
{
    Q_OBJECT

public:
    RowControl(CompositionEnder::InputMethod &inputMethod, RowClipboard &clipboard,
               std::function<bool()> focused);
    ~RowControl() override;

    // Works on row `row` of `screen` from now on.
    void Attach(ScreenModel &screen, int row);
    ScreenModel &Screen() const { return *m_screen; }
    int Row() const { return m_row; }
    const RowModel &Model() const { return m_screen->Row(m_row); }

    // Lays the row out again from what the model holds, in `font` and in `contents`, an empty row
    // reading as the keyboard types in `keyboard`.
    void Lay(const QFont &font, Qt::LayoutDirection keyboard, const QRect &contents);
    const RowLayout &Layout() const { return m_layout; }
    RowLayout &Layout() { return m_layout; }

    // The row's edits, as QLineEdit's of the same names do them.
    QString Text() const; // never a null string, as a line edit's
    QString SelectedText() const;
    void Select(int anchor, int cursor) { m_screen->Select(m_row, anchor, cursor); }
    void SelectAll() { m_screen->SelectAll(m_row); }
    void Deselect() { m_screen->Deselect(m_row); }
    void Copy();
    void Cut();
    // Puts what the clipboard of `mode` holds in place of the selection, or at the cursor.
    void Paste(QClipboard::Mode mode = QClipboard::Clipboard)
    {
        Insert(m_clipboard.Text(mode), Model().InsertionRange());
    }
    void DeleteSelection();
    Taken Insert(QStringView text, TextRange range) { return m_screen->Insert(m_row, text, range); }
    void Undo() { m_screen->Undo(m_row); }
    void Redo() { m_screen->Redo(m_row); }

    // Runs `key`, where it is the row's (RowKeys); false for the window's keys.
    bool Key(const QKeyEvent &key);
    // Runs `command`, of a key that types `typed`.
    void Run(const KeyCommand &command, const QString &typed);

    void TakeInputMethodEvent(const QInputMethodEvent &event);
    // What the row answers an input method's query (RowInputAnswer), its caret `cursorWidth`
    // wide; an invalid answer leaves it to the field.
    QVariant InputMethodAnswer(Qt::InputMethodQuery query, const QVariant &argument,
                               int cursorWidth) const;

    // The mouse's events, in the field's coordinates; a click on what the input method composes
    // is the input method's, and accepted. `rightToLeft`: whether the field is laid out right to
    // left, which a quick selection follows.
    void MousePress(QMouseEvent &event);
    void MouseMove(const QMouseEvent &event, bool rightToLeft);
    void MouseRelease(QMouseEvent &event);
    void MouseDoubleClick(QMouseEvent &event);

    // The context menu's entries, which run on the row.
    QList<RowMenuEntry> Menu();

    // A drag over the row: answers it, and returns where the drop would go, or -1 where it is
    // refused. A drop returns whether it went in.
    int DragEnter(QDragMoveEvent &event);
    int DragMove(QDragMoveEvent &event);
    void DragLeave() { m_drag.End(); }
    bool Drop(QDropEvent &event);

    // Tabbing into a row selects what it holds; the selection goes with the focus, unless the
    // window or a menu takes it for a while.
    void FocusIn(Qt::FocusReason reason);
    void FocusOut(Qt::FocusReason reason);

signals:
    // The row changed as `change` says.
    void Changed(const RowChange &change);

private:
    // Whether a click of `event` is the input method's, on what it composes; a click elsewhere
    // ends the composition first.
    bool ClickComposes(QMouseEvent &event);
    // Puts the selection on the selection clipboard, where there is one.
    void CopyToSelection();
    void After(const RowChange &change);

    CompositionEnder::InputMethod &m_inputMethod;
    RowClipboard &m_clipboard;
    std::function<bool()> m_focused;
    CompositionEnder m_ender{m_inputMethod};
    QPointer<ScreenModel> m_screen; // which may go before the control, as in a test
    int m_row = 0;
    QMetaObject::Connection m_rowChanged;
    RowLayout m_layout;
    RowClicks m_clicks;
    RowDrag m_drag;
};
