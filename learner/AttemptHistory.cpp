/*
 * Keeps a learner's attempts in a per-learner SQLite database reached through Qt SQL under a
 * connection name of its own. Open builds the path and calls OpenFile to connect, check the file
 * and create the schema if it is empty; when the content proves unreadable, it moves the file and
 * its sidecar files aside and starts an empty one. OpenFile hands over a Db holding the connection
 * and two prepared inserts only after every step succeeded, so a non-null m_db means both
 * statements are ready. RecordMany writes attempts in one transaction, and the readers return
 * empty lists or zero while no history is open.
 */
#include "learner/AttemptHistory.h"

#include "learner/LearnerFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

using namespace Qt::StringLiterals;

namespace Learner {

namespace {

// "AVHX": marks the file as our history, so another SQLite file is not taken for one.
constexpr int ApplicationId = 0x41564858;
constexpr int SchemaVersion = 1;
// Fixed width and without a zone, so the at column sorts as text in time order and Since's ORDER
// BY at is chronological for four-digit years.
const QString TimeFormat = u"yyyy-MM-ddTHH:mm:ss"_s;

QString nextConnectionName()
{
    // Each Db gets a distinct Qt connection name, the first being "audivox-history-1", so removing
    // one history's connection by name never removes another's.
    static std::atomic<int> counter{0};
    return u"audivox-history-"_s + QString::number(++counter);
}

// Runs a statement whose result is not needed; on failure the driver's message goes into error
// when one is given.
bool exec(QSqlDatabase &db, const QString &statement, QString *error)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    if (error)
        *error = query.lastError().text();
    return false;
}

// The first column of the first row of a statement, or an invalid value.
QVariant single(QSqlDatabase &db, const QString &statement, QString *error = nullptr)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // A statement that runs but yields no row also counts as a failure, and error then takes the
    // query's possibly empty message.
    if (!query.exec(statement) || !query.next()) {
        if (error)
            *error = query.lastError().text();
        return {};
    }
    return query.value(0);
}

} // namespace

// The connection with the two inserts prepared on it; m_db owns it, so destroying it closes the
// database.
struct AttemptHistory::Db
{
    QString Name = nextConnectionName();
    QSqlDatabase Connection;
    std::unique_ptr<QSqlQuery> Insert;
    std::unique_ptr<QSqlQuery> Attempted;

    // The queries go first and the handle is emptied before removeDatabase, because Qt expects no
    // query or QSqlDatabase still using a connection it removes.
    ~Db()
    {
        Insert.reset();
        Attempted.reset();
        Connection.close();
        Connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(Name);
    }
};

QString HistoryPath(const QString &usersFolder, int id)
{
    return usersFolder + u'/' + QString::number(id) + u"_history.sqlite"_s;
}

QStringList HistoryFiles(const QString &usersFolder, int id)
{
    const QString path = HistoryPath(usersFolder, id);
    // The suffixes are the names SQLite gives its write-ahead log, shared-memory index and
    // rollback journal, the same ones Open moves beside a damaged copy.
    return {path, path + u"-wal"_s, path + u"-shm"_s, path + u"-journal"_s};
}

AttemptHistory::AttemptHistory() = default;

AttemptHistory::~AttemptHistory() = default;

bool AttemptHistory::IsOpen() const
{
    return m_db != nullptr;
}

void AttemptHistory::Close()
{
    m_db.reset();
}

