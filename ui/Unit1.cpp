#include "Unit1.h"

#include "FormSupport.h"
#include "MakeCode.h"
#include "RowEdit.h"
#include "Unit2.h"
#include "Unit3.h"
#include "ui_Unit1.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>

namespace {

std::array<TRowEdit *, ScreenRows> Rows(Ui::TForm1 &ui)
{
    return {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6, ui.Edit7};
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    SetUpForm(*this, FormKind::Main);
    // The options sit where the group's frame line runs through its title, as in the classic
    // style; the default style draws the line below the title, across the first check box.
    if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        classic->setParent(ui->GroupBox1);
        ui->GroupBox1->setStyle(classic);
    }
    const auto rows = Rows(*ui);
    for (std::size_t row = 0; row < rows.size(); ++row)
        rows[row]->Attach(m_screen, int(row));
}

TForm1::~TForm1()
{
    // The rows go before the screen they show, which is gone before the window's children are.
    for (TRowEdit *row : Rows(*ui))
        delete row;
}

void TForm1::Button1Click()
{
    // However the button was pressed, also by a screen reader while the focus stays in a row.
    m_screen.EndCompositions(); // the rows hold what they show
    std::array<QByteArray, ScreenRows> texts;
    Lines lines;
    for (std::size_t row = 0; row < ScreenRows; ++row) {
        texts[row] = m_screen.Row(int(row)).Text().toUtf8();
        lines[row] = std::string_view(texts[row].constData(), texts[row].size());
    }
    const std::string code =
        MakeCode(lines, ui->CheckBox1->isChecked(), ui->CheckBox2->isChecked());
    Form2->SetCode(QString::fromStdString(code));
    ShowInFront(*Form2);
}

void TForm1::Button2Click()
{
    m_screen.EndCompositions(); // the input method composes nothing more into a cleared row
    Form2->hide();
    m_screen.Clear();
}

void TForm1::Button3Click()
{
    ShowInFront(*Form3);
}

void TForm1::Button4Click()
{
    QCoreApplication::quit();
}
