#pragma once

#include "ScreenModel.h"

#include <QBasicTimer>
#include <QWidget>
#include <memory>
#include <optional>

class QEventLoop;
class QMenu;
class QMimeData;
class QStyleOptionFrame;
class QTimer;

// An entry field for one row of the calculator screen: a view and controller over that row of a
// ScreenModel, which holds the text, the cursor, the selection, what an input method composes and
// the undo history, and keeps the rules. The field turns what reaches it (keys, the mouse,
// input-method events, paste by shortcut, context menu or middle click, drops, screen readers and
// other assistive tools) into the model's operations, and draws what the model holds as a line
// edit draws it, through the style. It tells assistive tools each change as the model made it.
// Its functions named as QLineEdit's do what QLineEdit's do, on the model.
//
// Until it is attached to a window's screen (Attach), a field edits a screen of one row of its own.
class TRowEdit final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)

public:
    explicit TRowEdit(QWidget *parent = nullptr);
    ~TRowEdit() override;

    // Shows and edits row `row` of `screen` from now on.
    void Attach(ScreenModel &screen, int row);
    const RowModel &Model() const { return m_screen->Row(m_row); }

    QString text() const { return Model().Text(); }
    // Makes `text`, as far as a row may hold it, the row's text: a step of its own.
    void setText(const QString &text);
    int cursorPosition() const { return Model().Now().cursor; }
    void setCursorPosition(int position);
    bool hasSelectedText() const { return !Model().InsertionRange().IsEmpty(); }
    QString selectedText() const;
    int selectionStart() const; // -1 without a selection
    int selectionEnd() const;
    void setSelection(int start, int length);
    void home(bool mark);
    void end(bool mark);
    // The position in the text nearest to `point`, in the field's coordinates.
    int cursorPositionAt(const QPoint &point) const;
    // Where the cursor is drawn, in the field's coordinates.
    QRect cursorRect() const;
    // Where the character at `position` is drawn, in the field's coordinates; empty outside the
    // text.
    QRect CharacterRect(int position) const;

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
    bool IsComposing() const { return Model().IsComposing(); }

    bool CanUndo() const { return Model().CanUndo(); }
    bool CanRedo() const { return Model().CanRedo(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

public slots:
    void Undo();
    void Redo();
    void undo() { Undo(); }
    void redo() { Redo(); }
    void clear() { setText(QString()); }
    void copy() const;
    void cut();
    void paste();
    void selectAll();
    void deselect();

signals:
    void textChanged(const QString &text);
    void cursorPositionChanged(int oldPosition, int newPosition);
    void selectionChanged();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Shows the model's row after it changed with `edits`, and tells assistive tools and
    // listeners what changed.
    void Show(const QList<TextEdit> &edits);
    // Puts `shown` in as the input method's commit of a composition, where it commits nothing.
    void CommitShown(const QString &shown);
    // Finishes a composition in progress, and returns `range` of the row as it was before, moved
    // with the text that the composition put in before it.
    TextRange FinishCompositionBefore(TextRange range);
    // Moves the cursor as `move` does, after ending a composition.
    void Move(RowModel::Move move, bool selects);
    void DeleteSelection();
    // Puts the selection on the system's selection clipboard, where it has one.
    void CopyToSelection() const;
    QMenu *CreateContextMenu();
    // Shows the cursor, and blinks it from now on while the field has the focus.
    void StartBlinking();

    // The text with the composition, laid out as the field draws it, and where: the line's origin
    // in the field's coordinates, scrolled so that the cursor shows.
    struct Placement;
    void Place(Placement &placement) const;
    void InitStyleOption(QStyleOptionFrame &option) const;
    // Positions of the text and of its layout, which holds the composition at the cursor.
    int ToLayout(int position) const;
    int FromLayout(int position) const;
    // The position in the layout nearest to `x`.
    int LayoutPositionAt(qreal x) const;
    // Where in what the input method composes `point` falls, from its start to its end; -1
    // elsewhere, and where nothing is composed.
    int CompositionOffsetAt(const QPointF &point) const;
    // Where the cursor at `position` is drawn, in the field's coordinates.
    int CursorX(int position) const;

    // The text of a drag over the field, split once for the whole drag.
    const SplitText *DragText(const QDropEvent &event);
    // The action to answer a drag or drop at `position` with, or Qt::IgnoreAction.
    Qt::DropAction DropAnswer(const QDropEvent &event, int position);
    void ShowDropAt(int position); // -1: nowhere

    std::unique_ptr<ScreenModel> m_ownScreen;
    ScreenModel *m_screen = nullptr;
    int m_row = 0;
    QMetaObject::Connection m_rowChanged;

    // What listeners were last told of, to tell them what moved.
    struct Told
    {
        int cursor = 0;
        TextRange selection;
        bool composing = false;
    } m_told;
    bool m_fromInputMethod = false; // the change comes from an input-method event
    // The wait of FinishComposition for the input method's answer, if one is going on.
    struct Waiting
    {
        QEventLoop *answered = nullptr;
        QTimer *rest = nullptr;
        QString shown;     // what the composition showed
        quint64 ended = 0; // m_compositionsEnded when it began
    } m_waitingForInputMethod;
    quint64 m_compositionsEnded = 0; // by a commit, the input method's or FinishComposition's

    mutable int m_scroll = 0; // how far the text is scrolled to the left, in pixels
    bool m_cursorShown = false;
    QBasicTimer m_blink;
    QBasicTimer m_tripleClick; // a press before it ends selects all
    QPoint m_tripleClickAt;

    struct Drag
    {
        const QMimeData *data = nullptr; // which drag it is; never read through
        std::optional<SplitText> text;
    };
    std::optional<Drag> m_drag;
    int m_dropAt = -1;
};
