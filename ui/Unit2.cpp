#include "Unit2.h"

#include "FormSupport.h"
#include "ui_Unit2.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextDocument>

TForm2 *Form2 = nullptr;

namespace {

// The document's text as the user sees it. Unlike toPlainText(), this keeps non-breaking spaces,
// which are the user's own characters.
QString PlainText(const QTextDocument &document)
{
    QString text = document.toRawText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

} // namespace

TForm2::TForm2(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    SetUpForm(*this, FormKind::Secondary);
    Form2 = this;
}

TForm2::~TForm2()
{
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::SetCode(const QString &code)
{
    ui->Memo1->setPlainText(code);
}

void TForm2::Button1Click()
{
    ui->Memo1->selectAll();
    // Plain text only: copy() would also offer HTML and rich-text formats.
    QGuiApplication::clipboard()->setText(PlainText(*ui->Memo1->document()));
}

void TForm2::Button2Click()
{
    close();
}