AttemptHistory::OpenState AttemptHistory::Open(const QString &usersFolder, int id, const QDate &today,
                                               QString *error)
{
    // Closing first lets a second Open replace the previous connection, and clearing the copy name
    // keeps DamagedCopy() about this open only.
    Close();
    m_damagedCopy.clear();
    m_path = HistoryPath(QDir::fromNativeSeparators(usersFolder), id);
    // Taken before OpenFile, which may create the file; it is what tells Created from Read.
    const bool existed = QFileInfo::exists(m_path);
    QString why;
    OpenState state = OpenFile(&why);
    if (state == OpenState::Read)
        return existed ? OpenState::Read : OpenState::Created;
    Close();
    // Only a file whose content cannot be read is set aside; one the system will not let us
    // open or write (permissions, a full disk) stays where it is for a later run.
    if (state == OpenState::Failed || !existed || !QFileInfo::exists(m_path)) {
        if (error)
            *error =
                u"Nie można utworzyć historii ćwiczeń %1 (%2)."_s.arg(QDir::toNativeSeparators(m_path), why);
        return OpenState::Failed;
    }
    // Set the damaged file aside with what SQLite kept beside it, and start anew.
    m_damagedCopy = Files::KeepDamagedFile(m_path, today);
    // An empty copy name means the file was not moved, so no history is opened and the damaged
    // file stays in place.
    if (m_damagedCopy.isEmpty()) {
        if (error)
            *error = u"Historia ćwiczeń %1 jest uszkodzona (%2) i nie można jej przenieść."_s.arg(
                QDir::toNativeSeparators(m_path), why);
        return OpenState::Failed;
    }
    // Each sidecar file follows the copy under the same suffix. A file already under that name is
    // removed first, since QFile::rename does not overwrite. A sidecar that still cannot be moved
    // is deleted, so the new database does not start with the old file's log beside it.
    for (const QString &suffix : {u"-wal"_s, u"-shm"_s, u"-journal"_s}) {
        if (QFileInfo::exists(m_path + suffix)) {
            QFile::remove(m_damagedCopy + suffix);
            if (!QFile::rename(m_path + suffix, m_damagedCopy + suffix))
                QFile::remove(m_path + suffix);
        }
    }
    QString again;
    // The path now holds no file, so a second open should create a fresh history; only Read counts
    // as success here.
    if (OpenFile(&again) != OpenState::Read) {
        Close();
        if (error)
            *error = u"Nie można utworzyć historii ćwiczeń %1 (%2)."_s.arg(QDir::toNativeSeparators(m_path),
                                                                           again);
        return OpenState::Failed;
    }
    if (error)
        *error = u"Historia ćwiczeń %1 była uszkodzona (%2). Zachowano ją jako %3 i rozpoczęto nową."_s.arg(
            QDir::toNativeSeparators(m_path), why, QDir::toNativeSeparators(m_damagedCopy));
    // Damaged is returned with the history open and usable; the message carries the first reason
    // and the copy's name.
    return OpenState::Damaged;
}

