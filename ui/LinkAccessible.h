/*
 * Describes a TProUrlLabel to assistive tools and passes their press action to the label's own
 * Open(), the method a click and the keys use too. Address and visited state are read from the
 * label at each call, so nothing here can go stale.
 */
#pragma once

#include "ProUrl.h"

#include <QAccessibleWidget>

// A hyperlink label as a screen reader reads it: a link, named by its text, whose value is its
// address, with a press action that opens it.
class LinkAccessible final : public QAccessibleWidget
{
public:
    explicit LinkAccessible(TProUrlLabel *link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        // A name set with setAccessibleName goes before the label's text; the base class then
        // returns it.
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
        // Press comes first, and the actions every widget has stay available after it.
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
    // The cast holds because the constructor takes nothing but a TProUrlLabel.
    TProUrlLabel *link() const { return static_cast<TProUrlLabel *>(widget()); }
};
