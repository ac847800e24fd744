#pragma once

#include "CompositionEnder.h"
#include "RowControl.h"
#include "RowStyle.h"
#include "ScreenModel.h"

#include <QBasicTimer>
#include <QWidget>
#include <memory>

// An entry field for one row of the calculator screen: a view of that row of a ScreenModel, which
// holds the text, the cursor, the selection, what an input method composes and the undo history,
// and keeps the rules. The field turns Qt's events (keys, the mouse, input-method events and
// queries, the context menu, drags and drops, the focus) into the calls of its RowControl, which
// runs them on the model; it draws what the model holds through the control's RowLayout as a line
// edit draws it, through the style, blinks the caret, and tells assistive tools, the input method
// and its listeners each change as the model made it.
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
    const RowModel &Model() const { return m_control.Model(); }

    QString text() const { return m_control.Text(); }
    // Makes `text`, as far as a row may hold it, the row's text: a step of its own.
    void setText(const QString &text) { m_control.Screen().SetText(m_control.Row(), text); }
    int cursorPosition() const { return Model().Now().cursor; }
    void setCursorPosition(int position) { m_control.Select(position, position); }
    bool hasSelectedText() const { return Model().Now().HasSelection(); }
    QString selectedText() const { return m_control.SelectedText(); }
    int selectionStart() const; // -1 without a selection
    int selectionEnd() const;
    // Selects `length` characters from `start`, or with a negative `length` back from it, the
    // cursor at the other end; a `start` outside the text changes nothing.
    void setSelection(int start, int length);
    // The position in the text nearest to `point`, in the field's coordinates.
    int cursorPositionAt(const QPoint &point) const { return Layout().PositionAt(point.x()); }
    // Where the cursor is drawn, in the field's coordinates.
    QRect cursorRect() const { return Layout().CursorRect(TextCursorWidth(*this)); }
    // Where the character at `position` is drawn, in the field's coordinates; empty outside the
    // text.
    QRect CharacterRect(int position) const { return Layout().CharacterRect(position); }

    // Puts `text` in place of `range`, as a user's paste does; the lines after the first go to
    // the rows below. Returns how much went in.
    Taken Insert(QStringView text, TextRange range) { return m_control.Insert(text, range); }
    Taken Insert(QStringView text) { return Insert(text, Model().InsertionRange()); }

    bool IsComposing() const { return Model().IsComposing(); }

    bool CanUndo() const { return Model().CanUndo(); }
    bool CanRedo() const { return Model().CanRedo(); }

    QSize sizeHint() const override { return LineEditSizeHint(*this); }
    QSize minimumSizeHint() const override { return LineEditMinimumSizeHint(*this); }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // As QLineEdit answers with an argument: a point's x asks for the position there.
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

public slots:
    void Undo() { m_control.Undo(); }
    void Redo() { m_control.Redo(); }
    void undo() { Undo(); }
    void redo() { Redo(); }
    void clear() { setText(QString()); }
    void copy() { m_control.Copy(); }
    void cut() { m_control.Cut(); }
    void paste() { m_control.Paste(); }
    void selectAll() { m_control.SelectAll(); }
    void deselect() { m_control.Deselect(); }

signals:
    void textChanged(const QString &text);
    void cursorPositionChanged(int oldPosition, int newPosition);
    void selectionChanged();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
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
    const RowLayout &Layout() const { return m_control.Layout(); }
    // Shows the model's row after `change`, and tells assistive tools, the input method and
    // listeners of it.
    void Show(const RowChange &change);
    void Tell(const RowChange &change);
    // Lays the row out again from what the model holds and the field's font and size.
    void Lay();
    // Shows the cursor, and blinks it from now on while the field has the focus.
    void StartBlinking();
    void ShowDropAt(int position); // -1: nowhere

    EventLoopInputMethod m_inputMethod;
    RowControl m_control;
    std::unique_ptr<ScreenModel> m_ownScreen;

    bool m_cursorShown = false;
    QBasicTimer m_blink;
    int m_dropAt = -1;
};
