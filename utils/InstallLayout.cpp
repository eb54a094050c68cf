/*
 * Decides where the course is read from and where learners' files are kept. It also holds a
 * process-wide Users folder that start-up may set. A course is recognised by its Config
 * definitions file. The program's own Users folder is preferred when it can be written. Otherwise
 * the XDG data folder is used. The second part stores the stage scaling choice as one word in
 * stage.txt inside the Users folder.
 */
#include "utils/InstallLayout.h"

#include "utils/Utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Utils {

namespace {

QString &usersFolderSlot()
{
    // An empty value means none was set, and UsersFolder falls back to the program folder's Users.
    static QString folder;
    return folder;
}

bool holdsCourse(const QString &folder)
{
    return QFileInfo(ResolvePath(folder, u"\\Config\\definitions.xml"_s)).isFile();
}

} // namespace

QString UsersFolder()
{
    return usersFolderSlot().isEmpty() ? ProgramPath(u"\\Users"_s) : usersFolderSlot();
}

void SetUsersFolder(const QString &folder)
{
    usersFolderSlot() = QDir::cleanPath(folder);
}

TInstallLayout FindInstallLayout(const QString &executableFolder, const QString &xdgDataHome,
                                 const QString &home)
{
    TInstallLayout layout;
    layout.ProgramFolder = QDir::cleanPath(executableFolder);
    if (!holdsCourse(layout.ProgramFolder)) {
        // For example, an executable in /usr/lib/audivox looks for its course in
        // /usr/share/audivox.
        const QString shared = QDir::cleanPath(executableFolder + u"/../../share/audivox"_s);
        if (holdsCourse(shared)) {
            layout.ProgramFolder = shared;
            layout.Installed = true;
        }
    }
    if (!layout.Installed) {
        const QFileInfo own(ResolvePath(layout.ProgramFolder, u"\\Users"_s));
        // An existing Users folder must itself be writable; a missing one needs a writable program
        // folder to be created in.
        if (own.isDir() ? own.isWritable() : QFileInfo(layout.ProgramFolder).isWritable()) {
            layout.UsersFolder = own.filePath();
            return layout;
        }
    }
    // The XDG base directory rules ignore a relative XDG_DATA_HOME.
    const QString dataHome =
        QDir::isAbsolutePath(xdgDataHome) ? xdgDataHome : QDir(home).filePath(u".local/share"_s);
    layout.UsersFolder = QDir::cleanPath(dataHome + u"/audivox/Users"_s);
    return layout;
}

TInstallLayout FindInstallLayout(const QString &executableFolder)
{
    return FindInstallLayout(executableFolder, qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
}

} // namespace Utils

namespace Utils {

namespace {

QString stageFile(const QString &usersFolder)
{
    return usersFolder + u"/stage.txt"_s;
}

} // namespace

double StageFitFactor(int screenWidth, int screenHeight)
{
    if (screenWidth <= 0 || screenHeight <= 0)
        return 1.0;
    // The tighter side decides. For example, 1280 x 1024 gives min(1.25, 1.333…) = 1.25.
    return qMin(screenWidth / 1024.0, screenHeight / 768.0);
}

TStageScaling ReadStageScaling(const QString &usersFolder)
{
    QFile file(stageFile(usersFolder));
    if (!file.open(QIODevice::ReadOnly))
        return TStageScaling::FitScreen;
    // At most 64 bytes are read. Anything other than "actual", surrounding whitespace aside, means
    // FitScreen.
    return file.read(64).trimmed() == "actual" ? TStageScaling::ActualSize : TStageScaling::FitScreen;
}

bool WriteStageScaling(const QString &usersFolder, TStageScaling scaling, QString *error)
{
    // The file is written even when the choice is already FitScreen, if the file is missing,
    // because a missing file also reads as FitScreen.
    if (ReadStageScaling(usersFolder) == scaling && QFileInfo::exists(stageFile(usersFolder)))
        return true;
    return WriteFileAtomically(stageFile(usersFolder),
                               scaling == TStageScaling::ActualSize ? "actual\n" : "fit\n", error);
}

} // namespace Utils
