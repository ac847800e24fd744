#include "Accessibility.h"

#include "CodeMemo.h"
#include "ProUrl.h"
#include "RowEdit.h"

#include <QAccessibleWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBoundaryFinder>
#include <algorithm>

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

// Holds `offset` to `text`, in UTF-16 units, and takes it to the start of the character it
// falls in, or with `up` to its end.
int CharacterBoundary(const QString &text, int offset, bool up)
{
    offset = std::clamp(offset, 0, int(text.size()));
    if (offset == 0 || offset == text.size())
        return offset;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(offset);
    if (characters.isAtBoundary())
        return offset;
    return int(up ? characters.toNextBoundary() : characters.toPreviousBoundary());
}

// A row as an editable text, as Qt has a line edit, except that what assistive tools write goes
// in as the user's own input does, through TRowEdit: in one undo step, and never by setting the
// row's whole text. Offsets count UTF-16 units, as Qt's own text interfaces do; every offset a tool
// gives is held to the text, and one inside a character is taken to its start (or, ending a range,
// to its end), so no character is ever split.
class RowAccessible final : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface
{
public:
    explicit RowAccessible(TRowEdit *row) : QAccessibleWidget(row, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        // Qt's bridge answers a tool's call for the extents of a range by asking for each offset
        // in it, however far beyond the text: each such question is answered by one comparison.
        m_length = int(row->text().size());
        m_lengthWatch = QObject::connect(row, &QLineEdit::textChanged, row,
                                         [this](const QString &text) { m_length = int(text.size()); });
    }
    ~RowAccessible() override { QObject::disconnect(m_lengthWatch); }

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
        if (t == QAccessible::Value)
            return row()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.readOnly = row()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && row()->hasSelectedText()) {
            *startOffset = row()->selectionStart();
            *endOffset = row()->selectionEnd();
        }
    }
    int selectionCount() const override { return row()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            row()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const auto [start, end] = Range(startOffset, endOffset);
        row()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return row()->cursorPosition(); }
    void setCursorPosition(int position) override
    {
        row()->setCursorPosition(Snap(position, false));
    }
    QString text(int startOffset, int endOffset) const override
    {
        const auto [start, end] = Range(startOffset, endOffset);
        return row()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(row()->text().size()); }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= m_length)
            return {};
        const QRect rect = row()->CharacterRect(offset);
        return rect.isNull() ? rect : rect.translated(row()->mapToGlobal(QPoint(0, 0)));
    }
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
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = Snap(offset, false);
        return QString();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(At(offset), boundaryType, startOffset,
                                                          endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override
    {
        return QAccessibleTextInterface::textAfterOffset(At(offset), boundaryType, startOffset,
                                                         endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        return QAccessibleTextInterface::textAtOffset(At(offset), boundaryType, startOffset,
                                                      endOffset);
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        const auto [start, end] = Range(startOffset, endOffset);
        if (text.isEmpty())
            row()->Replace({start, end}, text);
        else
            row()->Insert(text, {start, end});
    }

private:
    TRowEdit *row() const { return static_cast<TRowEdit *>(widget()); }

    int m_length = 0;
    QMetaObject::Connection m_lengthWatch;

    int Snap(int offset, bool up) const { return CharacterBoundary(row()->text(), offset, up); }
    std::pair<int, int> Range(int startOffset, int endOffset) const
    {
        const int start = Snap(startOffset, false);
        return {start, std::max(start, Snap(endOffset, true))};
    }
    // An offset of the boundary functions: -2 is the cursor; others are held to the text.
    int At(int offset) const { return offset == -2 ? cursorPosition() : Snap(offset, false); }
};

// The code box as an editable text of several lines. Qt's own description of a text box takes
// every offset a tool gives as it is, warning once for each beyond the text, and a tool that asks
// for the extents of a long range is answered offset by offset; this one holds every offset to the
// text at once, so no call costs more for a larger offset, and takes an offset inside a character
// to the character's start (or, ending a range, to its end).
class CodeAccessible final : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface
{
public:
    explicit CodeAccessible(TCodeMemo *memo) : QAccessibleWidget(memo, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged()"));
        // As for a row: each question for an offset's extents is one comparison beyond the text.
        m_length = characterCount();
        m_lengthWatch = QObject::connect(memo, &QPlainTextEdit::textChanged, memo,
                                         [this] { m_length = characterCount(); });
    }
    ~CodeAccessible() override { QObject::disconnect(m_lengthWatch); }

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
        if (t == QAccessible::Value)
            return memo()->Text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(t, text);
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

    // QAccessibleTextInterface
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
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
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
    QString text(int startOffset, int endOffset) const override
    {
        const auto [start, end] = Range(startOffset, endOffset);
        return memo()->Text().mid(start, end - start);
    }
    int characterCount() const override { return memo()->document()->characterCount() - 1; }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= m_length)
            return {};
        QTextCursor cursor(memo()->document());
        cursor.setPosition(offset);
        const QRect left = memo()->cursorRect(cursor);
        cursor.movePosition(QTextCursor::NextCharacter);
        const QRect right = memo()->cursorRect(cursor);
        // The character's width where it ends on its own line; a caret's where the line wraps.
        const QRect rect = right.top() == left.top()
                               ? QRect(QPoint(std::min(left.left(), right.left()), left.top()),
                                       QPoint(std::max(left.left(), right.left()), left.bottom()))
                               : left;
        return rect.translated(memo()->viewport()->mapToGlobal(QPoint(0, 0)));
    }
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
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = CharacterBoundary(memo()->Text(), offset, false);
        return QString();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(At(offset), boundaryType, startOffset,
                                                          endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override
    {
        return QAccessibleTextInterface::textAfterOffset(At(offset), boundaryType, startOffset,
                                                         endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        return QAccessibleTextInterface::textAtOffset(At(offset), boundaryType, startOffset,
                                                      endOffset);
    }

    // QAccessibleEditableTextInterface: each call is one step of the box's undo history.
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (memo()->isReadOnly())
            return;
        QTextCursor cursor = Cursor(startOffset, endOffset);
        cursor.insertText(text);
    }

private:
    TCodeMemo *memo() const { return static_cast<TCodeMemo *>(widget()); }

    int m_length = 0;
    QMetaObject::Connection m_lengthWatch;

    std::pair<int, int> Range(int startOffset, int endOffset) const
    {
        const QString text = memo()->Text();
        const int start = CharacterBoundary(text, startOffset, false);
        return {start, std::max(start, CharacterBoundary(text, endOffset, true))};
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
    int At(int offset) const
    {
        return offset == -2 ? cursorPosition() : CharacterBoundary(memo()->Text(), offset, false);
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
