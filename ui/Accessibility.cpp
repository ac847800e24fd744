#include "Accessibility.h"

#include "CodeMemo.h"
#include "ProUrl.h"
#include "RowEdit.h"
#include "RowText.h"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {

class LinkAccessible final : public QAccessibleWidget
{
public:
    explicit LinkAccessible(TProUrlLabel *link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && link()->accessibleName().isEmpty())
            return link()->text();
        if (t == QAccessible::Value)
            return link()->url().toString();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        s.traversed = link()->visited();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            link()->Open();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction())
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    TProUrlLabel *link() const { return static_cast<TProUrlLabel *>(widget()); }
};

// An editable text as assistive tools see it, with what the rows and the code box share. Offsets
// count UTF-16 units, as Qt's own text interfaces do, and are read as Qt's line edit reads them.
// Every offset of a change or a selection is held to the text, and one inside a character (between
// the halves of a surrogate pair, or between a letter and its accent) is taken to the character's
// start, or, ending a range, to its end, so no character is ever split; an empty range, where an
// insertion goes, stays empty, before that character. Qt's bridge answers a
// tool's call for the extents of a range by asking for each offset in it, however far beyond the
// text: each such question is answered by one comparison.
class EditableTextAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface
{
public:
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? Content() : QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(t, text);
    }

    // QAccessibleTextInterface
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    // Reads return exactly the range asked for, as Qt's own line edit does.
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return QString();
        return Content().mid(startOffset, qsizetype(endOffset) - startOffset);
    }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= m_length)
            return {};
        const QRect rect = CharacterRect(offset);
        return rect.isNull() ? rect : rect.translated(TextWidget()->mapToGlobal(QPoint(0, 0)));
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = Boundary(offset, false);
        return QString();
    }
    // Read back as the Qt that runs reads it for its own line edit: its walk back always returns.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(At(offset), boundaryType, startOffset,
                                                          endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override
    {
        if (!FindsItems(boundaryType))
            return QAccessibleTextInterface::textAfterOffset(At(offset), boundaryType, startOffset,
                                                             endOffset);
        const QString content = Content();
        const int size = int(content.size());
        offset = offset == -1 ? size : At(offset);
        *startOffset = *endOffset = -1;
        if (offset < 0 || offset >= size)
            return QString();
        QTextBoundaryFinder finder(FinderType(boundaryType), content);
        const int start = ItemEdgeAfter(finder, offset);
        if (start >= size)
            return QString();
        *startOffset = start;
        *endOffset = ItemEdgeAfter(finder, start);
        return content.mid(*startOffset, *endOffset - *startOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        if (!FindsItems(boundaryType))
            return QAccessibleTextInterface::textAtOffset(At(offset), boundaryType, startOffset,
                                                          endOffset);
        const QString content = Content();
        const int size = int(content.size());
        offset = offset == -1 ? size : At(offset);
        *startOffset = *endOffset = -1;
        if (content.isEmpty() || offset < 0 || offset > size)
            return QString();
        // At the very end of the text, the word or sentence is the one the text ends with.
        offset = std::min(offset, size - 1);
        QTextBoundaryFinder finder(FinderType(boundaryType), content);
        *startOffset = ItemEdgeBefore(finder, offset);
        *endOffset = ItemEdgeAfter(finder, *startOffset);
        return content.mid(*startOffset, *endOffset - *startOffset);
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override
    {
        const auto [start, end] = Range(startOffset, endOffset);
        const QString content = Content();
        const QString asked = text(startOffset, endOffset);
        const QString removed = content.mid(start, end - start);
        replaceText(startOffset, endOffset, QString());
        if (asked != removed && Content().size() < content.size())
            KeepCutWhole(asked, removed);
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }

protected:
    explicit EditableTextAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::EditableText)
    {}
    ~EditableTextAccessible() override { QObject::disconnect(m_lengthWatch); }

    // The text, as its widget holds it.
    virtual QString Content() const = 0;
    // Where the character at `offset`, within the text, is drawn in TextWidget's coordinates.
    virtual QRect CharacterRect(int offset) const = 0;
    // The widget the text is drawn in.
    virtual QWidget *TextWidget() const { return widget(); }

    // Keeps the text's length for characterRect from `textChanged`, a signal of the text's widget.
    template <typename Widget, typename Signal> void WatchLength(Widget *widget, Signal textChanged)
    {
        m_length = int(Content().size());
        m_lengthWatch = QObject::connect(widget, textChanged, widget,
                                         [this] { m_length = int(Content().size()); });
    }

    // `offset` held to the text and taken to the start of its character, or with `up` to its end.
    int Boundary(int offset, bool up) const
    {
        return int(CharacterBoundary(Content(), offset, up));
    }
    // A range held to whole characters; an empty one, such as where an insertion goes, stays
    // empty, before the character it falls in.
    std::pair<int, int> Range(int startOffset, int endOffset) const
    {
        const int start = Boundary(startOffset, false);
        if (startOffset == endOffset)
            return {start, start};
        return {start, std::max(start, Boundary(endOffset, true))};
    }
    // An offset of the boundary functions, in Qt's convention: -2 is the cursor, -1 the end of
    // the text; the others are read as they are.
    int At(int offset) const { return offset == -2 ? cursorPosition() : offset; }

    // Words and sentences at and after an offset are found here, by walking the offsets of the
    // text one by one, as Qt's own reads find them: an item starts or ends where the boundary
    // finder says one does. Qt 6.4's own walk forward never returns from the start or the end of
    // a text that begins or ends outside a word (" abc", "(x)"), and a screen reader that asks
    // there would freeze the program.
    static bool FindsItems(QAccessible::TextBoundaryType type)
    {
        return type == QAccessible::WordBoundary || type == QAccessible::SentenceBoundary;
    }
    static QTextBoundaryFinder::BoundaryType FinderType(QAccessible::TextBoundaryType type)
    {
        return type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                 : QTextBoundaryFinder::Sentence;
    }
    static bool IsItemEdge(QTextBoundaryFinder &finder, int position)
    {
        finder.setPosition(position);
        return finder.boundaryReasons() &
               (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
    }
    // The last edge of an item at or before `position`, or the start of the text.
    static int ItemEdgeBefore(QTextBoundaryFinder &finder, int position)
    {
        while (position > 0 && !IsItemEdge(finder, position))
            --position;
        return std::max(position, 0);
    }
    // The first edge of an item after `position`, or the end of the text.
    static int ItemEdgeAfter(QTextBoundaryFinder &finder, int position)
    {
        const int size = int(finder.string().size());
        do
            ++position;
        while (position < size && !IsItemEdge(finder, position));
        return std::min(position, size);
    }

private:
    // A tool's cut reads the range as asked, deletes it and puts what it read on the clipboard,
    // all in the one call of Qt's bridge; where the range split a character, the deletion took
    // the whole character. What the clipboard is given in that same call is then what left the
    // text, not the half the tool read.
    static void KeepCutWhole(const QString &asked, const QString &removed)
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        auto watch = std::make_shared<QMetaObject::Connection>();
        *watch = QObject::connect(clipboard, &QClipboard::dataChanged, clipboard,
                                  [clipboard, asked, removed, watch] {
                                      QObject::disconnect(*watch);
                                      if (clipboard->text() == asked)
                                          clipboard->setText(removed);
                                  });
        QTimer::singleShot(0, clipboard, [watch] { QObject::disconnect(*watch); });
    }

    int m_length = 0;
    QMetaObject::Connection m_lengthWatch;
};

