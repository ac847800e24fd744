#include "CodeMemo.h"

#include "EditKeys.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A text of the document as it reads in a plain text: its separators of paragraphs and lines as
// line breaks, every other character as it is.
QString AsPlainText(QString text)
{
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

} // namespace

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
    return AsPlainText(document()->toRawText());
}

QMimeData *TCodeMemo::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(AsPlainText(textCursor().selectedText()));
    return data;
}

bool TCodeMemo::event(QEvent *event)
{
    // The box takes its redo keys, Ctrl+Y among them, before any shortcut of the window, as it
    // takes its other edit keys.
    if (event->type() == QEvent::ShortcutOverride && Redoes(*static_cast<QKeyEvent *>(event)) &&
        !isReadOnly()) {
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void TCodeMemo::keyPressEvent(QKeyEvent *event)
{
    if (Redoes(*event) && !isReadOnly()) {
        redo();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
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
