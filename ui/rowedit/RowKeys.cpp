/*
 * Turns a key press into the command a row should carry out, without carrying it out. CommandOf
 * asks in a fixed order (undo and redo, the clipboard, select all, deletes, moves, then typing)
 * and the first match wins. Deletes and Moves look the key up among the platform's standard keys,
 * while TypesText judges the text the key brings. TakesBeforeShortcuts goes by the same decision
 * and narrows it only for typing.
 */
#include "RowKeys.h"

#include "EditKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <optional>
#include <tuple>
#include <utility>

namespace {

using Kind = KeyCommand::Kind;

// Whether the key types text, as QLineEdit decides it: format characters such as the zero-width
// joiner always; otherwise printable and private-use characters, unless Control is held (AltGr,
// which is Control and Alt on Windows, types).
bool TypesText(const QKeyEvent &key)
{
    const QString text = key.text();
    // Keys such as Shift alone carry no text, and front() below needs a character.
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    // The modifiers are compared whole: Control with Alt equals neither value and goes on to type,
    // while Ctrl+Shift+K stops here.
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    // A character beyond U+FFFF comes as two UTF-16 units, neither printable by itself: U+1F600
    // arrives as D83D DE00 and passes as a pair.
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

std::optional<DeleteKey> Deletes(const QKeyEvent &key)
{
    const std::pair<QKeySequence::StandardKey, DeleteKey> keys[] = {
        {QKeySequence::Delete, DeleteKey::Delete},
        {QKeySequence::DeleteStartOfWord, DeleteKey::WordBefore},
        {QKeySequence::DeleteEndOfWord, DeleteKey::WordAfter},
        {QKeySequence::DeleteEndOfLine, DeleteKey::ToEnd},
        {QKeySequence::DeleteCompleteLine, DeleteKey::Row},
    };
    for (const auto &[sequence, deletes] : keys) {
        if (key.matches(sequence))
            return deletes;
    }
    // Backspace deletes whatever else is held, as in a line edit: with Control, a word.
    if (key.key() == Qt::Key_Backspace)
        return key.modifiers() & Qt::ControlModifier ? DeleteKey::WordBefore : DeleteKey::Backspace;
    return std::nullopt;
}

std::optional<std::pair<RowModel::Move, bool>> Moves(const QKeyEvent &key,
                                                     Qt::LayoutDirection direction)
{
    using Move = RowModel::Move;
    // The standard keys called next and previous are the Right and Left arrows whichever way the
    // text reads. In right-to-left text Right therefore becomes CharacterBack and Left
    // CharacterOn.
    const bool rightToLeft = direction == Qt::RightToLeft;
    const Move right = rightToLeft ? Move::CharacterBack : Move::CharacterOn;
    const Move left = rightToLeft ? Move::CharacterOn : Move::CharacterBack;
    const Move wordRight = rightToLeft ? Move::WordBack : Move::WordOn;
    const Move wordLeft = rightToLeft ? Move::WordOn : Move::WordBack;
    const std::tuple<QKeySequence::StandardKey, Move, bool> keys[] = {
        {QKeySequence::MoveToNextChar, right, false},
        {QKeySequence::MoveToPreviousChar, left, false},
        {QKeySequence::SelectNextChar, right, true},
        {QKeySequence::SelectPreviousChar, left, true},
        {QKeySequence::MoveToNextWord, wordRight, false},
        {QKeySequence::MoveToPreviousWord, wordLeft, false},
        {QKeySequence::SelectNextWord, wordRight, true},
        {QKeySequence::SelectPreviousWord, wordLeft, true},
        {QKeySequence::MoveToStartOfLine, Move::Start, false},
        {QKeySequence::MoveToStartOfBlock, Move::Start, false},
        {QKeySequence::MoveToEndOfLine, Move::End, false},
        {QKeySequence::MoveToEndOfBlock, Move::End, false},
        {QKeySequence::SelectStartOfLine, Move::Start, true},
        {QKeySequence::SelectStartOfBlock, Move::Start, true},
        {QKeySequence::SelectEndOfLine, Move::End, true},
        {QKeySequence::SelectEndOfBlock, Move::End, true},
    };
    // The moves to the start and the end of a document (Ctrl+Home, Ctrl+End) are the window's, as
    // a line edit leaves them.
    for (const auto &[sequence, move, selects] : keys) {
        if (key.matches(sequence))
            return std::pair(move, selects);
    }
    return std::nullopt;
}

} // namespace

KeyCommand CommandOf(const QKeyEvent &key, Qt::LayoutDirection direction)
{
    // Undo and redo must come before the deletes: Windows binds Alt+Backspace to undo, and Deletes
    // takes Backspace with any modifier.
    if (key.matches(QKeySequence::Undo))
        return {Kind::Undo};
    if (Redoes(key))
        return {Kind::Redo};
    if (key.matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert can itself be one of the platform's paste keys, so it is told apart
        // only after the match. Without a selection clipboard it stays an ordinary paste.
        const bool selection = key.key() == Qt::Key_Insert &&
                               key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QGuiApplication::clipboard()->supportsSelection();
        return {selection ? Kind::PasteSelection : Kind::Paste};
    }
    if (key.matches(QKeySequence::Cut))
        return {Kind::Cut};
    if (key.matches(QKeySequence::Copy))
        return {Kind::Copy};
    if (key.matches(QKeySequence::SelectAll))
        return {Kind::SelectAll};
    if (const std::optional<DeleteKey> deletes = Deletes(key))
        return {Kind::Delete, *deletes};
    // Backspace is only the field's default here, given to reach the two fields after it.
    if (const auto move = Moves(key, direction))
        return {Kind::Move, DeleteKey::Backspace, move->first, move->second};
    if (TypesText(key))
        return {Kind::Type};
    return {};
}

bool TakesBeforeShortcuts(const QKeyEvent &key)
{
    // Either direction would do: it changes which way a key moves, not whether it moves, and only
    // the kind is read.
    const Kind kind = CommandOf(key, Qt::LeftToRight).kind;
    if (kind == Kind::Type) {
        // Digits of the numeric keypad carry KeypadModifier; left in, it would make the
        // comparisons below refuse them.
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        // A character typed with Alt held may be Type to CommandOf and still give false here, so
        // that a shortcut of the window can have it first.
        return modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier;
    }
    return kind != Kind::None;
}