// A row, as Qt describes a line edit, except that what assistive tools write goes in as the user's
// own input does, through TRowEdit: in one undo step, and never by setting the row's whole text.
class RowAccessible final : public EditableTextAccessible
{
public:
    explicit RowAccessible(TRowEdit *row) : EditableTextAccessible(row)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        WatchLength(row, &TRowEdit::textChanged);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.selectableText = true;
        return s;
    }

    // As a line edit answers: the first selection is -1 to -1 where nothing is selected.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0) {
            *startOffset = row()->selectionStart();
            *endOffset = row()->selectionEnd();
        }
    }
    int selectionCount() const override { return row()->hasSelectedText() ? 1 : 0; }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            row()->deselect();
    }
    // A selection given end first selects the same, the cursor at its start, as in a line edit.
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const auto [start, end] =
            Range(std::min(startOffset, endOffset), std::max(startOffset, endOffset));
        if (endOffset < startOffset)
            row()->setSelection(end, start - end);
        else
            row()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return row()->cursorPosition(); }
    void setCursorPosition(int position) override
    {
        row()->setCursorPosition(Boundary(position, false));
    }
    int characterCount() const override { return int(row()->text().size()); }
    int offsetAtPoint(const QPoint &point) const override
    {
        return row()->cursorPositionAt(row()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        const auto [start, end] = Range(startIndex, endIndex);
        row()->setCursorPosition(end);
        row()->setCursorPosition(start);
    }

    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        const auto [start, end] = Range(startOffset, endOffset);
        row()->Insert(text, {start, end});
    }

