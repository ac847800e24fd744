#include "RowAccessible.h"

#include "EditableTextAccessible.h"
#include "RowEdit.h"

namespace {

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

QAccessibleInterface *Factory(const QString &, QObject *object)
{
    if (auto *row = qobject_cast<TRowEdit *>(object))
        return new RowAccessible(row);
    return nullptr;
}

} // namespace

void InstallRowAccessibility()
{
    QAccessible::installFactory(Factory); // a factory installed before is not added again
}
