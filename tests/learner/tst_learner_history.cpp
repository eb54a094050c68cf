// The attempt history beside the statistics file: what it keeps, a damaged or foreign file
// set aside with a new history started, the statistics untouched, profile deletion, a program
// killed while writing (300 kills), and the progress figures computed from a fixed history.

#include "LearnerFixtures.h"

#include "learner/AttemptHistory.h"
#include "learner/ProgressFigures.h"
#include "learner/Struct_Config.h"
#include "learner/Struct_Stat.h"
#include "learner/TUser.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

using namespace Qt::StringLiterals;
using namespace Learner;

namespace {

// The learner id used for every file in these tests.
constexpr int Id = 3;
const QDate Today(2026, 12, 16); // a Wednesday

// Gives empty bytes when the file cannot be read.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records attempts numbered from what the history holds, for ever, telling each one written.
int WriteLoop(const QString &users)
{
    AttemptHistory history;
    // Runs in a child process and goes on only if the history reads or holds nothing, so each
    // child numbers on from what earlier children left; 2 and 3 are its exit codes for a bad open
    // and a failed record.
    if (history.Open(users, Id, Today) != AttemptHistory::OpenState::Read && history.Count() != 0)
        return 2;
    for (int n = history.Count();; ++n) {
        // The time and the screen seconds both grow with n, so the attempts stay in order and the
        // parent can check them by number.
        const Attempt a{
            QDateTime(Today, QTime(8, 0)).addSecs(n), u"Paczki\\i%1.xml"_s.arg(n), 3, n % 101, n, 1, 2};
        if (!history.Record(a))
            return 3;
        // The number is printed and flushed only after Record returns, so every number the parent
        // reads belongs to a stored attempt. The loop ends only when the process is killed.
        fprintf(stdout, "%d\n", n);
        fflush(stdout);
    }
}

// "2026-12-14 10:00|a.xml|3|80|600|120|30": an attempt of a table row.
Attempt attemptOf(const QString &row)
{
    // Fields in order: time to the minute, file, kind, score, screen seconds, seconds listened and
    // seconds spoken. The week-edge rows bear this out: 90 listened seconds show as 1.5 minutes.
    const QStringList f = row.split(u'|');
    return {QDateTime::fromString(f[0], u"yyyy-MM-dd HH:mm"),
            f[1],
            f[2].toInt(),
            f[3].toInt(),
            f[4].toInt(),
            f[5].toInt(),
            f[6].toInt()};
}

// "0|a.xml|3|1|2026-12-20": group, file, kind, has a result, repetition date.
ExerciseState exerciseOf(const QString &row)
{
    const QStringList f = row.split(u'|');
    // The fourth field is "1" when the exercise has a result, and an empty fifth field means no
    // repetition date.
    return {f[0].toInt(), f[1], f[2].toInt(), f[3] == u"1", f[4]};
}

// The figures in short: weeks with any minutes ("11:2.5/0.5"), family averages ("11:words=70"),
// groups ("G1:1/2") and days with repetitions due ("0:2").
QStringList summary(const ProgressFigures &f)
{
    // Builds four strings, one per expected column, with items joined by spaces; weeks are
    // numbered from the first week drawn and due days from today.
    QStringList minutes, scores, groups, due;
    static const char *const families[] = {"words", "sentences", "dialogues", "listening"};
    for (int w = 0; w < f.Weeks.size(); ++w) {
        const ProgressWeek &week = f.Weeks[w];
        if (week.MinutesListened > 0 || week.MinutesSpoken > 0)
            minutes << u"%1:%2/%3"_s.arg(w).arg(week.MinutesListened).arg(week.MinutesSpoken);
        for (int k = 0; k < FamilyCount; ++k)
            if (week.AverageScore[size_t(k)] >= 0)
                scores << u"%1:%2=%3"_s.arg(w)
                              .arg(QLatin1StringView(families[k]))
                              .arg(week.AverageScore[size_t(k)]);
    }
    for (const ProgressGroup &g : f.Groups)
        groups << u"%1:%2/%3"_s.arg(g.Title).arg(g.Done).arg(g.Untouched);
    for (int d = 0; d < f.Due.size(); ++d)
        if (f.Due[d].Due > 0)
            due << u"%1:%2"_s.arg(d).arg(f.Due[d].Due);
    return {minutes.join(u' '), scores.join(u' '), groups.join(u' '), due.join(u' ')};
}

} // namespace

