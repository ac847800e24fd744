#pragma once

#include "RowText.h"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <utility>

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
