#include "CodeMemo.h"

#include <QDrag>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>

TCodeMemo::TCodeMemo(QWidget *parent) : QPlainTextEdit(parent) {}

void TCodeMemo::SetCode(const QString &code)
{
    if (Text() == code)
        return;
    // One step of its own: an edit block, which QTextDocument would still join to typing that
    // follows the inserted text, so the block ends with a change that typing cannot join (a
    // property of the paragraph set and taken away again).
    QTextCursor all(document());
    all.beginEditBlock();
    all.select(QTextCursor::Document);
    all.insertText(code);
    QTextBlockFormat format = all.blockFormat();
    format.setProperty(QTextFormat::UserProperty, 1);
    all.setBlockFormat(format);
    format.clearProperty(QTextFormat::UserProperty);
    all.setBlockFormat(format);
    all.endEditBlock();
    moveCursor(QTextCursor::Start);
}

QString TCodeMemo::Text() const
{
    // Unlike toPlainText(), this keeps non-breaking spaces, which are the user's own characters.
    QString text = document()->toRawText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

void TCodeMemo::mouseMoveEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseMoveEvent(event);
    // A move with the left button held can start dragging the selection. The drag runs until the
    // button is released and keeps that release for itself, so the box never learns that the
    // press has ended. When the move that started the drag was outside the box, QPlainTextEdit
    // has meanwhile started scrolling towards the pointer, and its timer goes on sending moves
    // "with the left button held", each of which starts a new drag that holds the pointer with no
    // button down. Giving the box the release it missed ends both. The drag that ran is still
    // there, deleted only once the event loop runs again.
    if (!(event->buttons() & Qt::LeftButton) ||
        !viewport()->findChild<QDrag *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    const QTextCursor kept = textCursor(); // the release would move it to the pointer
    QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->scenePosition(),
                        event->globalPosition(), Qt::LeftButton, Qt::NoButton, event->modifiers());
    QPlainTextEdit::mouseReleaseEvent(&release);
    setTextCursor(kept);
}