private:
    TRowEdit *row() const { return static_cast<TRowEdit *>(widget()); }
    QString Content() const override { return row()->text(); }
    QRect CharacterRect(int offset) const override { return row()->CharacterRect(offset); }
};

// The code box, as a text of several lines that tools can edit, each call a step of the box's
// undo history. Qt's own description of a text box takes every offset a tool gives as it is,
// warning once for each beyond the text.
class CodeAccessible final : public EditableTextAccessible
{
public:
    explicit CodeAccessible(TCodeMemo *memo) : EditableTextAccessible(memo)
    {
        addControllingSignal(QStringLiteral("textChanged()"));
        WatchLength(memo, &QPlainTextEdit::textChanged);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !memo()->isReadOnly();
        s.readOnly = memo()->isReadOnly();
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = memo()->textCursor();
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return memo()->textCursor().hasSelection() ? 1 : 0; }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = memo()->textCursor();
        cursor.clearSelection();
        memo()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            memo()->setTextCursor(Cursor(startOffset, endOffset));
    }
    int cursorPosition() const override { return memo()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        memo()->setTextCursor(Cursor(position, position));
    }
    int characterCount() const override { return memo()->document()->characterCount() - 1; }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint inside = memo()->viewport()->mapFromGlobal(point);
        if (!memo()->viewport()->rect().contains(inside))
            return -1;
        return memo()->cursorForPosition(inside).position();
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        const QTextCursor kept = memo()->textCursor();
        const auto [start, end] = Range(startIndex, endIndex);
        memo()->setTextCursor(Cursor(end, end));
        memo()->ensureCursorVisible();
        memo()->setTextCursor(Cursor(start, start));
        memo()->ensureCursorVisible();
        memo()->setTextCursor(kept);
    }

    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (!memo()->isReadOnly())
            Cursor(startOffset, endOffset).insertText(text);
    }

private:
    TCodeMemo *memo() const { return static_cast<TCodeMemo *>(widget()); }
    QString Content() const override { return memo()->Text(); }
    QWidget *TextWidget() const override { return memo()->viewport(); }
    QRect CharacterRect(int offset) const override
    {
        QTextCursor cursor(memo()->document());
        cursor.setPosition(offset);
        const QRect left = memo()->cursorRect(cursor);
        cursor.movePosition(QTextCursor::NextCharacter);
        const QRect right = memo()->cursorRect(cursor);
        // The character's width where it ends on its own line; a caret's where the line wraps.
        if (right.top() != left.top())
            return left;
        return QRect(QPoint(std::min(left.left(), right.left()), left.top()),
                     QPoint(std::max(left.left(), right.left()), left.bottom()));
    }
    // A cursor over the range, held to the text, its position at the range's end.
    QTextCursor Cursor(int startOffset, int endOffset) const
    {
        const auto [start, end] = Range(startOffset, endOffset);
        QTextCursor cursor(memo()->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        return cursor;
    }
};

QAccessibleInterface *Factory(const QString &, QObject *object)
{
    if (auto *link = qobject_cast<TProUrlLabel *>(object))
        return new LinkAccessible(link);
    if (auto *row = qobject_cast<TRowEdit *>(object))
        return new RowAccessible(row);
    if (auto *memo = qobject_cast<TCodeMemo *>(object))
        return new CodeAccessible(memo);
    // A plain QWidget window would be a "client" area; the program's windows are windows. Menus,
    // tool tips and dialogs are other kinds of window, which Qt describes itself.
    if (auto *widget = qobject_cast<QWidget *>(object);
        widget && widget->windowType() == Qt::Window)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    QAccessible::installFactory(Factory); // a factory installed before is not added again
}
