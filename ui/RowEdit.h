#pragma once

#include "ScreenModel.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <memory>
#include <optional>

class QMenu;
class QEventLoop;
class QMimeData;
class QTimer;

// An entry field for one row of the calculator screen: a view and controller over that row of a
// ScreenModel, which holds the text, the cursor, the selection and the undo history and keeps the
// rules. The field turns what reaches it (keys, input-method events, paste by shortcut, context
// menu or middle click, drops, screen readers and other assistive tools) into the model's
// operations, and shows the model's row by making each change of its text as the row tells it,
// so that screen readers hear of it where it happened. QLineEdit, which draws it, keeps a copy of
// the text, the cursor and the selection, and moves the cursor itself for the keys and the mouse:
// such a move, and any change made through QLineEdit's own functions, is taken into the model and
// held to its rules, and QLineEdit's own undo history is emptied whenever nothing is composed.
// What the input method composes is held here, beside the model.
//
// Until it is attached to a window's screen (Attach), a field edits a screen of one row of its own.
class TRowEdit final : public QLineEdit
{
    Q_OBJECT

public:
    explicit TRowEdit(QWidget *parent = nullptr);
    ~TRowEdit() override;

    // Shows and edits row `row` of `screen` from now on.
    void Attach(ScreenModel &screen, int row);
    const RowModel &Model() const { return m_screen->Row(m_row); }

    // Puts `text` in place of `range`, as a user's paste does; the lines after the first go to
    // the rows below. Returns how much went in.
    Taken Insert(QStringView text, TextRange range);
    Taken Insert(QStringView text) { return Insert(text, Model().InsertionRange()); }

    // Ends a composition in progress, so that the row holds what it showed: the input method is
    // asked to end it, and its commit is waited for until InputMethodRestTime after it takes the
    // composition away, InputMethodAnswerTime at the most; where it commits nothing, what was
    // shown goes in as its commit would have.
    void FinishComposition();
    static constexpr int InputMethodAnswerTime = 1000; // milliseconds
    static constexpr int InputMethodRestTime = 250;
    bool IsComposing() const { return !m_preedit.isEmpty(); }
    // Finishes a composition in progress, and returns `range` of the row as it was before, moved
    // with the text that the composition put in before it.
    TextRange FinishCompositionBefore(TextRange range);

    // Where the character at `position` is drawn, in the field's coordinates; empty outside the
    // text.
    QRect CharacterRect(int position) const;

    bool CanUndo() const { return Model().CanUndo(); }
    bool CanRedo() const { return Model().CanRedo(); }

public slots:
    void Undo();
    void Redo();
    // The row's undo and redo, under the names of QLineEdit's, which they hide: whoever asks a
    // row to undo by name gets the row's own history.
    void undo() { Undo(); }
    void redo() { Redo(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Shows the model's row: its text, then its cursor and selection.
    void Show();
    // Empties the history QLineEdit keeps of what it was told to change, so that the row's is the
    // only one. Unseen by listeners: for them, neither the text nor the cursor changes.
    void ForgetLineEditHistory();
    // Makes the row's changes not yet shown of the field's text, each as one change of it.
    void ShowEdits();
    // The row's changes not yet shown, or where the field's text was changed from outside the
    // row, one change of all of it.
    QList<TextEdit> TakeUnshown();
    void ShowSelection(int anchor, int cursor);
    // Puts `shown` in as the input method's commit of a composition, where it commits nothing.
    void CommitShown(const QString &shown);
    // Shows the model's row after an input-method event, through QLineEdit's own handling of
    // one, which keeps the composition going: `event`'s preedit, at the model's cursor.
    void ShowComposition(const QInputMethodEvent &event);
    // Takes a move of the cursor or the selection, made by QLineEdit, into the model; and a change
    // of the text that did not come from the model, such as a program's setText, as a step.
    void TakeMove();
    void TakeChange();

    void Cut();
    void DeleteSelection();
    QMenu *CreateContextMenu();

    // The text of a drag over the field, split once for the whole drag.
    const SplitText *DragText(const QDropEvent &event);
    int DropPosition(const QPointF &point); // cursorPositionAt is not const in Qt 6.4
    // The action to answer a drag or drop at `position` with, or Qt::IgnoreAction.
    Qt::DropAction DropAnswer(const QDropEvent &event, int position);
    void ShowDropAt(int position); // -1: nowhere
    struct Layout;
    bool LayOut(Layout &layout) const;
    // Where the cursor at `position` is drawn, in the field's coordinates.
    int CursorX(int position) const;

    std::unique_ptr<ScreenModel> m_ownScreen;
    ScreenModel *m_screen = nullptr;
    int m_row = 0;
    QMetaObject::Connection m_rowChanged;
    QList<TextEdit> m_unshown; // changes of the row not yet made of the field's text

    QString m_preedit; // what the input method composes, shown at the cursor
    QList<QInputMethodEvent::Attribute> m_preeditAttributes; // how it shows it
    bool m_showing = false;         // the field is being brought to the model's row
    bool m_fromInputMethod = false; // the change comes from an input-method event, shown with it
    bool m_undoing = false;         // the change is an undo or redo step
    // The wait of FinishComposition for the input method's answer, if one is going on.
    struct Waiting
    {
        QEventLoop *answered = nullptr;
        QTimer *rest = nullptr;
        QString shown;     // what the composition showed
        quint64 ended = 0; // m_compositionsEnded when it began
    } m_waitingForInputMethod;
    quint64 m_compositionsEnded = 0; // by a commit, the input method's or FinishComposition's

    struct Drag
    {
        const QMimeData *data = nullptr; // which drag it is; never read through
        std::optional<SplitText> text;
    };
    std::optional<Drag> m_drag;
    int m_dropAt = -1;
};
