#pragma once

#include "ScreenModel.h"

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
    // The rows' text, cursors and undo histories; the entry fields show it.
    ScreenModel m_screen;
    std::unique_ptr<Ui::TForm1> ui;
};
