#pragma once

#include <QPointer>
#include <QValidator>

class QLineEdit;

// Every text that enters a row field passes here: typed, pasted, dropped or set from code. The
// field keeps one line of at most as many characters (code points) as its maxLength says:
// - text after a line break (LF, CR LF or CR) moves to the field below, which treats it the same
//   way, so pasted lines fill the rows downwards; lines below the last row are dropped;
// - other control characters (U+0000 to U+001F, U+007F) are dropped;
// - characters past the limit are dropped from the end of what was just inserted, never splitting
//   a character in two.
class RowValidator final : public QValidator
{
    Q_OBJECT

public:
    // Installs the validator on `field`; `below` is the next row's field, or null for the last row.
    static void Attach(QLineEdit &field, QLineEdit *below);

    State validate(QString &input, int &pos) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RowValidator(int maxChars, QLineEdit &field, QLineEdit *below);

    const int m_maxChars;
    QLineEdit &m_field;
    const QPointer<QLineEdit> m_below;
};
