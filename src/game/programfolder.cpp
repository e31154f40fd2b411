/*
 * Finds the running program's folder through the kernel's link, keeps its raw bytes through
 * pathFromBytes, and on failure returns an error message.
 */
#include "programfolder.h"

#include "bytepath.h"

#include <QFile>

#include <cerrno>

#include <limits.h>
#include <unistd.h>

QString programFolder(QString *errorMessage)
{
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink("/proc/self/exe", target.data(), size_t(target.size()));
    QString reason;
    if (length < 0)
        reason = qt_error_string(errno);
    else if (length == target.size())
        reason = QStringLiteral("its path is too long");
    else if (length == 0 || target.front() != '/')
        reason = QStringLiteral("the system gave no full path for it");
    if (reason.isEmpty()) {
        target.truncate(length);
        // For /game the last slash is at 0, which is raised to 1 and gives "/".
        target.truncate(qMax(target.lastIndexOf('/'), qsizetype(1)));
        return pathFromBytes(target);
    }
    if (errorMessage)
        *errorMessage = QStringLiteral("Cannot find the program's own folder, which holds the "
                                       "word list: %1.")
                            .arg(reason);
    return QString();
}