class TstLearnerHistory : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    QString freshUsers(const QString &name)
    {
        // The temporary folder is shared by all test functions, so each one starts from its own
        // emptied subfolder.
        const QString users = dir.filePath(name);
        QDir(users).removeRecursively();
        QDir().mkpath(users);
        return users;
    }

private slots:
    void keepsEveryFieldAndReadsByDay()
    {
        const QString users = freshUsers(u"fields"_s);
        AttemptHistory history;
        // The first open on an empty folder creates the history.
        QCOMPARE(history.Open(users, Id, Today), AttemptHistory::OpenState::Created);
        // The three attempts fall on two days: the first one second before today's midnight, the
        // second at midnight exactly.
        const QList<Attempt> attempts = {
            {QDateTime(Today.addDays(-1), QTime(23, 59, 59)), u"a.xml"_s, 3, 80, 95, 40, 12},
            {QDateTime(Today, QTime(0, 0)), u"dial.xml"_s, 11, -1, 30, 20, 0},
            {QDateTime(Today, QTime(9, 5, 1)), u"Paczki\\ł1.xml"_s, 44, 0, 1, 0, 61},
        };
        QString error;
        for (const Attempt &a : attempts)
            QVERIFY2(history.Record(a, &error), qPrintable(error));
        history.Close();
        QCOMPARE(history.Open(users, Id, Today), AttemptHistory::OpenState::Read);
        // Since takes a whole day from its start: yesterday gives all three attempts, and today
        // leaves out the one at 23:59:59.
        QCOMPARE(history.Since(Today.addDays(-1)), attempts);
        QCOMPARE(history.Since(Today), attempts.mid(1));
        QCOMPARE(history.Count(), 3);
        // What the progress screen reads: sums per day and kind, and every exercise attempted.
        const QList<DayTotals> totals = {{Today.addDays(-1), 3, 1, 1, 80, 40, 12},
                                         {Today, 11, 1, 0, 0, 20, 0},
                                         {Today, 44, 1, 1, 0, 0, 61}};
        QCOMPARE(history.TotalsSince(Today.addDays(-1)), totals);
        QCOMPARE(history.TotalsSince(Today), totals.mid(1));
        // Each file and kind appears once; the expected order matches sorting by name, which puts
        // "Paczki" before the lowercase names.
        const QList<QPair<QString, int>> attempted = {
            {u"Paczki\\ł1.xml"_s, 44}, {u"a.xml"_s, 3}, {u"dial.xml"_s, 11}};
        QCOMPARE(history.Attempted(), attempted);
    }

    void unreadableFilesAreSetAside_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("not a database") << u"garbage"_s;
        QTest::newRow("another program's database") << u"foreign"_s;
        QTest::newRow("cut short") << u"truncated"_s;
        QTest::newRow("pages overwritten") << u"scribbled"_s;
    }
    void unreadableFilesAreSetAside()
    {
        QFETCH(QString, damage);
        const QString users = freshUsers(u"damaged-"_s + damage);
        // A statistics file with one recorded result is made first, so the test can show that its
        // bytes stay the same when the history is found damaged.
        QVERIFY(CreateEmptyStatisticsFile(users, Id));
        SmallCatalogue cat;
        LearnerSettings settings = LearnerSettings::Defaults();
        ResultPanelState panel{true, true, 0, 77};
        QVERIFY(RecordExerciseResult(*cat.e1, panel, settings, Today, users, Id));
        const QByteArray statistics = readAll(StatisticsPath(users, Id));
        const QString path = HistoryPath(users, Id);
        if (damage == u"garbage") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A file that is not a database at all.
            file.write(QByteArray("SQLite format 2\0", 16) + QByteArray(5000, 'x'));
        } else if (damage == u"foreign") {
            // A working SQLite database, but one with a table of its own and none of the
            // history's.
            auto db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"foreign"_s);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(u"CREATE TABLE notes(text TEXT)"_s));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(u"foreign"_s);
        } else {
            AttemptHistory history;
            QVERIFY(history.Open(users, Id, Today) == AttemptHistory::OpenState::Created);
            // 400 attempts with long file names give a file of several 4096-byte pages for the two
            // kinds of damage that follow.
            QList<Attempt> many;
            for (int n = 0; n < 400; ++n)
                many.append({QDateTime(Today, QTime(7, 0)), u"x.xml"_s.repeated(20), 1, n % 100, n, 0, 0});
            QVERIFY(history.RecordMany(many));
            history.Close(); // the log is folded into the file
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            if (damage == u"truncated") {
                // Half the file is cut away.
                QVERIFY(file.resize(file.size() / 2));
            } else {
                for (qint64 at = 4096; at < file.size(); at += 4096) { // every page's header
                    file.seek(at);
                    file.write(QByteArray(700, '\xA5'));
                }
            }
        }
        // The damaged bytes, to compare with the copy that is set aside.
        const QByteArray before = readAll(path);

        AttemptHistory history;
        QString error;
        // The open reports Damaged with an error text, moves the file aside under a name holding
        // ".damaged-" and today's date with its bytes unchanged, and starts an empty history that
        // takes new attempts.
        QCOMPARE(history.Open(users, Id, Today, &error), AttemptHistory::OpenState::Damaged);
        QVERIFY(!error.isEmpty());
        QVERIFY(history.DamagedCopy().contains(u".damaged-2026-12-16"_s));
        QCOMPARE(readAll(history.DamagedCopy()), before);
        QCOMPARE(history.Count(), 0);
        QVERIFY(history.Record({QDateTime(Today, QTime(12, 0)), u"a.xml"_s, 1, 90, 1, 0, 0}));
        QCOMPARE(history.Count(), 1);
        QCOMPARE(readAll(StatisticsPath(users, Id)), statistics);
    }

    void firstUseIsTrueOnce()
    {
        const QString users = freshUsers(u"first"_s);
        AttemptHistory history;
        // Before Open there is no history to keep the flag in, so nothing counts as first.
        QVERIFY(!history.FirstTime(u"progress-screen"_s)); // no history, no notice
        history.Open(users, Id, Today);
        QVERIFY(history.FirstTime(u"progress-screen"_s));
        QVERIFY(!history.FirstTime(u"progress-screen"_s));
        // The flag is stored in the history file, so after reopening it stays false.
        history.Close();
        history.Open(users, Id, Today);
        QVERIFY(!history.FirstTime(u"progress-screen"_s));
    }

    void profileDeletionTakesTheHistory()
    {
        const QString users = freshUsers(u"deletion"_s);
        QVERIFY(CreateLearnerData(users, Id));
        {
            AttemptHistory history;
            QCOMPARE(history.Open(users, Id, Today), AttemptHistory::OpenState::Created);
            QVERIFY(history.Record({QDateTime(Today, QTime(7, 0)), u"a.xml"_s, 1, 5, 1, 0, 0}));
        }
        QVERIFY(QFileInfo::exists(HistoryPath(users, Id)));
        // The returned list is expected to be empty, and the folder is left with no files, the
        // history included.
        QCOMPARE(DeleteLearnerData(users, Id), QStringList());
        QCOMPARE(QDir(users).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());

        // A history left under an id by hand is not given to the next profile with that id.
        QFile stray(HistoryPath(users, Id));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.write("left over");
        stray.close();
        QVERIFY(CreateLearnerData(users, Id));
        QVERIFY(!QFileInfo::exists(HistoryPath(users, Id)));
    }

    // A program killed at any moment of recording loses at most the attempt it was writing:
    // every attempt it reported written is there, in order, and the file opens as it is.
    void killedWritesLoseAtMostTheLastAttempt()
    {
        const QString users = freshUsers(u"killed"_s);
        // The fixed seed gives the same delays on each run: 0 to 15 milliseconds between the
        // child's first line and the kill.
        std::mt19937 random(29);
        std::uniform_int_distribution<int> delay(0, 15);
        constexpr int Kills = 300;
        int reported = 0; // attempts told written, over all children
        int unreported = 0;
        for (int kill = 0; kill < Kills; ++kill) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {u"--write-loop"_s, users});
            QVERIFY(child.waitForStarted());
            // Waiting for the first line means the child has opened the history and stored one
            // attempt before the delay starts.
            QVERIFY(child.waitForReadyRead(20000));
            QTest::qSleep(delay(random));
            child.kill();
            QVERIFY(child.waitForFinished());
            const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
            int last = -1;
            for (const QByteArray &line : lines)
                if (!line.isEmpty())
                    last = line.toInt();
            QVERIFY(last >= 0);
            // Numbers run on across children, so the last number plus one is the total told
            // written over all kills, which is why reported is assigned rather than added.
            reported = last + 1;

            AttemptHistory history;
            QCOMPARE(history.Open(users, Id, Today), AttemptHistory::OpenState::Read);
            const int kept = history.Count();
            // At most one more attempt is kept than was told: the one stored when the kill came
            // before its number was printed.
            QVERIFY2(kept >= reported && kept <= reported + 1,
                     qPrintable(u"kill %1: %2 kept, %3 reported"_s.arg(kill).arg(kept).arg(reported)));
            unreported += kept - reported;
            // Every 50th kill the whole history is read back, and its screen seconds must run 0,
            // 1, 2 and so on with no gap, as WriteLoop numbered them.
            if (kill % 50 == 49) { // and in order, with nothing between
                const QList<Attempt> all = history.Since(Today);
                for (int n = 0; n < all.size(); ++n)
                    QCOMPARE(all[n].ScreenSeconds, n);
            }
        }
        // No kill may have left a file that a later open found damaged.
        QVERIFY(QDir(users).entryList({u"*.damaged*"_s}).isEmpty());
        qInfo("%d kills, %d attempts kept, %d written but not yet reported when killed", Kills, reported,
              unreported);
    }

    void progressFigures_data()
    {
        QTest::addColumn<QStringList>("attempts");
        QTest::addColumn<QStringList>("exercises");
        QTest::addColumn<QStringList>("expected"); // minutes, scores, groups, due

        // A new learner: no attempts, two untouched exercises in G0 and nothing due.
        QTest::newRow("new learner") << QStringList() << QStringList{u"0|a.xml|3|0|"_s, u"0|b.xml|4|0|"_s}
                                     << QStringList{{}, {}, u"G0:0/2"_s, {}};
        // The first week drawn starts on Monday 2026-09-28; this week (from 2026-12-14) is the 12th.
        QTest::newRow("week edges") << QStringList{u"2026-09-27 23:00|a.xml|3|10|60|60|60"_s,
                                                   u"2026-09-28 00:00|a.xml|3|20|60|90|30"_s,
                                                   u"2026-12-13 23:59|a.xml|3|30|60|120|0"_s,
                                                   u"2026-12-14 00:00|a.xml|3|40|60|30|6"_s,
                                                   u"2026-12-16 12:00|a.xml|3|60|60|30|0"_s,
                                                   u"2026-12-17 08:00|a.xml|3|90|60|600|0"_s}
                                    << QStringList{u"0|a.xml|3|0|"_s}
                                    << QStringList{u"0:1.5/0.5 10:2/0 11:1/0.1"_s,
                                                   u"0:words=20 10:words=30 11:words=50"_s,
                                                   u"G0:1/0"_s,
                                                   {}};
        // Attempts of many kinds in one week; the dialogue attempt scored -1 still adds its 300
        // listened seconds as 5 minutes.
        QTest::newRow("families") << QStringList{u"2026-12-15 10:00|a.xml|3|80|0|0|0"_s,
                                                 u"2026-12-15 10:05|b.xml|4|61|0|0|0"_s,
                                                 u"2026-12-15 10:10|Paczki\\w.xml|44|90|0|0|0"_s,
                                                 u"2026-12-15 10:15|s.xml|21|50|0|0|0"_s,
                                                 u"2026-12-15 10:20|d.xml|11|-1|600|300|0"_s,
                                                 u"2026-12-15 10:25|d.xml|14|35|0|0|0"_s,
                                                 u"2026-12-15 10:30|f.xml|8|100|0|0|0"_s,
                                                 u"2026-12-15 10:35|o.xml|52|0|0|0|0"_s,
                                                 u"2026-12-15 10:40|p.xml|102|70|0|0|0"_s}
                                  << QStringList()
                                  << QStringList{
                                         u"11:5/0"_s,
                                         u"11:words=77 11:sentences=50 11:dialogues=35 11:listening=50"_s,
                                         {},
                                         {}};
        // In G0, a.xml is done by its result and b.xml by its attempt in the history, which leaves
        // c.xml untouched. In G1 only d.xml of kind 11 has a result, so d.xml of kind 14, though
        // the same file, stays untouched.
        QTest::newRow("done by statistics or history")
            << QStringList{u"2026-12-01 10:00|b.xml|4|10|0|0|0"_s, u"2026-12-01 10:00|a.xml|7|10|0|0|0"_s}
            << QStringList{u"0|a.xml|3|1|"_s,          u"0|b.xml|4|0|"_s,  u"0|c.xml|1|0|"_s,
                           u"1|Paczki\\i.xml|41|0|"_s, u"1|d.xml|11|1|"_s, u"1|d.xml|14|0|"_s}
            << QStringList{{}, u"9:words=10"_s, u"G0:2/1 G1:1/2"_s, {}};
        // A past date and today's date both fall on day 0, the two dates of tomorrow on day 1, and
        // thirteen days ahead on day 13. Fourteen days ahead falls outside, and "0" and a month 13
        // count as no date.
        QTest::newRow("repetitions due")
            << QStringList() << QStringList{u"0|a.xml|3|1|2026-12-01"_s, u"0|b.xml|3|1|2026-12-16"_s,
                                            u"0|c.xml|3|1|2026-12-17"_s, u"0|d.xml|3|1|2026-12-29"_s,
                                            u"0|e.xml|3|1|2026-12-30"_s, u"0|f.xml|3|1|0"_s,
                                            u"0|g.xml|3|1|2026-13-01"_s, u"0|h.xml|3|1|2026-12-17"_s}
            << QStringList{{}, {}, u"G0:8/0"_s, u"0:2 1:2 13:1"_s};
    }
    void progressFigures()
    {
        QFETCH(QStringList, attempts);
        QFETCH(QStringList, exercises);
        QFETCH(QStringList, expected);
        QList<Attempt> history;
        for (const QString &row : attempts)
            history << attemptOf(row);
        QList<ExerciseState> states;
        for (const QString &row : exercises)
            states << exerciseOf(row);
        // The groups are given by title, in the order of the group numbers used in the exercise
        // rows.
        const ProgressFigures figures = ComputeProgress(history, states, {{u"G0"_s}, {u"G1"_s}}, Today);
        QCOMPARE(figures.Weeks.size(), ProgressWeeks);
        QCOMPARE(figures.Weeks.first().Monday, QDate(2026, 9, 28));
        QCOMPARE(figures.Due.size(), DueDays);
        QStringList got = summary(figures);
        // Groups without exercises are drawn as empty rows; the table leaves them out.
        got[2] = got[2].split(u' ').filter(QRegularExpression(u":[1-9]|/[1-9]"_s)).join(u' ');
        QCOMPARE(got, expected);
    }

    void catalogueExercisesAreTheLeavesOfEachGroup()
    {
        SmallCatalogue cat;
        // These two settings show up as the fourth and fifth fields of the i2 and b.xml rows.
        cat.i2->HasResult = true;
        cat.e2->RepeatDate = u"2026-12-20"_s;
        QList<ExerciseState> exercises;
        QList<ProgressGroup> groups;
        // Each top-level group gives one entry, and an exercise directly under the root gives a
        // group of its own, titled by the exercise. The package node is not listed; its items are,
        // under the package's group.
        CatalogueExercises(cat.tree, exercises, groups);
        QStringList titles;
        for (const ProgressGroup &g : groups)
            titles << g.Title;
        QCOMPARE(titles, (QStringList{u"Grupa 1"_s, u"Grupa 2"_s, u"C"_s}));
        QStringList rows;
        for (const ExerciseState &e : exercises)
            rows << u"%1|%2|%3|%4|%5"_s.arg(e.Group)
                        .arg(e.FileName)
                        .arg(e.Kind)
                        .arg(int(e.HasResult))
                        .arg(e.RepeatDate);
        QCOMPARE(rows,
                 (QStringList{u"0|a.xml|1|0|"_s, u"0|Paczki\\i1.xml|1|0|"_s, u"0|Paczki\\i2.xml|3|1|"_s,
                              u"0|Paczki\\i3.xml|11|0|"_s, u"1|b.xml|4|0|2026-12-20"_s, u"2|c.xml|7|0|"_s}));
    }
};

int main(int argc, char **argv)
{
    // The application object is made before either branch, since the child writer opens the
    // history too.
    QCoreApplication app(argc, argv);
    // Started with --write-loop and a folder, the test binary becomes the writer child of the kill
    // test instead of running the tests.
    if (argc == 3 && qstrcmp(argv[1], "--write-loop") == 0)
        return WriteLoop(QString::fromLocal8Bit(argv[2]));
    TstLearnerHistory test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_learner_history.moc"
