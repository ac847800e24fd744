#include "Accessibility.h"

#include "ProUrl.h"
#include "RowEdit.h"

#include <QAccessibleWidget>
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
    }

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
        const QRect rect = row()->CharacterRect(offset); // empty outside the text, at once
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

    // `offset` held to the text and taken to the start of its character, or with `up` to its end.
    int Snap(int offset, bool up) const
    {
        const QString text = row()->text();
        offset = std::clamp(offset, 0, int(text.size()));
        if (offset == 0 || offset == text.size())
            return offset;
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        characters.setPosition(offset);
        if (characters.isAtBoundary())
            return offset;
        return int(up ? characters.toNextBoundary() : characters.toPreviousBoundary());
    }
    std::pair<int, int> Range(int startOffset, int endOffset) const
    {
        const int start = Snap(startOffset, false);
        return {start, std::max(start, Snap(endOffset, true))};
    }
    // An offset of the boundary functions: -2 is the cursor; others are held to the text.
    int At(int offset) const { return offset == -2 ? cursorPosition() : Snap(offset, false); }
};

QAccessibleInterface *Factory(const QString &, QObject *object)
{
    if (auto *link = qobject_cast<TProUrlLabel *>(object))
        return new LinkAccessible(link);
    if (auto *row = qobject_cast<TRowEdit *>(object))
        return new RowAccessible(row);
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
