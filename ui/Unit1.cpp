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

std::array<TRowEdit *, LineCount> Rows(Ui::TForm1 &ui)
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
    for (TRowEdit *row : Rows(*ui))
        row->SetLinesBelow([this](TRowEdit &from, TRowEdit::Range range, const QStringList &lines,
                                  bool dryRun) { return SpreadLines(from, range, lines, dryRun); });
}

TForm1::~TForm1() = default;

TRowEdit::Taken TForm1::SpreadLines(TRowEdit &from, TRowEdit::Range range, const QStringList &lines,
                                    bool dryRun)
{
    using Taken = TRowEdit::Taken;
    const auto rows = Rows(*ui);
    const auto first = std::find(rows.begin(), rows.end(), &from);
    const auto count = std::min<std::ptrdiff_t>(lines.size(), rows.end() - first);
    if (count == 1) { // the last row: the lines after the first have no row
        const Taken taken = from.Replace(range, lines.front(), {}, dryRun);
        return taken == Taken::Nothing ? Taken::Nothing : Taken::Part;
    }

    // The text after the range follows the last line that goes in, as in a text editor. Nothing
    // changes when the first row can take nothing of its line.
    const QString tail = from.text().mid(range.end);
    const TRowEdit::Range rest{range.start, int(from.text().size())};
    Taken taken = from.Replace(rest, lines.front(), {}, true);
    if (taken == Taken::Nothing)
        return Taken::Nothing;
    bool whole = taken == Taken::All;
    for (std::ptrdiff_t line = 1; line < count; ++line) {
        TRowEdit &row = *first[line];
        // A row below takes its line but for what the tail needs; the tail always goes in.
        whole &=
            row.Replace({0, int(row.text().size())}, lines[line],
                        line == count - 1 ? QStringView(tail) : QStringView(), true) == Taken::All;
    }
    if (!dryRun) {
        from.Replace(rest, lines.front());
        for (std::ptrdiff_t line = 1; line < count; ++line) {
            TRowEdit &row = *first[line];
            row.Replace({0, int(row.text().size())}, lines[line],
                        line == count - 1 ? QStringView(tail) : QStringView());
        }
    }
    return whole && count == lines.size() ? Taken::All : Taken::Part;
}

void TForm1::Button1Click()
{
    std::array<QByteArray, LineCount> texts;
    Lines lines;
    const auto rows = Rows(*ui);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        texts[row] = rows[row]->text().toUtf8();
        lines[row] = std::string_view(texts[row].constData(), texts[row].size());
    }
    const std::string code =
        MakeCode(lines, ui->CheckBox1->isChecked(), ui->CheckBox2->isChecked());
    Form2->SetCode(QString::fromStdString(code));
    ShowInFront(*Form2);
}

void TForm1::Button2Click()
{
    Form2->hide();
    for (TRowEdit *row : Rows(*ui))
        row->clear();
}

void TForm1::Button3Click()
{
    ShowInFront(*Form3);
}

void TForm1::Button4Click()
{
    QCoreApplication::quit();
}
