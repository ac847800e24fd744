#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QValidator>

class QLineEdit;

// Every text that enters a row field passes here: typed, pasted (shortcut, context menu, middle
// click), dropped, committed by an input method, or set from code. The field keeps one line of
// at most as many characters (code points) as its maxLength says:
// - text after a line break (LF, CR LF, CR, NEXT LINE, or the Unicode line and paragraph
//   separators) goes to the rows below, one line each, so pasted lines fill the rows downwards;
//   lines below the last row are dropped, and one line break at the very end is ignored;
// - control characters (U+0000 to U+001F, U+007F, U+0080 to U+009F) are dropped;
// - what does not fit is dropped from the end of what was inserted, whole grapheme clusters at a
//   time, so no letter loses its accent and no flag is split.
// Text is cleaned before it enters the field, so each paste or drop is one step in the undo
// history of every row it changes, and that history is never reset.
class RowValidator final : public QValidator
{
    Q_OBJECT

public:
    // Installs the validator on `field`; `below` is the next row's field, or null for the last row.
    static void Attach(QLineEdit &field, QLineEdit *below);

    // The first `maxLines` lines of `text` without control characters, each cut after
    // `maxChars` + 1 code points (enough to tell where a grapheme cluster ends at the limit).
    static QStringList SplitRows(QStringView text, int maxLines, int maxChars);
    // The longest start of `text` made of whole grapheme clusters of at most `room` code points.
    static QString Fit(const QString &text, int room);

    State validate(QString &input, int &pos) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RowValidator(int maxChars, QLineEdit &field, QLineEdit *below);

    // Puts `text` in place of the field's selection, or at its cursor, as described above.
    void Insert(QStringView text);

    const int m_maxChars;
    QLineEdit &m_field;
    const QPointer<QLineEdit> m_below;
};
