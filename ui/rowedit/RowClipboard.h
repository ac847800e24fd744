#pragma once

#include <QClipboard>
#include <QString>

// The clipboards a row reads and writes: the system's, or a test's, which may have a selection
// clipboard where the platform it runs on has none.
class RowClipboard
{
public:
    virtual ~RowClipboard() = default;
    virtual QString Text(QClipboard::Mode mode) const = 0;
    virtual void SetText(const QString &text, QClipboard::Mode mode) = 0;
    // Whether there is a selection clipboard, which X11 has and Windows has not.
    virtual bool HasSelection() const = 0;

    // The running program's.
    static RowClipboard &System();
};
