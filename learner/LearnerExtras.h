#pragma once
// The learner's options beyond the eleven numbered settings: playback speed, line repeats,
// shadowing, the voice analyser's buttons and the stage's scaling. They live in a file of
// their own, Users/<id>_extras.xml, so the settings file keeps its exact format and an older
// program still reads it. The file carries its own version; it is read tolerantly (unknown
// options are kept for a newer program, values are held to their ranges) and written
// atomically. GUI-free: the settings dialog and the screens read and change the struct.

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>

struct LearnerExtras
{
    int PlaybackSpeed = 100; // per cent of the recording's own speed: 100, 85, 70 or 55
    int LineRepeats = 1;     // times a line is played, 1 to 5
    int RepeatPause = 0;     // pause after a line: 0 none, 1 the line's own length, 2 twice it
    int Shadowing = 0;       // after a line's take: 0 nothing, 1 own take then model, 2 model then own
    int ShowAnalyser = 0;    // 1: the voice analyser's buttons are shown on the screens that have them
    int StageScaling = 0;    // 0: the stage fits the screen, 1: actual size

    // Options a newer program wrote, kept as they were so saving here does not lose them.
    QMap<QString, QString> Unknown;

    static LearnerExtras Defaults() { return {}; }
    // The names of the options as the file writes them, in file order.
    static const QStringList &Names();
    // Value of the option name (0 for an unknown name).
    int Value(const QString &name) const;
    // Stores a value held to the option's range (the nearest allowed speed); false for an
    // unknown name.
    bool SetValue(const QString &name, int value);

    bool operator==(const LearnerExtras &) const = default;
};

namespace Learner {

// folder/<id>_extras.xml, folder being the program's Users folder.
QString ExtrasPath(const QString &usersFolder, int id);

// The file's bytes: UTF-8 XML, root "audivox-extras" with its version, one option a line.
QByteArray ExtrasFileContent(const LearnerExtras &extras);
// Reads bytes of that file into extras; false with a reason (in Polish) when they are not such
// a file. A file of a newer version is read as far as its options are known.
bool ParseExtras(const QByteArray &bytes, LearnerExtras &extras, QString *error = nullptr);

struct ExtrasLoadResult
{
    bool Read = false;   // the file was read
    QString Message;     // what the learner is to be told (empty when read or missing)
    QString DamagedCopy; // where an unreadable file was kept
};

// Loads the learner's options. A missing file gives the defaults and is written at the first
// save; an unreadable one is moved aside under a name dated today (never overwritten) and the
// defaults are used.
ExtrasLoadResult LoadExtrasFile(const QString &usersFolder, int id, LearnerExtras &extras,
                                const QDate &today);
// Writes the options atomically. False with a message (in Polish) when the file cannot be written.
bool SaveExtrasFile(const QString &usersFolder, int id, const LearnerExtras &extras,
                    QString *error = nullptr);

} // namespace Learner
