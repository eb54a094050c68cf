// The learner's settings file: creation byte for byte, reading, saving, damaged files.

#include "LearnerFixtures.h"

#include "learner/LearnerExtras.h"
#include "learner/Struct_Config.h"
#include "utils/SystemMessage.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// A fixed day for every load. Damaged copies are named from it, so their names are known in
// advance.
const QDate Today(2026, 12, 10);
}

// Each test works on files of profile 3 directly in a temporary folder. System error texts are
// collected in shown instead of being displayed.
class TstLearnerSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Error texts reported during the current test.
    QStringList shown;

    // The temporary folder itself serves as the Users folder.
    QString users() const { return dir.path(); }
    QString path(int id = 3) const { return Learner::SettingsPath(users(), id); }
    // Writes raw bytes with no encoding applied, replacing any earlier content.
    void writeFile(const QByteArray &bytes, int id = 3)
    {
        QFile f(path(id));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Returns an empty array when the file cannot be opened, so an empty result also covers a
    // missing file.
    QByteArray readFile(const QString &p) const
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
        Utils::SetSystemErrorHandler([this](const QString &, const QString &text) { shown << text; });
    }
    void init()
    {
        // Only files are removed, so each test starts without settings, extras or damaged copies.
        shown.clear();
        for (const QString &name : QDir(users()).entryList(QDir::Files))
            QFile::remove(users() + QLatin1Char('/') + name);
    }

    // A save writes the bytes the file's declaration names, so the next login reads it.
    void encodingSurvivesSaving_data() { AddEncodingRows(); }
    void encodingSurvivesSaving()
    {
        QFETCH(QString, declaration);
        QFETCH(QByteArray, scheme);
        QFETCH(QByteArray, marker);
        // The declaration and body are encoded with the row's scheme, and the comment holds
        // non-ASCII letters so the encoding matters.
        writeFile(
            Encoded(declaration +
                        QStringLiteral("\n<!-- ustawienia świata -->\n<config>\n"
                                       "<value id=\"5\">45</value>\n<value id=\"1\">2</value>\n</config>\n"),
                    scheme));
        // The first pass reads the file's 45 and saves 50; the second reads that 50 back and saves
        // 55. The second read therefore proves the first save kept the encoding.
        for (int threshold : {50, 55}) {
            LearnerSettings s;
            QCOMPARE(Learner::LoadSettingsFile(users(), 3, s, Today).State, Learner::SettingsFileState::Read);
            QCOMPARE(s.RepetitionThreshold, threshold == 50 ? 45 : 50);
            QCOMPARE(s.InterfaceLanguage, quint8(2));
            s.RepetitionThreshold = threshold;
            QVERIFY(Learner::SaveSettingsFile(users(), 3, s));
        }
        QVERIFY(shown.isEmpty());
        const QByteArray bytes = readFile(path());
        // The row's marker bytes must still be present after both saves.
        QVERIFY2(bytes.contains(marker), bytes.left(80).toHex(' ').constData());
        QDomDocument doc;
        QVERIFY(doc.setContent(bytes));
        // The first element is still id 5, so the saves keep the values in their file order.
        QCOMPARE(doc.documentElement().firstChildElement().text(), QStringLiteral("55"));
    }

    // Qt's document writer gives back a processing instruction of an odd name in a form its
    // reader refuses: the save leaves that prolog out rather than make a file the next login
    // would set aside as damaged.
    void oddPrologStillReadsAfterSaving()
    {
        // The processing instruction and CRLF line ends are written as raw bytes.
        writeFile(QByteArray("<?\\\\\\\\ke?>\r\n<config>\r\n<value id=\"5\">45</value>\r\n</config>\r\n"));
        LearnerSettings s;
        QCOMPARE(Learner::LoadSettingsFile(users(), 3, s, Today).State, Learner::SettingsFileState::Read);
        s.RepetitionThreshold = 60;
        QVERIFY(Learner::SaveSettingsFile(users(), 3, s));
        LearnerSettings again;
        QCOMPARE(Learner::LoadSettingsFile(users(), 3, again, Today).State, Learner::SettingsFileState::Read);
        QCOMPARE(again.RepetitionThreshold, 60);
        QVERIFY(shown.isEmpty());
    }

    // A missing file that cannot be made again is said so, not said re-created.
    void missingFileThatCannotBeMade()
    {
        // A Users folder that does not exist, so the settings file cannot be made again.
        const QString blocked = users() + QStringLiteral("/gone"); // a Users folder that is not there
        LearnerSettings s;
        const auto r = Learner::LoadSettingsFile(blocked, 3, s, Today);
        QCOMPARE(r.State, Learner::SettingsFileState::Failed);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(!shown[0].contains(QStringLiteral("stworzony ponownie")) &&
                     shown[0].contains(QStringLiteral("Nie udało się utworzyć")),
                 qPrintable(shown[0]));
        QVERIFY(shown[0].contains(QStringLiteral("folder nie istnieje")));
        // Even when recreation fails, the settings are reset to their defaults.
        QCOMPARE(s, LearnerSettings::Defaults());
    }

    void createdFileIsExact()
    {
        QVERIFY(Learner::CreateDefaultSettingsFile(users(), 3));
        // The exact text of a new file: a byte-order mark, CRLF line ends, and ids 1 to 11 with
        // their default values.
        const char16_t expected[] = u"\uFEFF<?xml version=\"1.0\"?>\r\n<config>\r\n"
                                    u"<value id=\"1\">0</value>\r\n<value id=\"2\">0</value>\r\n"
                                    u"<value id=\"3\">0</value>\r\n<value id=\"4\">1</value>\r\n"
                                    u"<value id=\"5\">61</value>\r\n<value id=\"6\">3</value>\r\n"
                                    u"<value id=\"7\">1</value>\r\n<value id=\"8\">1</value>\r\n"
                                    u"<value id=\"9\">1</value>\r\n<value id=\"10\">0</value>\r\n"
                                    u"<value id=\"11\">1</value>\r\n</config>\r\n";
        QByteArray bytes;
        // Encodes the text as UTF-16 little-endian by hand, low byte first: '<' (0x3C) becomes 3C
        // 00.
        for (const char16_t c : std::u16string_view(expected)) {
            bytes.append(char(c & 0xFF));
            bytes.append(char(c >> 8));
        }
        QCOMPARE(readFile(path()), bytes);
        QVERIFY(bytes.startsWith(QByteArray("\xFF\xFE<\0", 4)));

        LearnerSettings s;
        QCOMPARE(Learner::LoadSettingsFile(users(), 3, s, Today).State, Learner::SettingsFileState::Read);
        QCOMPARE(s, LearnerSettings::Defaults());
        QVERIFY(shown.isEmpty());
    }

    // id 6 is read as written but always saved as 3; unknown ids and odd values survive.
    void reservedAndUnknownIds()
    {
        // The file holds id 6 set to 7, an unknown id 12, a non-number for id 4 and 255 for id 2.
        writeFile(
            "<?xml version=\"1.0\"?>\n<config>\n<value id=\"6\">7</value>\n<value id=\"12\">99</value>\n"
            "<value id=\"5\">80</value>\n<value id=\"4\">abc</value>\n<value "
            "id=\"2\">255</value>\n</config>\n");
        LearnerSettings s = LearnerSettings::Defaults();
        // Set to 0 first, so that the 1 read afterwards must come from the setting's default and
        // not from what was there before.
        s.ScheduleRepetitions = 0;
        QCOMPARE(Learner::LoadSettingsFile(users(), 3, s, Today).State, Learner::SettingsFileState::Read);
        QCOMPARE(s.Reserved6, 7);
        QCOMPARE(s.RepetitionThreshold, 80);
        QCOMPARE(s.TranslationLanguage, quint8(255));
        QCOMPARE(s.ScheduleRepetitions, quint8(1)); // "abc" reads as the setting's default

        s.RepetitionThreshold = 45;
        s.MatchCase = 0; // id 11 is not in the file: a save adds nothing
        QVERIFY(Learner::SaveSettingsFile(users(), 3, s));
        const QString saved = QString::fromUtf8(readFile(path()));
        QVERIFY2(saved.contains(u"<value id=\"6\">3</value>"), qPrintable(saved));
        QVERIFY(saved.contains(u"<value id=\"12\">99</value>"));
        QVERIFY(saved.contains(u"<value id=\"5\">45</value>"));
        QVERIFY(!saved.contains(u"id=\"11\""));
        // Exactly the five values that were in the file, so a save edits values and never adds
        // any.
        QCOMPARE(saved.count(u"<value"), 5);

        LearnerSettings again;
        Learner::LoadSettingsFile(users(), 3, again, Today);
        QCOMPARE(again.Reserved6, 3);
        QCOMPARE(again.RepetitionThreshold, 45);
    }

    // Values out of range are held to their settings' ranges when read, so the dialog never
    // shows nonsense and nothing downstream meets it.
    void valuesHeldToTheirRanges_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("read");
        // The threshold is held to 31..100, with 61 for a non-number. Switches and the notice flag
        // are held to 0..1, with 1 for a non-number. Language ids are held to 255.
        QTest::addRow("threshold 9999") << 5 << u"9999"_s << 100;
        QTest::addRow("threshold -5") << 5 << u"-5"_s << 31;
        QTest::addRow("threshold 61") << 5 << u"61"_s << 61;
        QTest::addRow("switch 7") << 4 << u"7"_s << 1;
        QTest::addRow("switch -1") << 10 << u"-1"_s << 0;
        QTest::addRow("notice flag 2") << 9 << u"2"_s << 1;
        QTest::addRow("switch abc") << 11 << u"abc"_s << 1;
        QTest::addRow("threshold abc") << 5 << u"abc"_s << 61;
        QTest::addRow("language 300") << 1 << u"300"_s << 255;
        QTest::addRow("translations none") << 2 << u"255"_s << 255;
    }

    void valuesHeldToTheirRanges()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        writeFile(u"<?xml version=\"1.0\"?>\n<config>\n<value id=\"%1\">%2</value>\n</config>\n"_s.arg(id)
                      .arg(text)
                      .toUtf8());
        LearnerSettings s; // zero everywhere, as before a first login
        // Id 11 is MatchCase. Zeroing it makes the 1 in the "switch abc" row come from the read.
        s.MatchCase = 0;
        QCOMPARE(Learner::LoadSettingsFile(users(), 3, s, Today).State, Learner::SettingsFileState::Read);
        // Value reads a setting by its file id; QTEST compares it with the row's "read" column.
        QTEST(s.Value(id), "read");
    }

    // After the first save the file is no longer UTF-16; every field must still read back.
    void saveRoundTrip()
    {
        QVERIFY(Learner::CreateDefaultSettingsFile(users(), 3));
        LearnerSettings s;
        for (int id = 1; id <= 11; ++id)
            s.SetValue(id, id == 5 ? 100 : (id % 2));
        s.InterfaceLanguage = 4;
        QVERIFY(Learner::SaveSettingsFile(users(), 3, s));
        LearnerSettings back;
        QCOMPARE(Learner::LoadSettingsFile(users(), 3, back, Today).State, Learner::SettingsFileState::Read);
        // The save writes id 6 as 3, so the expected value is changed to match.
        s.Reserved6 = 3;
        QCOMPARE(back, s);
    }

    void missingFileIsRecreated()
    {
        LearnerSettings s;
        // A leftover 99 must not survive: the settings must equal the defaults afterwards.
        s.RepetitionThreshold = 99; // left from the learner logged in before
        const auto r = Learner::LoadSettingsFile(users(), 3, s, Today);
        QCOMPARE(r.State, Learner::SettingsFileState::Missing);
        QCOMPARE(shown, QStringList{QStringLiteral(
                            "Brak pliku ustawień użytkownika! Plik został stworzony ponownie! ")});
        // The recreated file matches the content that CreateDefaultSettingsFile writes.
        QCOMPARE(readFile(path()), Learner::DefaultSettingsFileContent());
        QCOMPARE(s, LearnerSettings::Defaults());
    }

    void damagedFileIsKeptBeside()
    {
        // The load must keep this content aside untouched and replace the original with defaults.
        const QByteArray damaged("<config><value id=\"1\">2</value>"); // cut off mid-write
        writeFile(damaged);
        LearnerSettings s;
        const auto r = Learner::LoadSettingsFile(users(), 3, s, Today);
        QCOMPARE(r.State, Learner::SettingsFileState::Damaged);
        // The copy is named from the file's path, ".damaged-" and Today as yyyy-MM-dd. The message
        // names it with native separators.
        QCOMPARE(r.DamagedCopy, path() + QStringLiteral(".damaged-") + Today.toString(u"yyyy-MM-dd"));
        QCOMPARE(readFile(r.DamagedCopy), damaged);
        QCOMPARE(readFile(path()), Learner::DefaultSettingsFileContent());
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].contains(QDir::toNativeSeparators(r.DamagedCopy)));

        // A second damaged file the same day does not overwrite the first copy.
        writeFile("<wrong/>");
        // A second copy on the same day gets "-2" appended and leaves the first copy's content
        // unchanged.
        const auto r2 = Learner::LoadSettingsFile(users(), 3, s, Today);
        QCOMPARE(r2.DamagedCopy, r.DamagedCopy + QStringLiteral("-2"));
        QCOMPARE(readFile(r.DamagedCopy), damaged);
    }

    void saveWithoutReadableFileWritesNothing()
    {
        QString error;
        // A save needs a file it can read: with none it fails with an error text and creates
        // nothing, and with text that is not XML the file keeps its bytes.
        QVERIFY(!Learner::SaveSettingsFile(users(), 3, LearnerSettings::Defaults(), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(path()));
        writeFile("not xml");
        QVERIFY(!Learner::SaveSettingsFile(users(), 3, LearnerSettings::Defaults(), &error));
        QCOMPARE(readFile(path()), QByteArray("not xml"));
    }

    // The further options: a file of their own, read tolerantly, so an older or newer program's
    // file never costs the learner an option and the settings file is never touched.
    void extrasReadTolerantly_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("value");
        QTest::addRow("speed taken to the nearest offered")
            << QByteArray("<option name=\"PlaybackSpeed\" value=\"72\"/>") << u"PlaybackSpeed"_s << 70;
        QTest::addRow("speed below the slowest")
            << QByteArray("<option name=\"PlaybackSpeed\" value=\"5\"/>") << u"PlaybackSpeed"_s << 55;
        QTest::addRow("repeats held to 5")
            << QByteArray("<option name=\"LineRepeats\" value=\"9\"/>") << u"LineRepeats"_s << 5;
        QTest::addRow("not a number keeps the default")
            << QByteArray("<option name=\"LineRepeats\" value=\"x\"/>") << u"LineRepeats"_s << 1;
        QTest::addRow("unknown elements passed over")
            << QByteArray("<later a=\"1\"><option name=\"Shadowing\" value=\"1\"/></later>"
                          "<option name=\"Shadowing\" value=\"2\"/>")
            << u"Shadowing"_s << 2;
        QTest::addRow("missing option is its default") << QByteArray() << u"StageScaling"_s << 0;
    }
    void extrasReadTolerantly()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, option);
        QFETCH(int, value);
        LearnerExtras e;
        QString error;
        // Each row's body is wrapped in the extras root element. On failure the error text is
        // printed.
        QVERIFY2(Learner::ParseExtras("<?xml version=\"1.0\"?><audivox-extras version=\"7\">" + body +
                                          "</audivox-extras>",
                                      e, &error),
                 qPrintable(error));
        QCOMPARE(e.Value(option), value);
    }

    void extrasRoundTripKeepsNewerOptions()
    {
        LearnerExtras e;
        // Zoom is not a known option, so it is kept in Unknown and must survive the save and the
        // reload.
        QVERIFY(Learner::ParseExtras("<audivox-extras version=\"2\"><option name=\"Zoom\" value=\"3\"/>"
                                     "<option name=\"RepeatPause\" value=\"2\"/></audivox-extras>",
                                     e));
        e.PlaybackSpeed = 85;
        e.ShowAnalyser = 1;
        QVERIFY(Learner::SaveExtrasFile(users(), 3, e));
        LearnerExtras back;
        const auto r = Learner::LoadExtrasFile(users(), 3, back, Today);
        QVERIFY(r.Read);
        QCOMPARE(back, e);
        QCOMPARE(back.Unknown.value(u"Zoom"_s), u"3"_s);
        QVERIFY(!QFile::exists(path())); // the settings file is not made nor touched
    }

    void extrasMissingOrDamaged()
    {
        LearnerExtras e;
        // A preset LineRepeats of 4 must be reset: a missing file gives the defaults and no
        // message.
        e.LineRepeats = 4;
        auto r = Learner::LoadExtrasFile(users(), 3, e, Today);
        QVERIFY(!r.Read);
        QVERIFY(r.Message.isEmpty());
        QCOMPARE(e, LearnerExtras::Defaults()); // nothing of the learner logged in before

        QFile f(Learner::ExtrasPath(users(), 3));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A truncated extras file is moved aside without being replaced. The message names the
        // copy, and the original path is left empty.
        f.write("<audivox-extras><option name=");
        f.close();
        r = Learner::LoadExtrasFile(users(), 3, e, Today);
        QVERIFY(!r.Read);
        QCOMPARE(readFile(r.DamagedCopy), QByteArray("<audivox-extras><option name="));
        QVERIFY(r.Message.contains(QDir::toNativeSeparators(r.DamagedCopy)));
        QVERIFY(!QFile::exists(Learner::ExtrasPath(users(), 3)));
    }

    void noticeKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("notice");
        // Kinds 21, 22 and 24 map to notice 7; 11, 14, 18 and 26 to notice 8; 1, 3, 4, 7 and 31 to
        // notice 9; and any other kind to 0.
        for (int k : {21, 22, 24})
            QTest::addRow("sentence %d", k) << k << 7;
        for (int k : {11, 14, 18, 26})
            QTest::addRow("dialogue %d", k) << k << 8;
        for (int k : {1, 3, 4, 7, 31})
            QTest::addRow("word %d", k) << k << 9;
        for (int k : {8, 50, 52, 101})
            QTest::addRow("none %d", k) << k << 0;
    }
    void noticeKinds()
    {
        QFETCH(int, kind);
        QFETCH(int, notice);
        QCOMPARE(Learner::FirstUseNoticeForKind(kind), notice);
        // A notice's text id is the notice number plus 83 (notice 8 gives 91), and no notice gives
        // 0.
        QCOMPARE(Learner::FirstUseNoticeText(notice), notice ? notice + 83 : 0);
    }
};

QTEST_GUILESS_MAIN(TstLearnerSettings)
#include "tst_learner_settings.moc"
