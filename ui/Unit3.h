#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TForm3;
}

// The About window: what the program does, and links to its makers' web page and e-mail.
class TForm3 final : public QWidget
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

public slots:
    void Button1Click(); // Close

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TForm3> ui;
};

// The one About window, from its creation to the end of the program.
extern TForm3 *Form3;
