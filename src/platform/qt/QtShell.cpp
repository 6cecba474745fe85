// Opening through the desktop: programs started detached, the rest by its default handler.
#include "platform/qt/QtShell.h"

#include "platform/qt/QtText.h"

#include "platform/system/EnvironmentText.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace dm::platform {

namespace {

bool isAddress(const std::string& text) {
    return text.find("://") != std::string::npos || text.rfind("mailto:", 0) == 0;
}

// The file: address of a path made from the path's own bytes, percent-encoded, so that a name that
// is not UTF-8 reaches the desktop's handler as it is on the disk.
QUrl localFileUrl(const std::string& path) {
    const QByteArray bytes = QByteArray::fromStdString(path).toPercentEncoding("/");
    return QUrl::fromEncoded(path.rfind('/', 0) == 0 ? "file://" + bytes : "file:" + bytes,
                             QUrl::StrictMode);
}

} // namespace

void QtShell::open(const std::string& file, const std::string& parameters,
                   const ShellOptions& options) {
    const std::string target = options.expandEnvironment ? expandEnvironmentText(file) : file;
    if (target.empty())
        return;
    if (isAddress(target)) {
        QDesktopServices::openUrl(QUrl(toQt(target)));
        return;
    }
    const QString path = QFile::decodeName(QByteArray::fromStdString(target));
    const QFileInfo info(path);
    if (info.isFile() && info.isExecutable()) {
        QProcess::startDetached(path, QProcess::splitCommand(toQt(parameters)),
                                info.absolutePath());
        return;
    }
    QDesktopServices::openUrl(localFileUrl(target));
}

} // namespace dm::platform
