#include "Accessibility.h"

#include "ProUrl.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QAccessibleWidget>

namespace {

class LinkAccessible final : public QAccessibleWidget
{
public:
    explicit LinkAccessible(TProUrlLabel *link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && link()->accessibleName().isEmpty())
            return link()->text();
        if (t == QAccessible::Value)
            return link()->url().toString();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        s.traversed = link()->visited();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            link()->Open();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction())
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    TProUrlLabel *link() const { return static_cast<TProUrlLabel *>(widget()); }
};

QAccessibleInterface *Factory(const QString &, QObject *object)
{
    if (auto *link = qobject_cast<TProUrlLabel *>(object))
        return new LinkAccessible(link);
    // A plain QWidget window would be a "client" area; these are the program's windows.
    if (qobject_cast<TForm1 *>(object) || qobject_cast<TForm2 *>(object) ||
        qobject_cast<TForm3 *>(object))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    static const bool installed = (QAccessible::installFactory(Factory), true);
    Q_UNUSED(installed);
}
