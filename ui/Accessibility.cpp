#include "Accessibility.h"

#include "ProUrl.h"
#include "RowEdit.h"

#include <QAccessibleWidget>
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
// in as the user's own input does, through TRowEdit::Insert: in one undo step, and never by
// setting the row's whole text, which would reset its undo history.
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

    // QAccessibleTextInterface, in UTF-16 offsets as Qt's own text interfaces count.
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
        if (selectionIndex == 0)
            row()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return row()->cursorPosition(); }
    void setCursorPosition(int position) override { row()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return startOffset > endOffset ? QString()
                                       : row()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(row()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect rect = row()->CharacterRect(offset);
        return rect.isNull() ? rect : rect.translated(row()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return row()->cursorPositionAt(row()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        row()->setCursorPosition(endIndex);
        row()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(offset == -2 ? cursorPosition() : offset,
                                                          boundaryType, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override
    {
        return QAccessibleTextInterface::textAfterOffset(offset == -2 ? cursorPosition() : offset,
                                                         boundaryType, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        return QAccessibleTextInterface::textAtOffset(offset == -2 ? cursorPosition() : offset,
                                                      boundaryType, startOffset, endOffset);
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        const int size = characterCount();
        const int start = std::clamp(startOffset, 0, size);
        const int end = std::clamp(endOffset, start, size);
        if (text.isEmpty()) {
            row()->Replace(start, end, text);
        } else {
            row()->setSelection(start, end - start);
            row()->Insert(text);
        }
    }

private:
    TRowEdit *row() const { return static_cast<TRowEdit *>(widget()); }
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
