/*
 * Passes its calls straight to the application's QClipboard, through one object that System makes
 * at its first call and gives out by reference from then on.
 */
#include "RowClipboard.h"

#include <QGuiApplication>

namespace {

class SystemClipboard final : public RowClipboard
{
public:
    QString Text(QClipboard::Mode mode) const override
    {
        return QGuiApplication::clipboard()->text(mode);
    }
    void SetText(const QString &text, QClipboard::Mode mode) override
    {
        QGuiApplication::clipboard()->setText(text, mode);
    }
    bool HasSelection() const override { return QGuiApplication::clipboard()->supportsSelection(); }
};

} // namespace

RowClipboard &RowClipboard::System()
{
    static SystemClipboard clipboard;
    return clipboard;
}