AttemptHistory::OpenState AttemptHistory::OpenFile(QString *error)
{
    // Built locally and moved into m_db only at the end; any early return destroys it, which
    // closes the connection and frees its name.
    auto db = std::make_unique<Db>();
    db->Connection = QSqlDatabase::addDatabase(u"QSQLITE"_s, db->Name);
    if (!db->Connection.isValid()) {
        *error = u"brak sterownika SQLite"_s;
        return OpenState::Failed;
    }
    db->Connection.setDatabaseName(m_path);
    if (!db->Connection.open()) {
        *error = db->Connection.lastError().text();
        return OpenState::Failed;
    }
    QSqlDatabase &c = db->Connection;
    // A file that is not a database fails here, at its first read.
    const QVariant appId = single(c, u"PRAGMA application_id"_s, error);
    // Damaged results send Open to set the file aside, while Failed results leave it where it is.
    if (!appId.isValid())
        return OpenState::Damaged;
    const QVariant tables = single(c, u"SELECT count(*) FROM sqlite_master"_s, error);
    if (!tables.isValid())
        return OpenState::Damaged;
    // A database with no tables is taken as new whatever its application_id; one with tables must
    // carry ours, so another program's SQLite file with tables comes back Damaged.
    if (tables.toInt() > 0 && appId.toInt() != ApplicationId) {
        *error = u"to nie jest historia ćwiczeń"_s;
        return OpenState::Damaged;
    }
    if (single(c, u"PRAGMA journal_mode=WAL"_s, error).toString().compare(u"wal"_s, Qt::CaseInsensitive) !=
        0) {
        if (error->isEmpty())
            *error = u"dziennik zapisu jest niedostępny"_s;
        return OpenState::Failed;
    }
    // FULL: every commit is synced, so an attempt reported written survives a crash.
    if (!exec(c, u"PRAGMA synchronous=FULL"_s, error))
        return OpenState::Failed;
    if (tables.toInt() > 0) {
        // quick_check answers the single row "ok" for an intact file and its findings otherwise;
        // an empty answer means the query failed and single already wrote the error.
        const QString check = single(c, u"PRAGMA quick_check"_s, error).toString();
        if (check != u"ok") {
            if (!check.isEmpty())
                *error = check;
            return OpenState::Damaged;
        }
    } else {
        // The schema is committed as a whole, so a failure before COMMIT leaves no tables, and the
        // next Open sees an empty file and creates them again.
        if (!exec(c, u"BEGIN"_s, error) ||
            !exec(c,
                  u"CREATE TABLE attempts(at TEXT NOT NULL, day TEXT NOT NULL, file TEXT NOT NULL, "
                  u"kind INTEGER NOT NULL, score INTEGER, screen_s INTEGER NOT NULL, played_s INTEGER NOT "
                  u"NULL, "
                  u"recorded_s INTEGER NOT NULL)"_s,
                  error) ||
            // Covers the sums per day and kind, so the progress screen reads no row itself.
            !exec(c, u"CREATE INDEX attempts_day ON attempts(day, kind, score, played_s, recorded_s)"_s,
                  error) ||
            !exec(c,
                  u"CREATE TABLE attempted(file TEXT NOT NULL, kind INTEGER NOT NULL, "
                  u"PRIMARY KEY(file, kind)) WITHOUT ROWID"_s,
                  error) ||
            !exec(c, u"PRAGMA application_id="_s + QString::number(ApplicationId), error) ||
            !exec(c, u"PRAGMA user_version="_s + QString::number(SchemaVersion), error) ||
            !exec(c, u"COMMIT"_s, error))
            return OpenState::Failed;
    }
    // Made outside that transaction and with IF NOT EXISTS, so existing histories get the table
    // too.
    if (!exec(c, u"CREATE TABLE IF NOT EXISTS marks(name TEXT PRIMARY KEY)"_s, error))
        return OpenState::Failed;
    db->Insert = std::make_unique<QSqlQuery>(c);
    db->Attempted = std::make_unique<QSqlQuery>(c);
    // A file whose tables do not fit these statements fails here and is reported Damaged; error
    // takes the message of whichever prepare failed.
    if (!db->Insert->prepare(
            u"INSERT INTO attempts(at, day, file, kind, score, screen_s, played_s, recorded_s) "
            u"VALUES(?, ?, ?, ?, ?, ?, ?, ?)"_s) ||
        !db->Attempted->prepare(u"INSERT OR IGNORE INTO attempted(file, kind) VALUES(?, ?)"_s)) {
        *error = db->Insert->lastError().isValid() ? db->Insert->lastError().text()
                                                   : db->Attempted->lastError().text();
        return OpenState::Damaged;
    }
    // IsOpen turns true only at this point, after every check and preparation passed.
    m_db = std::move(db);
    return OpenState::Read;
}

bool AttemptHistory::Record(const Attempt &attempt, QString *error)
{
    // One attempt goes through RecordMany, so it has a transaction of its own.
    return RecordMany({attempt}, error);
}

bool AttemptHistory::RecordMany(const QList<Attempt> &attempts, QString *error)
{
    if (!m_db) {
        if (error)
            *error = u"Historia ćwiczeń nie jest otwarta."_s;
        return false;
    }
    QSqlDatabase &c = m_db->Connection;
    QSqlQuery &insert = *m_db->Insert;
    QSqlQuery &attempted = *m_db->Attempted;
    // An empty list still begins and commits a transaction and returns true.
    if (!c.transaction()) {
        if (error)
            *error = c.lastError().text();
        return false;
    }
    for (const Attempt &attempt : attempts) {
        insert.bindValue(0, attempt.At.toString(TimeFormat));
        // The local date in ISO form is the key that TotalsSince groups by and that Since and
        // TotalsSince filter on.
        insert.bindValue(1, attempt.At.date().toString(Qt::ISODate));
        insert.bindValue(2, attempt.FileName);
        insert.bindValue(3, attempt.Kind);
        // A negative score is stored as NULL, so count(score) and total(score) skip it; Since
        // turns NULL back into -1.
        insert.bindValue(4,
                         attempt.Score >= 0 ? QVariant(attempt.Score) : QVariant(QMetaType(QMetaType::Int)));
        insert.bindValue(5, attempt.ScreenSeconds);
        insert.bindValue(6, attempt.PlayedSeconds);
        insert.bindValue(7, attempt.RecordedSeconds);
        attempted.bindValue(0, attempt.FileName);
        attempted.bindValue(1, attempt.Kind);
        // The first failing attempt rolls back the whole batch, so the attempts bound before it
        // are not kept either.
        if (!insert.exec() || !attempted.exec()) {
            if (error)
                *error =
                    insert.lastError().isValid() ? insert.lastError().text() : attempted.lastError().text();
            c.rollback();
            return false;
        }
    }
    // The commit returns once the log is synced (synchronous=FULL).
    if (!c.commit()) {
        if (error)
            *error = c.lastError().text();
        // Rolling back after a failed commit ends the transaction, so a later Record can begin a
        // new one.
        c.rollback();
        return false;
    }
    return true;
}

