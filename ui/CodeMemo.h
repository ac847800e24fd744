#pragma once

#include <QPlainTextEdit>

// The code window's text box. It shows the code as it is and lets the user touch it up; a new
// code replaces the text as one step that Ctrl+Z takes back. Whatever way the text leaves it (a
// copy, a cut, the selection clipboard, a drag), it leaves as plain text with the characters the
// box shows: a plain text edit's own copy turns no-break spaces into spaces. Ctrl+Y redoes, as in
// the rows.
class TCodeMemo final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TCodeMemo(QWidget *parent = nullptr);

    // Replaces the whole text with `code`, as one undo step; the view goes back to the start.
    void SetCode(const QString &code);

    // The text as the user sees it: the code, and any edits, with the user's own characters.
    QString Text() const;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
};
