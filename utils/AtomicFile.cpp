/*
 * Saves files so that a reader sees either the old content or all of the new. The data first goes
 * to a temporary file beside the target, named by mkstemp. That file gets the rights the process's
 * creation mask allows, is written out completely and flushed to disk, and is then renamed over
 * the target. On any failure the temporary file is removed and a message is built in Polish from
 * the errno. IsInterruptedSaveName recognises temporary files left behind by an interrupted save
 * and gives the name they were meant to replace.
 */
#include "utils/AtomicFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Utils {

namespace {

// Writes everything, resuming after interruptions; false with errno set.
bool writeAll(int fd, const char *data, qsizetype size)
{
    // write may accept fewer bytes than asked, so the loop advances past what was written and
    // repeats until nothing is left.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write that makes no progress would loop forever; reporting it as ENOSPC gives the
        // caller an errno to explain.
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// The process's file creation mask. Asking umask() for it means setting it for a moment,
// which would give a file another thread creates then (a recording) the wrong rights: the
// kernel's own report is read instead, and umask() only where there is none.
mode_t creationMask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                // The line reads like "Umask:\t0022"; the value after the label is parsed as
                // octal, here giving 0022.
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(value);
            }
        }
    }
    // Used only when the status file is missing or has no Umask line; the mask is put back at
    // once.
    const mode_t current = ::umask(0);
    ::umask(current);
    return current;
}

QString failure(const QString &path, int errorNumber)
{
    return QStringLiteral("Nie można zapisać pliku %1: %2.")
        .arg(QDir::toNativeSeparators(path), FileErrorReason(errorNumber));
}

} // namespace

// The default case keeps the raw number so that an unlisted errno still says something.
QString FileErrorReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("brak miejsca na dysku");
    case EDQUOT:
        return QStringLiteral("przekroczony przydział miejsca na dysku");
    case EFBIG:
        return QStringLiteral("plik przekracza dopuszczalny rozmiar");
    case EROFS:
        return QStringLiteral("dysk lub folder jest tylko do odczytu");
    case EACCES:
    case EPERM:
        return QStringLiteral("brak uprawnień do zapisu w tym folderze");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("folder nie istnieje");
    case EIO:
        return QStringLiteral("błąd odczytu lub zapisu dysku");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("otwartych jest zbyt wiele plików");
    case EISDIR:
        return QStringLiteral("pod tą nazwą istnieje folder");
    case ENAMETOOLONG:
        return QStringLiteral("zbyt długa nazwa pliku");
    default:
        return QStringLiteral("błąd systemu nr %1").arg(errorNumber);
    }
}

bool SaveFileAtomically(const QString &path, const QByteArray &data, QString *error)
{
    const QByteArray finalName = QFile::encodeName(path);
    // mkstemp replaces the six X characters in place, so the temporary file lies in the target's
    // folder and rename stays on the same filesystem.
    QByteArray temporaryName = finalName + ".XXXXXX";
    const int fd = ::mkstemp(temporaryName.data());
    if (fd < 0) {
        if (error)
            *error = failure(path, errno);
        return false;
    }
    // mkstemp makes the file private; a saved file gets the usual rights.
    int problem = 0;
    // With a mask of 022 the file gets 0666 & ~022 = 0644. fsync makes sure the data is on disk
    // before the rename makes it the saved file.
    if (::fchmod(fd, 0666 & ~creationMask()) != 0 || !writeAll(fd, data.constData(), data.size()) ||
        ::fsync(fd) != 0)
        problem = errno;
    // A close error counts only when nothing failed before it, so the first errno is the one
    // reported.
    if (::close(fd) != 0 && problem == 0)
        problem = errno;
    // Renaming within one filesystem replaces the target in a single step; it happens only after
    // everything before it succeeded.
    if (problem == 0 && ::rename(temporaryName.constData(), finalName.constData()) != 0)
        problem = errno;
    if (problem == 0)
        return true;
    ::unlink(temporaryName.constData());
    if (error)
        *error = failure(path, problem);
    return false;
}

bool IsInterruptedSaveName(const QString &name, QString *finalName)
{
    // Matches a name followed by a dot and six characters, with at least one character before the
    // dot. For example, "profil.xml.a1B2c3" gives "profil.xml".
    if (name.size() < 8 || name.at(name.size() - 7) != QLatin1Char('.'))
        return false;
    for (qsizetype i = name.size() - 6; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    if (finalName)
        *finalName = name.left(name.size() - 7);
    return true;
}

} // namespace Utils
