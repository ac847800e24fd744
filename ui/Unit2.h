#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TForm2;
}

// The code window: shows the generated code, lets the user touch it up and copy it.
class TForm2 final : public QWidget
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    // Replaces the whole text of the code box, edits included, as one step that Ctrl+Z in the
    // box takes back.
    void SetCode(const QString &code);

public slots:
    void Button1Click(); // Copy All
    void Button2Click(); // Close

private:
    std::unique_ptr<Ui::TForm2> ui;
};

// The one code window, from its creation to the end of the program.
extern TForm2 *Form2;
