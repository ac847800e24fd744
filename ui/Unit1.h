#pragma once

#include "RowEdit.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TForm1;
}

// The main window: seven entry fields, one for each row of the calculator screen, the options and
// the commands.
class TForm1 final : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

public slots:
    void Button1Click(); // Code it!
    void Button2Click(); // Clear
    void Button3Click(); // About
    void Button4Click(); // Exit

private:
    // Puts `lines`, which came into the row `from` in place of `range`, into it and the rows below
    // it; with `dryRun`, only tells how much would go in.
    TRowEdit::Taken SpreadLines(TRowEdit &from, TRowEdit::Range range, const QStringList &lines,
                                bool dryRun);

    std::unique_ptr<Ui::TForm1> ui;
};
