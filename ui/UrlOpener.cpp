#include "UrlOpener.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {

// xdg-open where it opens the desktop's addresses: on the desktops it is written for, not on
// Windows, macOS or a platform without a desktop, such as the offscreen one of the tests.
QString DesktopOpener()
{
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return {};
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

} // namespace

void OpenUrl(const QUrl &url, QObject *context, std::function<void(bool opened)> done)
{
    const QString opener = DesktopOpener();
    if (opener.isEmpty()) {
        done(QDesktopServices::openUrl(url));
        return;
    }
    // It may wait for the browser it starts; what either writes goes where the program's own
    // output goes, so that nothing fills a pipe no one reads. Should the program end first, only
    // xdg-open is stopped, not the browser.
    auto *process = new QProcess(context);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    const auto finish = [process, done](bool opened) {
        process->deleteLater();
        done(opened);
    };
    QObject::connect(process, &QProcess::finished, context,
                     [finish](int code, QProcess::ExitStatus status) {
                         finish(status == QProcess::NormalExit && code == 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, context,
                     [finish](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             finish(false);
                     });
    process->start(opener, {url.toString(QUrl::FullyEncoded)});
}
