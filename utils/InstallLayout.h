#pragma once
// Where the program finds its course and keeps its learners' files. Run from its own folder
// (a build, an unpacked copy) everything lies beside the executable, as it always has. An
// installed program (<prefix>/lib/audivox) finds its course in <prefix>/share/audivox and
// never writes there: the learners' files go where the desktop keeps a user's data.

#include <QString>

namespace Utils {

// The folder of the learners' files (profiles, settings, statistics, recordings). Unless
// start-up sets another one it is the program folder's "Users".
QString UsersFolder();
void SetUsersFolder(const QString &folder);

struct TInstallLayout
{
    QString ProgramFolder;  // the course: Config, Dane, Gfx, Media, Pomoc, the skin bundle
    QString UsersFolder;    // profiles, settings, statistics, recordings
    bool Installed = false; // the course came from the shared data folder
};

// executableFolder: the folder of the running executable. The course is the executable's
// folder when it holds Config/definitions.xml, else <prefix>/share/audivox when that holds it,
// else the executable's folder (start-up then reports the missing definitions file). Users is
// the program folder's own when the course lies beside the executable and that Users (or the
// folder, while it has none) can be written; otherwise $XDG_DATA_HOME/audivox/Users, with
// home/.local/share standing in for an unset or relative XDG_DATA_HOME.
TInstallLayout FindInstallLayout(const QString &executableFolder, const QString &xdgDataHome,
                                 const QString &home);

// The same with the environment of this process.
TInstallLayout FindInstallLayout(const QString &executableFolder);

} // namespace Utils

namespace Utils {

// The 1024 x 768 stage every screen is laid out on, and how it meets the display.
enum class TStageScaling { FitScreen = 0, ActualSize = 1 };

// The largest factor at which the stage fits a screen of the given (logical) size with its
// aspect kept: 1.40625 on 1920 x 1080, 1.875 on 2560 x 1440, 1 on 1024 x 768, below 1 on a
// smaller screen. 1 for an empty size.
double StageFitFactor(int screenWidth, int screenHeight);

// The choice is the program's, not a learner's: it must be known before anyone logs in, so
// the last learner's choice is kept in the Users folder ("stage.txt", one word: "fit" or
// "actual") and the next start uses it. A missing or unreadable file means FitScreen.
TStageScaling ReadStageScaling(const QString &usersFolder);
bool WriteStageScaling(const QString &usersFolder, TStageScaling scaling, QString *error = nullptr);

} // namespace Utils
