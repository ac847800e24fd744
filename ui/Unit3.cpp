#include "Unit3.h"

#include "BuildInfo.h"
#include "FormSupport.h"
#include "ui_Unit3.h"

#include <QPixmap>
#include <QShowEvent>

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
    SetUpForm(*this, FormKind::Secondary);
    ui->Label2->setText(QString::fromUtf8(MakersCopyright));
    ui->ProUrlLabel1->setUrl(QUrl(QString::fromUtf8(MakersHomepage)));
    ui->ProUrlLabel2->setUrl(QUrl(QStringLiteral("mailto:") + QString::fromUtf8(MakersEmail)));
    Form3 = this;
}

TForm3::~TForm3()
{
    if (Form3 == this)
        Form3 = nullptr;
}

void TForm3::showEvent(QShowEvent *event)
{
    // "Close" comes first in the tab order, before the links, and has the focus each time the
    // window opens, also where a link had it when it was closed.
    if (!event->spontaneous())
        ui->Button1->setFocus();
    // The emblem is read when the window first shows, not at start-up.
    if (ui->Image1->pixmap().isNull())
        ui->Image1->setPixmap(ReadPng(QStringLiteral(":/emblem.png")));
    QWidget::showEvent(event);
}

void TForm3::Button1Click()
{
    close();
}
