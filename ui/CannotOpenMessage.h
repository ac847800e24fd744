#pragma once

#include <QDialog>

class QLineEdit;
class QUrl;

// Says that a link's target could not be opened, and holds its address where the keyboard, the
// mouse and a screen reader reach it alike: in a read-only field, which Tab reaches and which
// selects and copies as an edit field does, with a Copy button beside OK. Ctrl+C (and the
// platform's other copy keys) copies the address wherever the focus is, but in the field, which
// copies what is selected in it. Return, Enter or Escape closes it.
class TCannotOpenMessage final : public QDialog
{
    Q_OBJECT

public:
    TCannotOpenMessage(const QUrl &url, QWidget *parent);

    // The address as the user gives it to a browser or mail program: an e-mail's without
    // "mailto:".
    QString Address() const;

public slots:
    void CopyAddress() const;

private:
    QLineEdit *m_address = nullptr;
};
