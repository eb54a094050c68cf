// Progress statistics: recording and rescheduling a result, the ancestors' averages,
// loading into the catalogue, due repetitions, and damaged or interrupted files.

#include "LearnerFixtures.h"

#include "learner/Struct_Config.h"
#include "learner/Struct_Stat.h"
#include "utils/SystemMessage.h"
#include "utils/Utils.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Learner;

namespace {

// A fixed day for every test, so each expected repeat date and last date can be worked out from it
// rather than from the clock.
const QDate Today(2026, 12, 10);
// The learner number passed to every statistics call. file() builds the statistics path from it,
// so all tests read and write the same learner's file.
constexpr int Learner3 = 3;

// Settings used by the tests that record a result. They differ from the defaults only in whether
// repetitions are scheduled and in the score limit above which an exercise retires. The default
// limit of 61 matches the boundary rows of the scheduling table.
LearnerSettings Scheduling(bool on, int threshold = 61)
{
    LearnerSettings s = LearnerSettings::Defaults();
    s.ScheduleRepetitions = on;
    s.RepetitionThreshold = threshold;
    return s;
}

// A result panel that is present and visible with the given score. The tests expect
// RecordExerciseResult to write for such a panel only, and to write only once per panel, so each
// recording needs a fresh panel.
ResultPanelState Shown(int value)
{
    ResultPanelState panel;
    panel.Present = true;
    panel.Visible = true;
    panel.Value = value;
    return panel;
}

// Returns an empty array when the file cannot be opened, so a comparison against a copy that was
// never made fails instead of crashing.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// This many distinct records make a save take long enough for the child process to be killed
// partway through writing.
constexpr int LargeFileRecords = 3000;

// Each record has its own loopN.xml name and a valid date=factor schedule, so the whole file loads
// as Read. The catalogue's exercises find none of their own records in it.
QByteArray LargeStatistics()
{
    QByteArray xml("<?xml version=\"1.0\"?><cwiczenia>");
    for (int i = 0; i < LargeFileRecords; ++i)
        xml += "<plik nazwa=\"loop" + QByteArray::number(i) +
               ".xml\"><dane id=\"1\"><data>01-12-2026</data><postep>50</postep><czas>00:00:00</czas>"
               "<datapowtorka>2026-12-04=2</datapowtorka><posteppowtorka>50</posteppowtorka></dane></plik>";
    return xml + "</cwiczenia>";
}

// Writes results for ever on a large file, to be killed in the middle of a save.
int SaveLoop(const QString &users)
{
    SmallCatalogue cat;
    for (int round = 0;; ++round) {
        ResultPanelState panel = Shown(round % 101);
        RecordExerciseResult(*cat.e2, panel, Scheduling(true), Today, users, Learner3);
    }
}

} // namespace

// `shown` collects the text of each system message the code under test raises, so tests can check
// how many were raised and what they say.
class TstLearnerStats : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QStringList shown;
    QString users() const { return dir.path(); }
    // The statistics file of learner 3 inside the temporary folder.
    QString file() const { return StatisticsPath(users(), Learner3); }

