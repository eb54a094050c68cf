#pragma once
// Every attempt a learner makes, kept beside the statistics file in Users/<id>_history.sqlite.
// The statistics file keeps only the last result of each exercise and stays the source of
// the repetition schedule; this history is what the progress screen draws from. It is an
// SQLite database (write-ahead log, a synced transaction per attempt), so a program killed
// while writing loses at most the attempt it was writing. The database is this unit's
// business alone: nothing else includes Qt SQL.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

namespace Learner {

// One attempt at one exercise (a shown score, or a visit to a kind without a score).
struct Attempt
{
    QDateTime At; // local time of the recording
    QString FileName;
    int Kind = 0;
    int Score = -1; // per cent; -1 for the kinds without a score
    int ScreenSeconds = 0;
    int PlayedSeconds = 0;   // recordings of the course played
    int RecordedSeconds = 0; // the learner's own voice recorded

    bool operator==(const Attempt &) const = default;
};

// The attempts of one day at one kind, summed (what the progress screen reads).
struct DayTotals
{
    QDate Day;
    int Kind = 0;
    int Attempts = 0;
    int Scored = 0; // attempts with a score
    qint64 ScoreSum = 0;
    qint64 PlayedSeconds = 0;
    qint64 RecordedSeconds = 0;

    bool operator==(const DayTotals &) const = default;
};

// folder/<id>_history.sqlite, folder being the Users folder the statistics file lives in.
QString HistoryPath(const QString &usersFolder, int id);
// The database and the files SQLite keeps beside it while it is open.
QStringList HistoryFiles(const QString &usersFolder, int id);

class AttemptHistory
{
public:
    enum class OpenState {
        Read,    // an existing history
        Created, // there was none: a new, empty one
        Damaged, // unreadable: kept beside under a dated name, a new one started
        Failed   // no history could be opened (attempts are then not kept)
    };

    AttemptHistory();
    ~AttemptHistory();
    AttemptHistory(const AttemptHistory &) = delete;
    AttemptHistory &operator=(const AttemptHistory &) = delete;

    // Opens (or starts) the learner's history. A damaged file is renamed with
    // Files::KeepDamagedFile (its copy in DamagedCopy()); the statistics are never touched.
    // error tells, in Polish, why a file was damaged or why none could be opened.
    OpenState Open(const QString &usersFolder, int id, const QDate &today, QString *error = nullptr);
    void Close();
    bool IsOpen() const;
    QString Path() const { return m_path; }
    QString DamagedCopy() const { return m_damagedCopy; }

    // Adds one attempt in a transaction of its own, synced to disk before it returns.
    bool Record(const Attempt &attempt, QString *error = nullptr);
    // Adds many attempts in one transaction (tools, benchmarks): all or none.
    bool RecordMany(const QList<Attempt> &attempts, QString *error = nullptr);
    // The attempts made on or after the day from, oldest first.
    QList<Attempt> Since(const QDate &from) const;
    // The same summed per day and kind, in day order: a few rows however long the history.
    QList<DayTotals> TotalsSince(const QDate &from) const;
    // Every exercise (file name and kind) ever attempted, whenever.
    QList<QPair<QString, int>> Attempted() const;
    int Count() const;

    // True the first time it is asked for what (a first-use notice), false ever after; the
    // mark is kept in the history, a file of ours, so the settings file keeps its format.
    bool FirstTime(const QString &what);

private:
    struct Db;
    OpenState OpenFile(QString *error);
    std::unique_ptr<Db> m_db;
    QString m_path;
    QString m_damagedCopy;
};

} // namespace Learner