QList<Attempt> AttemptHistory::Since(const QDate &from) const
{
    QList<Attempt> attempts;
    if (!m_db)
        return attempts;
    QSqlQuery query(m_db->Connection);
    query.setForwardOnly(true);
    query.prepare(u"SELECT at, file, kind, score, screen_s, played_s, recorded_s FROM attempts "
                  u"WHERE day >= ? ORDER BY at"_s);
    // Days are compared as text; ISO yyyy-MM-dd strings order like the dates, so the day from
    // itself is included.
    query.bindValue(0, from.toString(Qt::ISODate));
    if (!query.exec())
        return attempts;
    while (query.next()) {
        Attempt a;
        a.At = QDateTime::fromString(query.value(0).toString(), TimeFormat);
        a.FileName = query.value(1).toString();
        a.Kind = query.value(2).toInt();
        a.Score = query.value(3).isNull() ? -1 : query.value(3).toInt();
        a.ScreenSeconds = query.value(4).toInt();
        a.PlayedSeconds = query.value(5).toInt();
        a.RecordedSeconds = query.value(6).toInt();
        attempts.append(a);
    }
    return attempts;
}

QList<DayTotals> AttemptHistory::TotalsSince(const QDate &from) const
{
    QList<DayTotals> totals;
    if (!m_db)
        return totals;
    QSqlQuery query(m_db->Connection);
    query.setForwardOnly(true);
    // total() adds as floating point and gives 0.0 when there is nothing to add. For scores 80,
    // none and 60 on one day and kind, this gives Attempts 3, Scored 2 and ScoreSum 140.
    query.prepare(
        u"SELECT day, kind, count(*), count(score), total(score), total(played_s), total(recorded_s) "
        u"FROM attempts WHERE day >= ? GROUP BY day, kind ORDER BY day, kind"_s);
    query.bindValue(0, from.toString(Qt::ISODate));
    if (!query.exec())
        return totals;
    while (query.next()) {
        DayTotals t;
        t.Day = QDate::fromString(query.value(0).toString(), Qt::ISODate);
        t.Kind = query.value(1).toInt();
        t.Attempts = query.value(2).toInt();
        t.Scored = query.value(3).toInt();
        t.ScoreSum = qint64(query.value(4).toDouble());
        t.PlayedSeconds = qint64(query.value(5).toDouble());
        t.RecordedSeconds = qint64(query.value(6).toDouble());
        totals.append(t);
    }
    return totals;
}

QList<QPair<QString, int>> AttemptHistory::Attempted() const
{
    QList<QPair<QString, int>> done;
    if (!m_db)
        return done;
    QSqlQuery query(m_db->Connection);
    query.setForwardOnly(true);
    // Each file and kind pair appears once, because of the primary key and INSERT OR IGNORE;
    // without ORDER BY, the order is the database's.
    if (!query.exec(u"SELECT file, kind FROM attempted"_s))
        return done;
    while (query.next())
        done.append({query.value(0).toString(), query.value(1).toInt()});
    return done;
}

int AttemptHistory::Count() const
{
    if (!m_db)
        return 0;
    // A failed query gives an invalid value, which counts as 0.
    return single(m_db->Connection, u"SELECT count(*) FROM attempts"_s).toInt();
}

bool AttemptHistory::FirstTime(const QString &what)
{
    if (!m_db)
        return false;
    QSqlQuery query(m_db->Connection);
    query.prepare(u"INSERT OR IGNORE INTO marks(name) VALUES(?)"_s);
    query.bindValue(0, what);
    // One affected row means the mark is new; an existing mark affects none, and a failed insert
    // also gives false.
    return query.exec() && query.numRowsAffected() == 1;
}

} // namespace Learner
