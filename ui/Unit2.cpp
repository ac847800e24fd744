#include "Unit2.h"

#include "FormSupport.h"
#include "ui_Unit2.h"

#include <QClipboard>
#include <QGuiApplication>

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    SetUpForm(*this, FormKind::Secondary);
    Form2 = this;
}

TForm2::~TForm2()
{
    // Another window created since may hold the pointer; that entry stays.
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::SetCode(const QString &code)
{
    ui->Memo1->SetCode(code);
}

void TForm2::Button1Click()
{
    ui->Memo1->selectAll();
    // Plain text only: copy() would also offer HTML and rich-text formats.
    const QString text = ui->Memo1->Text();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    // The text it selects is, as any text selected on X11, what the middle button pastes.
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
}

void TForm2::Button2Click()
{
    close();
}