private slots:
    void initTestCase()
    {
        // Points QStandardPaths at its test locations, so the run does not touch the user's real
        // folders.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
        // Routes system errors into `shown` instead of displaying them. Only the message text is
        // kept; the first argument is ignored.
        Utils::SetSystemErrorHandler([this](const QString &, const QString &text) { shown << text; });
    }
    void init()
    {
        // Runs before every test. It clears the captured messages and deletes every plain file in
        // the folder, including .damaged copies left by earlier tests. It then starts each test
        // from a freshly created empty statistics file.
        shown.clear();
        for (const QString &name : QDir(users()).entryList(QDir::Files))
            QFile::remove(users() + QLatin1Char('/') + name);
        QVERIFY(CreateEmptyStatisticsFile(users(), Learner3));
    }

    // Rows give the stored schedule, the score and the limit, then the expected schedule. The new
    // interval is 3 × the new factor days. For example, factor 4 and score 40 double to 8, giving
    // 24 days. Score 15 or less restarts at factor 1 and 3 days. An empty date means a first
    // result: factor 1 whatever was stored. A score above the limit stores "0" and keeps the
    // factor.
    void scheduling_data()
    {
        QTest::addColumn<QString>("repeatDate");
        QTest::addColumn<int>("factor");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<QString>("expectedDate");
        QTest::addColumn<int>("expectedFactor");
        const QString earlier = QStringLiteral("2026-11-30");
        // Year-first repeat text for a day `days` after Today, in the same format the code under
        // test writes.
        const auto in = [](int days) { return RepeatDateText(Today.addDays(days)); };
        QTest::addRow("first result 100") << QString() << 8 << 100 << 61 << in(3) << 1;
        QTest::addRow("first result 0") << QString() << 1 << 0 << 61 << in(3) << 1;
        QTest::addRow("15 starts again") << earlier << 4 << 15 << 61 << in(3) << 1;
        QTest::addRow("16 doubles") << earlier << 1 << 16 << 61 << in(6) << 2;
        QTest::addRow("between doubles") << earlier << 4 << 40 << 61 << in(24) << 8;
        QTest::addRow("equal to T doubles") << earlier << 2 << 61 << 61 << in(12) << 4;
        // Retiring keeps the stored factor of 2 and writes the literal date "0" instead of a day.
        QTest::addRow("above T retires") << earlier << 2 << 62 << 61 << QStringLiteral("0") << 2;
        // A retired exercise scored under the limit is scheduled again as if it had a date. Its
        // factor doubles from the stored 4.
        QTest::addRow("retired then failing") << QStringLiteral("0") << 4 << 40 << 61 << in(24) << 8;
        QTest::addRow("retired then 10") << QStringLiteral("0") << 4 << 10 << 61 << in(3) << 1;
        // A score equal to the limit doubles the factor even when the limit is 100, so 100 never
        // retires.
        QTest::addRow("100 with T 100") << earlier << 1 << 100 << 100 << in(6) << 2;
    }
    void scheduling()
    {
        QFETCH(QString, repeatDate);
        QFETCH(int, factor);
        QFETCH(int, score);
        QFETCH(int, threshold);
        QFETCH(QString, expectedDate);
        QFETCH(int, expectedFactor);
        SmallCatalogue cat;
        cat.e1->RepeatDate = repeatDate;
        cat.e1->RepeatFactor = factor;
        ResultPanelState panel = Shown(score);
        // The panel's score must land in both Progress and RepeatProgress whatever the schedule
        // does.
        QVERIFY(RecordExerciseResult(*cat.e1, panel, Scheduling(true, threshold), Today, users(), Learner3));
        QCOMPARE(cat.e1->RepeatDate, expectedDate);
        QCOMPARE(cat.e1->RepeatFactor, expectedFactor);
        QCOMPARE(cat.e1->RepeatProgress, score);
        QCOMPARE(cat.e1->Progress, score);
        const QDomElement rec = Record(ReadStatistics(file()), QStringLiteral("a.xml"), 1);
        // The file stores the schedule as one text, the date and the factor joined by '='.
        QCOMPARE(rec.firstChildElement(QStringLiteral("datapowtorka")).text(),
                 expectedDate + QLatin1Char('=') + QString::number(expectedFactor));
    }

    // With scheduling off, the score, last date and time are updated, but the three repeat fields
    // keep exactly what was set before. The last date is day-first, unlike the year-first repeat
    // date.
    void schedulingOff()
    {
        SmallCatalogue cat;
        cat.e1->RepeatDate = QStringLiteral("2026-11-30");
        cat.e1->RepeatFactor = 4;
        cat.e1->RepeatProgress = 30;
        ResultPanelState panel = Shown(90);
        QVERIFY(RecordExerciseResult(*cat.e1, panel, Scheduling(false), Today, users(), Learner3));
        QCOMPARE(cat.e1->Progress, 90);
        QCOMPARE(cat.e1->LastDate, QStringLiteral("10-12-2026"));
        QCOMPARE(cat.e1->Time, QStringLiteral("00:00:00"));
        QCOMPARE(cat.e1->RepeatDate, QStringLiteral("2026-11-30"));
        QCOMPARE(cat.e1->RepeatFactor, 4);
        QCOMPARE(cat.e1->RepeatProgress, 30);
    }

    // The record as written, and the ancestors' truncated means: groups and the root share
    // the key ("", 0), so the root's mean is what remains there.
    void recordAndAncestors()
    {
        SmallCatalogue cat;
        ResultPanelState panel = Shown(80);
        QVERIFY(RecordExerciseResult(*cat.i1, panel, Scheduling(true), Today, users(), Learner3));
        // Recording stamps the panel with a tag. recordedOncePerPanelTag relies on this to refuse
        // a second write for the same panel.
        QCOMPARE(panel.Tag, 1);
        // i2 has 0, i3 (kind 11) has no score: (80 + 0) / 2.
        QCOMPARE(cat.pkg->Progress, 40);
        QCOMPARE(cat.g1->Progress, 20);         // (a 0 + package 40) / 2
        QCOMPARE(cat.tree.Root()->Progress, 6); // (20 + 0 + 0) / 3, truncated

        // The file holds exactly three records: the item's, the package's (kind 101) and the one
        // shared by the group and the root. The shared one ends up with the root's 6, not the
        // group's 20.
        const QDomDocument doc = ReadStatistics(file());
        const QDomElement rec = Record(doc, QStringLiteral("Paczki\\i1.xml"), 1);
        QStringList children;
        // Collects every child of the record in order, so the comparison also fixes the element
        // order and the absence of extra elements.
        for (QDomElement c = rec.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            children << c.tagName() + QLatin1Char(':') + c.text();
        QCOMPARE(children,
                 (QStringList{QStringLiteral("data:10-12-2026"), QStringLiteral("postep:80"),
                              QStringLiteral("czas:00:00:00"), QStringLiteral("datapowtorka:2026-12-13=1"),
                              QStringLiteral("posteppowtorka:80")}));
        QCOMPARE(Record(doc, QStringLiteral("p.xml"), 101).firstChildElement(QStringLiteral("postep")).text(),
                 QStringLiteral("40"));
        const QDomElement shared = Record(doc, QString(), 0);
        QCOMPARE(shared.firstChildElement(QStringLiteral("postep")).text(), QStringLiteral("6"));
        // The shared record has an empty date and factor 1.
        QCOMPARE(shared.firstChildElement(QStringLiteral("datapowtorka")).text(), QStringLiteral("=1"));
        QCOMPARE(doc.documentElement().elementsByTagName(QStringLiteral("plik")).size(), 3);
    }

    // A package reaches 100 % once every item that can earn a score has it: an item that
    // never earns one counts in no average, even with an old record of 0 loaded into it.
    void itemsWithoutScoreStayOutOfAverages_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addRow("reading view") << 26;
        QTest::addRow("role play, no screen") << 12;
        QTest::addRow("word presentation") << 41;
        QTest::addRow("pronunciation, no screen") << 42;
        QTest::addRow("recognition, no screen") << 44;
        QTest::addRow("spelling, no screen") << 48;
    }
    void itemsWithoutScoreStayOutOfAverages()
    {
        QFETCH(int, kind);
        SmallCatalogue cat;
        // Adds a fourth item of the tested kind under the package.
        Course::TElement *extra =
            cat.Node(cat.pkg, 0, kind, u"Paczki\\x.xml", u"Extra", Course::NodeType::PackageItem);
        // For these kinds the defaults give Progress -1, which keeps the item out of means.
        SetStatisticsDefaults(*extra);
        QCOMPARE(extra->Progress, -1);
        // Mimics an old record of 0 loaded into the node. The package must still reach 100, so
        // exclusion goes by kind and not by the -1 value.
        extra->Progress = 0;
        for (Course::TElement *item : {cat.i1, cat.i2}) {
            ResultPanelState panel = Shown(100);
            QVERIFY(RecordExerciseResult(*item, panel, Scheduling(true), Today, users(), Learner3));
        }
        QCOMPARE(cat.pkg->Progress, 100);
        QCOMPARE(Record(ReadStatistics(file()), QStringLiteral("p.xml"), 101)
                     .firstChildElement(QStringLiteral("postep"))
                     .text(),
                 QStringLiteral("100"));
    }

    void recordedOncePerPanelTag()
    {
        SmallCatalogue cat;
        ResultPanelState panel = Shown(70);
        QVERIFY(RecordExerciseResult(*cat.e2, panel, Scheduling(true), Today, users(), Learner3));
        // Bytes of the file after the first write, used to prove the later calls change nothing.
        const QByteArray once = ReadAll(file());
        panel.Value = 20; // leaving the screen again after the same check
        // The call still returns true, but the same tag means no write and the node keeps 70.
        QVERIFY(RecordExerciseResult(*cat.e2, panel, Scheduling(true), Today, users(), Learner3));
        QCOMPARE(ReadAll(file()), once);
        QCOMPARE(cat.e2->Progress, 70);

        ResultPanelState hidden = Shown(50);
        hidden.Visible = false;
        ResultPanelState absent;
        // A hidden panel and a default-built one both return true yet write nothing. The hidden
        // panel is not tagged.
        QVERIFY(RecordExerciseResult(*cat.e1, hidden, Scheduling(true), Today, users(), Learner3));
        QVERIFY(RecordExerciseResult(*cat.e1, absent, Scheduling(true), Today, users(), Learner3));
        QCOMPARE(ReadAll(file()), once);
        QCOMPARE(hidden.Tag, 0);
    }

    void scorelessKindGetsDatedRecord()
    {
        SmallCatalogue cat;
        ResultPanelState absent;
        // Kind 11 has no score, yet it gets a record with the day, progress -1 and an empty date
        // with factor 1. It is marked as having a result, and its package record is written too.
        QVERIFY(RecordExerciseResult(*cat.i3, absent, Scheduling(true), Today, users(), Learner3));
        const QDomElement rec = Record(ReadStatistics(file()), QStringLiteral("Paczki\\i3.xml"), 11);
        QCOMPARE(rec.firstChildElement(QStringLiteral("postep")).text(), QStringLiteral("-1"));
        QCOMPARE(rec.firstChildElement(QStringLiteral("data")).text(), QStringLiteral("10-12-2026"));
        QCOMPARE(rec.firstChildElement(QStringLiteral("datapowtorka")).text(), QStringLiteral("=1"));
        QVERIFY(cat.i3->HasResult);
        QVERIFY(!Record(ReadStatistics(file()), QStringLiteral("p.xml"), 101).isNull());
    }

    void loadRoundTrip()
    {
        // The first catalogue writes two results. The second, built fresh, must read them back
        // from the file alone.
        SmallCatalogue first;
        ResultPanelState a = Shown(55);
        ResultPanelState b = Shown(100);
        RecordExerciseResult(*first.e1, a, Scheduling(true), Today, users(), Learner3);
        RecordExerciseResult(*first.i2, b, Scheduling(true), Today, users(), Learner3);

        SmallCatalogue second;
        // Stale values in every node show that loading overwrites found records and resets the
        // rest.
        for (Course::TElement *n : second.list) { // what the learner before left in the nodes
            n->Progress = 99;
            n->RepeatDate = QStringLiteral("2020-01-01");
            n->HasResult = true;
        }
        // No message is expected for a file read whole; see the final check on `shown`.
        const StatisticsLoadResult r = LoadStatistics(second.list, users(), Learner3, Today);
        QCOMPARE(r.State, StatisticsFileState::Read);
        QCOMPARE(second.e1->Progress, 55);
        QCOMPARE(second.e1->LastDate, QStringLiteral("10-12-2026"));
        QCOMPARE(second.e1->Time, QStringLiteral("00:00:00"));
        // Three days after Today at factor 1, as the scheduling table gives for a first result.
        QCOMPARE(second.e1->RepeatDate, QStringLiteral("2026-12-13"));
        QCOMPARE(second.e1->RepeatFactor, 1);
        QCOMPARE(second.e1->RepeatProgress, 55);
        QCOMPARE(second.i2->Progress, 100);
        // The package's loaded mean equals the one computed when recording.
        QCOMPARE(second.pkg->Progress, first.pkg->Progress);
        QVERIFY(second.g2->HasResult); // the shared ("", 0) record
        // Nodes without a record get the defaults, not the previous values.
        QVERIFY(!second.e2->HasResult);
        QCOMPARE(second.e2->Progress, 0);
        QCOMPARE(second.e2->RepeatDate, QString());
        // A scoreless kind without a record defaults to -1 in both progress fields, whereas e2
        // defaults to 0.
        QCOMPARE(second.i3->Progress, -1);
        QCOMPARE(second.i3->RepeatProgress, -1);
        QVERIFY(shown.isEmpty());
    }

    // The first record of (file, kind) in document order; a bad record is skipped alone.
    void loadSearchAndBadRecords()
    {
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // e1 is a.xml with kind 1. The first a.xml record has kind 3 and A.XML differs in case, so
        // neither matches. The expected 42 comes from the first kind-1 dane of the next a.xml, not
        // the 43 after it. b.xml's non-numeric postep and c.xml's schedule without "=factor" are
        // each skipped and counted.
        f.write(
            "<?xml version=\"1.0\"?><cwiczenia>"
            "<plik nazwa=\"a.xml\"><dane id=\"3\"><postep>11</postep><posteppowtorka>1</posteppowtorka>"
            "<datapowtorka>=1</datapowtorka></dane></plik>"
            "<plik nazwa=\"A.XML\"><dane id=\"1\"><postep>12</postep><posteppowtorka>1</posteppowtorka>"
            "<datapowtorka>=1</datapowtorka></dane></plik>"
            "<plik nazwa=\"a.xml\"><dane "
            "id=\"1\"><data>01-12-2026</data><postep>42</postep><czas>00:00:00</czas>"
            "<datapowtorka>2026-12-04=2</datapowtorka><posteppowtorka>42</posteppowtorka></dane>"
            "<dane "
            "id=\"1\"><postep>43</postep><posteppowtorka>1</posteppowtorka><datapowtorka>=1</datapowtorka>"
            "</dane></plik>"
            "<plik nazwa=\"b.xml\"><dane id=\"4\"><postep>x</postep><posteppowtorka>1</posteppowtorka>"
            "<datapowtorka>=1</datapowtorka></dane></plik>"
            "<plik nazwa=\"c.xml\"><dane id=\"7\"><postep>5</postep><posteppowtorka>5</posteppowtorka>"
            "<datapowtorka>2026-12-20</datapowtorka></dane></plik>"
            "</cwiczenia>");
        f.close();
        SmallCatalogue cat;
        const StatisticsLoadResult r = LoadStatistics(cat.list, users(), Learner3, Today);
        QCOMPARE(r.State, StatisticsFileState::Read);
        QCOMPARE(r.SkippedRecords, 2); // b.xml's postep, c.xml's missing factor
        QCOMPARE(cat.e1->Progress, 42);
        QCOMPARE(cat.e1->RepeatDate, QStringLiteral("2026-12-04"));
        QCOMPARE(cat.e1->RepeatFactor, 2);
        // The skipped records leave their nodes without a result, while the rest of the file still
        // loads.
        QVERIFY(!cat.e2->HasResult);
        QVERIFY(!cat.e3->HasResult);
    }

    void missingFileIsCreated()
    {
        // Removes the file that init made, so loading finds nothing.
        QFile::remove(file());
        SmallCatalogue cat;
        cat.e1->Progress = 77;
        const StatisticsLoadResult r = LoadStatistics(cat.list, users(), Learner3, Today);
        QCOMPARE(r.State, StatisticsFileState::Missing);
        QCOMPARE(shown,
                 QStringList{QStringLiteral("Brak pliku ze statystykami! Plik został stworzony ponownie! ")});
        // A missing file resets nodes to defaults; the 77 set before does not survive.
        QCOMPARE(cat.e1->Progress, 0);
        QCOMPARE(ReadStatistics(file()).documentElement().tagName(), QStringLiteral("cwiczenia"));
    }

    // A missing file that cannot be made again is said so, not said re-created.
    void missingFileThatCannotBeMade()
    {
        SmallCatalogue cat;
        // The learner folder does not exist, so the file can be neither found nor created.
        const StatisticsLoadResult r =
            LoadStatistics(cat.list, users() + QStringLiteral("/gone"), Learner3, Today);
        QCOMPARE(r.State, StatisticsFileState::Failed);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(!shown[0].contains(QStringLiteral("stworzony ponownie")) &&
                     shown[0].contains(QStringLiteral("folder nie istnieje")),
                 qPrintable(shown[0]));
    }

    void damagedFileIsKeptAndReported()
    {
        // Cut off inside a tag, so the XML cannot parse.
        const QByteArray damaged(
            "<?xml version=\"1.0\"?><cwiczenia><plik nazwa=\"a.xml\"><dane id=\"1\"><post");
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(damaged);
        f.close();
        SmallCatalogue cat;
        const StatisticsLoadResult r = LoadStatistics(cat.list, users(), Learner3, Today);
        QCOMPARE(r.State, StatisticsFileState::Damaged);
        // The copy keeps the damaged bytes unchanged. Its name ends in ".damaged-" and Today in
        // yyyy-MM-dd form.
        QCOMPARE(ReadAll(r.DamagedCopy), damaged);
        QVERIFY(r.DamagedCopy.endsWith(Today.toString(u"'.damaged-'yyyy-MM-dd")));
        QCOMPARE(shown.size(), 1);
        // The one message names both the original and the copy in native separators.
        QVERIFY(shown[0].contains(QDir::toNativeSeparators(file())));
        QVERIFY(shown[0].contains(QDir::toNativeSeparators(r.DamagedCopy)));
        // The damaged file is replaced by a new valid statistics document.
        QCOMPARE(ReadStatistics(file()).documentElement().tagName(), QStringLiteral("cwiczenia"));

        // A result recorded on a damaged file also keeps it first.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Well-formed XML with a different root element is also treated as damaged, this time when
        // a result is recorded rather than on load.
        f.write("<statystyki/>");
        f.close();
        ResultPanelState panel = Shown(10);
        QVERIFY(RecordExerciseResult(*cat.e1, panel, Scheduling(true), Today, users(), Learner3));
        // The first copy name for the day is taken, so this copy gets "-2" appended.
        QCOMPARE(ReadAll(r.DamagedCopy + QStringLiteral("-2")), QByteArray("<statystyki/>"));
        // After keeping the copy, the result is written into a new valid file.
        QVERIFY(!Record(ReadStatistics(file()), QStringLiteral("a.xml"), 1).isNull());
    }

    // A file read in its own encoding is saved in it, so reading it again gives every
    // record, Polish file names included.
    void encodingSurvivesRecording_data() { AddEncodingRows(); }
    void encodingSurvivesRecording()
    {
        QFETCH(QString, declaration);
        // Each row from AddEncodingRows gives an XML declaration, the name of the encoding to
        // write the bytes in, and a byte sequence that must still be present after saving.
        QFETCH(QByteArray, scheme);
        QFETCH(QByteArray, marker);
        const QString name = QStringLiteral("Paczki\\świat.xml");
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Encoded(
            declaration + QStringLiteral("\n<cwiczenia>\n <plik nazwa=\"") + name +
                QStringLiteral("\">\n  <dane id=\"1\"><data>01-12-2026</data><postep>42</postep>"
                               "<czas>00:00:00</czas><datapowtorka>2026-12-04=2</datapowtorka>"
                               "<posteppowtorka>42</posteppowtorka></dane>\n </plik>\n</cwiczenia>\n"),
            scheme));
        f.close();
        // Round 0 loads the hand-written file and records 70 for e1. Round 1 loads the file that
        // round 0 saved: the Polish name must still match and e1 must read back 70.
        for (int round = 0; round < 2; ++round) {
            SmallCatalogue cat;
            cat.i1->FileName = name;
            QCOMPARE(LoadStatistics(cat.list, users(), Learner3, Today).State, StatisticsFileState::Read);
            QCOMPARE(cat.i1->Progress, 42);
            QCOMPARE(cat.e1->Progress, round ? 70 : 0);
            ResultPanelState panel = Shown(70);
            QVERIFY(RecordExerciseResult(*cat.e1, panel, Scheduling(true), Today, users(), Learner3));
        }
        QVERIFY(shown.isEmpty());
        // Qt's own reader, which goes by the declaration and the byte order mark, agrees.
        const QByteArray bytes = ReadAll(file());
        // On failure, the first 80 bytes are printed in hex to show the encoding actually written.
        QVERIFY2(bytes.contains(marker), bytes.left(80).toHex(' ').constData());
        QDomDocument doc;
        // QDomDocument parses the saved bytes on its own, independently of ReadStatistics.
        QVERIFY(doc.setContent(bytes));
        QCOMPARE(Record(doc, name, 1).firstChildElement(QStringLiteral("postep")).text(),
                 QStringLiteral("42"));
        QCOMPARE(Record(doc, QStringLiteral("a.xml"), 1).firstChildElement(QStringLiteral("postep")).text(),
                 QStringLiteral("70"));
    }

    // A damaged file is kept aside; every record that ended before the damage is carried
    // into the new file and loaded, and the learner is told how many.
    void damagedFileKeepsWholeRecords_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("recovered");
        QTest::addColumn<QString>("told");
        // A record cut inside a value. The first three rows leave three whole records before the
        // damage.
        const QByteArray half("<plik nazwa=\"c.xml\"><dane id=\"7\"><data>01-12-2026</data><pos");
        QTest::addRow("cut in a value") << half << 3 << QStringLiteral("Odzyskano z niego 3 wyniki");
        QTest::addRow("cut in a tag") << QByteArray("<plik nazwa=\"c.x") << 3 << QStringLiteral("3 wyniki");
        // Well-formed up to an undefined entity, so the parse fails there.
        QTest::addRow("unknown entity")
            << QByteArray("<plik nazwa=\"&x;\"></plik></cwiczenia>") << 3 << QStringLiteral("3 wyniki");
        QTest::addRow("zero bytes") << QByteArray(2000, '\0') << 3 << QStringLiteral("3 wyniki");
        // With an empty tail, the test body writes only an unfinished record, so nothing is whole
        // and the message is the one for no recovery.
        QTest::addRow("nothing whole") << QByteArray() << 0 << QStringLiteral("Nie udało się odzyskać");
    }
    void damagedFileKeepsWholeRecords()
    {
        QFETCH(QByteArray, tail);
        QFETCH(int, recovered);
        QFETCH(QString, told);
        // Builds one complete record with a fixed schedule of factor 4 and repeat progress 30.
        const auto record = [](const char *name, int kind, int progress) -> QByteArray {
            return QByteArray("<plik nazwa=\"") + name + "\"><dane id=\"" + QByteArray::number(kind) +
                   "\"><data>01-12-2026</data><postep>" + QByteArray::number(progress) +
                   "</postep><czas>00:00:00</czas><datapowtorka>2026-12-20=4</datapowtorka>"
                   "<posteppowtorka>30</posteppowtorka></dane></plik>\n";
        };
        QByteArray damaged("<?xml version=\"1.0\"?>\n<cwiczenia>\n");
        if (recovered)
            damaged += record("a.xml", 1, 42) + record("Paczki\\i1.xml", 1, 80) + record("b.xml", 4, 15);
        else
            damaged += "<plik nazwa=\"a.xml\"><dane id=\"1\"><postep>4";
        damaged += tail;
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(damaged);
        f.close();

        SmallCatalogue cat;
        const StatisticsLoadResult r = LoadStatistics(cat.list, users(), Learner3, Today);
        QCOMPARE(r.State, StatisticsFileState::Damaged);
        QCOMPARE(r.RecoveredRecords, recovered);
        QCOMPARE(ReadAll(r.DamagedCopy), damaged);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(told), qPrintable(shown[0]));
        // The recovered a.xml gives e1 42, and b.xml (kind 4) gives e2 factor 4. With nothing
        // recovered, e1 keeps the default progress 0 and e2 the default factor 1.
        QCOMPARE(cat.e1->Progress, recovered ? 42 : 0);
        QCOMPARE(cat.e2->RepeatFactor, recovered ? 4 : 1);

        // The new file holds them and reads without a word.
        shown.clear();
        // A second load of the rebuilt file must read cleanly and give the carried records, with
        // no further message.
        SmallCatalogue again;
        QCOMPARE(LoadStatistics(again.list, users(), Learner3, Today).State, StatisticsFileState::Read);
        QCOMPARE(again.i1->Progress, recovered ? 80 : 0);
        QCOMPARE(again.e2->Progress, recovered ? 15 : 0);
        QVERIFY(shown.isEmpty());
    }

    // Results of a repetition go to the catalogue: the exercise is no longer due, the next
    // repetition goes on from the new factor, and the ancestors' means are the catalogue's.
    void repetitionRecordsOnCatalogue()
    {
        SmallCatalogue cat;
        // i1 and i2 were due yesterday at factor 2. e1 has a score but no date, so it is not due.
        for (Course::TElement *n : {cat.i1, cat.i2}) {
            n->RepeatDate = QStringLiteral("2026-12-09");
            n->RepeatFactor = 2;
        }
        cat.e1->Progress = 90;
        Course::TDrzewo repetitions;
        QList<Course::TElement *> list;
        // Builds copies of the due nodes, with their ancestors, in `repetitions`, and lists them
        // in tree order. Here that is the group, the package and the two items.
        FindDueRepetitions(cat.tree, repetitions, list, Today);
        QCOMPARE(list.size(), 4); // group, package, i1, i2
        Course::TElement *copy = list[2];
        QCOMPARE(copy->FileName, QStringLiteral("Paczki\\i1.xml"));

        ResultPanelState first = Shown(40);
        // Recording on the copy updates the catalogue node as well. Score 40 doubles factor 2 to
        // 4, and the next date is 3 × 4 = 12 days on.
        QVERIFY(RecordExerciseResult(*copy, first, Scheduling(true), Today, users(), Learner3));
        QCOMPARE(cat.i1->RepeatFactor, 4);
        QCOMPARE(cat.i1->RepeatDate, RepeatDateText(Today.addDays(12)));
        QCOMPARE(copy->RepeatFactor, 4);
        QCOMPARE(cat.pkg->Progress, 20); // (40 + 0) / 2 over the package's items
        QCOMPARE(list[1]->Progress, 20); // its copy shows the same
        // The means are taken over the catalogue's children, so e1's 90 counts even though it was
        // never copied.
        QCOMPARE(cat.g1->Progress, 55);  // (90 + 20) / 2: a.xml counts though it is not due

        Course::TDrzewo again;
        // Run again on the same list: i1 now has a future date and drops out, while its ancestors
        // stay because i2 is still due.
        FindDueRepetitions(cat.tree, again, list, Today);
        QStringList titles;
        for (const Course::TElement *n : list)
            titles << Utils::GetField(3, n->Title, QLatin1Char('='));
        QCOMPARE(titles, (QStringList{QStringLiteral("Grupa 1"), QStringLiteral("Paczka"),
                                      QStringLiteral("Item 2")}));

        // Opened again from the old list, the copy goes on from factor 4.
        ResultPanelState second = Shown(40);
        // The copy in the old list is still live. Recording on it doubles 4 to 8, and a fresh load
        // from the file confirms the 8.
        QVERIFY(RecordExerciseResult(*copy, second, Scheduling(true), Today, users(), Learner3));
        QCOMPARE(cat.i1->RepeatFactor, 8);
        SmallCatalogue loaded;
        LoadStatistics(loaded.list, users(), Learner3, Today);
        QCOMPARE(loaded.i1->RepeatFactor, 8);
        QCOMPARE(loaded.pkg->Progress, 20);
    }

    // Numbers read from the file stay within what the program writes, so nothing computed
    // from them overflows.
    void numbersFromFileAreBounded_data()
    {
        QTest::addColumn<QByteArray>("postep");
        QTest::addColumn<QByteArray>("schedule");
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("factorAfter");
        // Factors far beyond what the program writes must end at MaxRepeatFactor after one more
        // doubling, not overflow.
        QTest::addRow("huge factor") << QByteArray("50") << QByteArray("2026-12-01=1073741824") << 50
                                     << MaxRepeatFactor;
        QTest::addRow("largest factor")
            << QByteArray("50") << QByteArray("2026-12-01=2147483647") << 50 << MaxRepeatFactor;
        // A negative factor reads as 1, so doubling gives 2.
        QTest::addRow("negative factor") << QByteArray("50") << QByteArray("2026-12-01=-8") << 50 << 2;
        // Progress above 100 reads as 100. The factor 2 then doubles to 4.
        QTest::addRow("huge progress") << QByteArray("2147483647") << QByteArray("2026-12-01=2") << 100 << 4;
        // A large negative progress reads as -1. An empty date means the next result counts as a
        // first one, giving factor 1.
        QTest::addRow("very negative progress") << QByteArray("-2147483648") << QByteArray("=1") << -1 << 1;
    }
    void numbersFromFileAreBounded()
    {
        QFETCH(QByteArray, postep);
        QFETCH(QByteArray, schedule);
        QFETCH(int, progress);
        QFETCH(int, factorAfter);
        QByteArray xml("<?xml version=\"1.0\"?><cwiczenia>");
        for (const char *name : {"Paczki\\i1.xml", "Paczki\\i2.xml"})
            xml += QByteArray("<plik nazwa=\"") + name + "\"><dane id=\"" + (name[8] == '1' ? "1" : "3") +
                   "\"><data>01-12-2026</data><postep>" + postep +
                   "</postep><czas>00:00:00</czas><datapowtorka>" + schedule +
                   "</datapowtorka><posteppowtorka>" + postep + "</posteppowtorka></dane></plik>";
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml + "</cwiczenia>");
        f.close();
        SmallCatalogue cat;
        QCOMPARE(LoadStatistics(cat.list, users(), Learner3, Today).State, StatisticsFileState::Read);
        QCOMPARE(cat.i1->Progress, progress);
        QCOMPARE(cat.i1->RepeatProgress, progress);

        // The package's mean over two items at the limit, and one more doubling.
        ResultPanelState panel = Shown(40);
        QVERIFY(RecordExerciseResult(*cat.i1, panel, Scheduling(true), Today, users(), Learner3));
        // i2 carries the loaded progress too. At -1 it is left out, so the mean is just 40. At 100
        // it gives (40 + 100) / 2 = 70.
        QCOMPARE(cat.pkg->Progress, progress < 0 ? 40 : (40 + progress) / 2);
        QCOMPARE(cat.i1->RepeatFactor, factorAfter);
        // The new date must still be a real day after Today, which a wrapped factor would break.
        QVERIFY(ParseRepeatDate(cat.i1->RepeatDate) > Today);
    }

    void dueRepetitions()
    {
        SmallCatalogue cat;
        // i1 (yesterday) and i2 (Today) are due, and so is e3 with its old one-digit date. e2
        // (tomorrow) and e1 (retired "0") are not.
        cat.i1->RepeatDate = QStringLiteral("2026-12-09");
        cat.i2->RepeatDate = QStringLiteral("2026-12-10");
        cat.e1->RepeatDate = QStringLiteral("0");
        cat.e2->RepeatDate = QStringLiteral("2026-12-11"); // tomorrow
        cat.e3->RepeatDate = QStringLiteral("2026-1-5");   // one-digit month and day read too
        // The catalogue package is expanded, but every copy must come out collapsed.
        cat.pkg->Expanded = true;

        Course::TDrzewo repetitions;
        // The list starts with a stale entry; the call replaces the contents rather than appending
        // to them.
        QList<Course::TElement *> list{cat.e1};
        FindDueRepetitions(cat.tree, repetitions, list, Today);
        QStringList titles;
        for (const Course::TElement *n : list) {
            titles << n->Title;
            QVERIFY(!n->Expanded);
        }
        // In the copies, the first title field follows list order, while the catalogue's i1 keeps
        // its own value.
        QCOMPARE(titles, (QStringList{QStringLiteral("0=0=Grupa 1"), QStringLiteral("1=1=Paczka"),
                                      QStringLiteral("2=2=Item 1"), QStringLiteral("3=2=Item 2"),
                                      QStringLiteral("4=0=C")}));
        // Copies are linked to copied parents, and a due node at the top goes under the new tree's
        // root.
        QCOMPARE(list[1]->Parent, list[0]);
        QCOMPARE(list[3]->Parent, list[1]);
        QCOMPARE(list[4]->Parent, repetitions.Root());
        QCOMPARE(list[2]->FileName, QStringLiteral("Paczki\\i1.xml"));
        QCOMPARE(cat.i1->Title, QStringLiteral("3=2=Item 1")); // the catalogue is left alone
    }

    void dueRepetitionsEmpty()
    {
        SmallCatalogue cat;
        // A day-first text is not read as a date at all, so it is never due, even five years on.
        cat.e1->RepeatDate = QStringLiteral("10-12-2026"); // not year first: never due
        Course::TDrzewo repetitions;
        QList<Course::TElement *> list;
        FindDueRepetitions(cat.tree, repetitions, list, Today.addYears(5));
        QVERIFY(list.isEmpty());
        // Only the new tree's root exists when nothing is due.
        QCOMPARE(repetitions.NodeCount(), 1);
    }

    // Killing the program in the middle of saving leaves a whole file, old or new.
    void killedSaveLeavesWholeFile()
    {
        // Replaces the empty file with the large one, so each save takes long enough to be caught
        // midway.
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(LargeStatistics());
        f.close();
        // Four kills at growing delays, 300 ms then 470, 640 and 810, land at different points of
        // the save.
        for (int attempt = 0; attempt < 4; ++attempt) {
            QProcess child;
            // Starts this same executable in save-loop mode; see main.
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--save-loop"), users()});
            QVERIFY(child.waitForStarted());
            QTest::qWait(300 + 170 * attempt);
            child.kill();
            QVERIFY(child.waitForFinished());
            const QDomDocument doc = ReadStatistics(file());
            QCOMPARE(doc.documentElement().tagName(), QStringLiteral("cwiczenia"));
            const int files = doc.documentElement().elementsByTagName(QStringLiteral("plik")).size();
            // The child only adds records for the catalogue, so a whole file, old or new, keeps at
            // least the records written at the start.
            QVERIFY2(files >= LargeFileRecords, qPrintable(QString::number(files)));
            // An interrupted save must not leave a file that the next load treats as damaged.
            QVERIFY(QDir(users()).entryList({QStringLiteral("*.damaged*")}).isEmpty());
        }
    }
};

int main(int argc, char **argv)
{
    // The application object is built first, so applicationFilePath and QProcess work in both
    // modes.
    QCoreApplication app(argc, argv);
    // The child mode is checked before QTest::qExec, so the test runner never sees the --save-loop
    // arguments.
    if (argc == 3 && qstrcmp(argv[1], "--save-loop") == 0)
        return SaveLoop(QString::fromLocal8Bit(argv[2]));
    TstLearnerStats test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_learner_stats.moc"
