// The profile list usr.txt: scrambling, line format, Id allocation, name and password rules,
// and the per-learner files of a profile.

#include "learner/LearnerExtras.h"
#include "learner/Struct_Config.h"
#include "learner/Struct_Stat.h"
#include "learner/TUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Learner;

namespace {

// Builds an unscrambled list with one line per Id, each with name User<Id>, gender K, an empty
// password flag and password, and figure 10. For example, Id 7 gives "7=User7=K=0==10".
ProfileList ListOf(const QList<int> &ids)
{
    ProfileList list;
    for (int id : ids)
        list.Lines << QStringLiteral("%1=User%1=K=0==10").arg(id);
    return list;
}

// Returns an empty array whenever the open fails, so a missing path and an empty file compare
// equal.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Utf16(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

} // namespace

// The shared dir lives for the whole run and holds the fixture files that several tests write side
// by side under different names.
class TstLearnerProfiles : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        // Test mode points QStandardPaths at test-only locations, so code under test that asks for
        // standard folders does not reach the real ones.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
    }

    void scrambleEveryByte()
    {
        QByteArray line;
        // Byte i sits at key position i % 8 and holds (9k + p) % 256, where i = 8k + p. Because 9
        // and 256 share no factor, k = 0..255 covers all 256 values at each position. For example,
        // i = 8 gives 9 and i = 9 gives 10.
        for (int i = 0; i < 256 * 8; ++i) // every value at every key position
            line.append(char((i / 8 + i) % 256));
        const QByteArray scrambled = ScrambleLine(line, true);
        QCOMPARE(scrambled.size(), line.size());
        QCOMPARE(ScrambleLine(scrambled, false), line);
        // The test expects bytes at the eighth key position (indexes 7, 15, ...) to pass through
        // unchanged.
        for (qsizetype p = 7; p < line.size(); p += 8)
            QCOMPARE(scrambled[p], line[p]);
        // At the first key position 'P' is added, and the sum wraps modulo 256. For example, 0xFF
        // + 0x50 - 256 gives 0x4F.
        QCOMPARE(ScrambleLine("1", true), QByteArray(1, char('1' + 'P')));
        QCOMPARE(ScrambleLine("\xFF", true), QByteArray(1, char(0xFF + 'P' - 256)));
    }

    void lineFormat()
    {
        TUser anna;
        anna.Id = 1;
        anna.Name = QStringLiteral("Anna");
        anna.Gender = QStringLiteral("K");
        anna.Figure = 10;
        // Fields come in the order Id, name, gender, password flag, password, figure. An empty
        // password leaves two '=' side by side.
        QCOMPARE(BuildProfileLine(anna), QStringLiteral("1=Anna=K=0==10"));

        // Read back: the figure gets one added, so file figure 10 is picture CK11.
        const TUser read = ParseProfileLine(QStringLiteral("12=Jan=M=1=abc1=25"));
        QCOMPARE(read.Id, 12);
        QCOMPARE(read.Name, QStringLiteral("Jan"));
        QCOMPARE(read.Gender, QStringLiteral("M"));
        QCOMPARE(read.HasPassword, quint8(1));
        QCOMPARE(read.Password, QStringLiteral("abc1"));
        // The file value 25 reads back as 26, because parsing adds one.
        QCOMPARE(read.Figure, quint8(26));
        // Building writes the in-memory figure 10, and reading it back yields 11, which
        // FigurePicture turns into the name checked here.
        QCOMPARE(ParseProfileLine(BuildProfileLine(anna)).FigurePicture(), QStringLiteral("CK11"));
        // Missing fields read as empty.
        const TUser shortLine = ParseProfileLine(QStringLiteral("4=Ola"));
        QCOMPARE(shortLine.Id, 4);
        QCOMPARE(shortLine.Gender, QString());
        // A missing figure field reads as 0 plus one, so the figure is 1.
        QCOMPARE(shortLine.Figure, quint8(1));
    }

    void figureSetAndColour_data()
    {
        QTest::addColumn<int>("figure");
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("colour");
        // Each row gives the in-memory figure, which is the file value plus one. The file value 15
        // (figure 16) splits into set 10 and colour 5.
        QTest::addRow("file 10") << 11 << 10 << 0;
        QTest::addRow("file 15") << 16 << 10 << 5;
        QTest::addRow("file 20") << 21 << 20 << 0;
        QTest::addRow("file 25") << 26 << 20 << 5;
    }
    void figureSetAndColour()
    {
        QFETCH(int, figure);
        QFETCH(int, set);
        QFETCH(int, colour);
        QCOMPARE(FigureSet(figure), set);
        QCOMPARE(FigureColour(figure), colour);
    }

    void nextId_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("next");
        // With no lines the first Id is 1. A gap left by a deleted profile is never reused: {1, 3}
        // gives 4, not 2.
        QTest::addRow("empty") << QList<int>{} << 1;
        QTest::addRow("last deleted") << QList<int>{1, 2} << 3;
        QTest::addRow("middle deleted") << QList<int>{1, 3} << 4;
        QTest::addRow("largest, not last") << QList<int>{7, 2} << 8;
        QTest::addRow("unreadable last line") << QList<int>{1, 2, 0} << 3;
        // An Id of 2147483647 must not overflow to a negative next Id. These rows expect one past
        // the largest other Id instead.
        QTest::addRow("largest Id") << QList<int>{2147483647, 1} << 2;
        QTest::addRow("largest Ids") << QList<int>{2147483647, 2, 1} << 3;
    }
    void nextId()
    {
        QFETCH(QList<int>, ids);
        QFETCH(int, next);
        ProfileList list = ListOf(ids);
        // Only the line built for Id 0 contains "0=User0=". Lines such as "10=User10=" do not
        // match, so other rows are unaffected.
        list.Lines.replaceInStrings(QStringLiteral("0=User0="), QStringLiteral("1\r=User0="));
        QCOMPARE(list.NextId(), next);
    }

    // The tail of a line split at a CR LF inside a scrambled name has no Id at all.
    void nextIdAfterSplitLine()
    {
        ProfileList list = ListOf({1, 2});
        // This tail starts with "ta", which is not a number, so it must not count as any Id. The
        // next Id stays 3.
        list.Lines << QStringLiteral("ta=K=0==10");
        QCOMPARE(list.NextId(), 3);
    }

    // A new profile never takes the Id of files or folders already in Users.
    void nextIdPassesOverFiles_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addRow("statistics") << QStringLiteral("1_stat.xml");
        QTest::addRow("settings") << QStringLiteral("1_config.xml");
        QTest::addRow("further options") << QStringLiteral("1_extras.xml");
        QTest::addRow("recordings") << QStringLiteral("1_Media_arch");
    }
    void nextIdPassesOverFiles()
    {
        QFETCH(QString, existing);
        // Only learner 1's leftover exists and there is no usr.txt. The list is empty, so Id 1 can
        // be seen as taken only through the folder contents.
        QTemporaryDir users;
        QFile f(users.filePath(existing));
        // Names containing a dot are created as empty files; the recordings row is created as a
        // folder.
        QVERIFY(existing.contains(QLatin1Char('.')) ? f.open(QIODevice::WriteOnly)
                                                    : QDir(users.path()).mkdir(existing));
        f.close();
        // A recordings folder holds a recording that must survive.
        QFile recording(users.filePath(existing + QStringLiteral("/r1.wav")));
        // For file rows the recording path lies under a file, so the open would fail. The || skips
        // the open in that case.
        QVERIFY(existing.contains(QLatin1Char('.')) ||
                (recording.open(QIODevice::WriteOnly) && recording.write("RIFF") == 4));
        recording.close();
        QCOMPARE(ProfileList().NextId(users.path()), 2);

        // With usr.txt gone, creating a profile leaves learner 1's data alone.
        const QByteArray before = ReadAll(users.filePath(existing));
        ProfileList list;
        TUser user;
        user.Name = QStringLiteral("Nowy");
        user.Gender = QStringLiteral("K");
        QString error;
        // AddProfile both picks the Id and creates the learner's files. It must choose 2 here, not
        // 1.
        QVERIFY2(AddProfile(list, users.path(), user, &error), qPrintable(error));
        QCOMPARE(user.Id, 2);
        QCOMPARE(ReadAll(users.filePath(existing)), before);
        QVERIFY(existing.contains(QLatin1Char('.')) || QFileInfo::exists(recording.fileName()));
        QVERIFY(QFileInfo::exists(StatisticsPath(users.path(), 2)));
        // Creating data for an Id that already has files is refused. The message must carry the
        // expected wording.
        QVERIFY(!CreateLearnerData(users.path(), 2, &error));
        QVERIFY(error.contains(QStringLiteral("już istnieje")));
    }

    // A damaged list: a message, the file kept aside, every profile line kept, no profile
    // with Id 0 or without a name.
    void damagedListKeepsProfiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("kept");
        // Each good line is scrambled and ends in CR LF, the same bytes Save writes, as fileBytes
        // checks.
        const QByteArray anna = ScrambleLine("1=Anna=K=0==10", true) + "\r\n";
        const QByteArray jan = ScrambleLine("3=Jan=M=1=abc=20", true) + "\r\n";
        QByteArray noise;
        // A fixed formula gives the same 300 bytes on every run, so failures repeat.
        for (int i = 0; i < 300; ++i)
            noise += char((i * 167 + 13) % 256);
        QTest::addRow("random bytes") << noise << QStringList();
        QTest::addRow("noise between profiles")
            << anna + noise + "\r\n" + jan
            << QStringList{QStringLiteral("1=Anna=K=0==10"), QStringLiteral("3=Jan=M=1=abc=20")};
        // A line with Id 0 and a line whose name is a single space must both be dropped, while the
        // lines around them are kept.
        QTest::addRow("Id 0 and no name")
            << anna + ScrambleLine("0=Zero=K=0==10", true) + "\r\n" + ScrambleLine("4= =K=0==10", true) +
                   "\r\n" + jan
            << QStringList{QStringLiteral("1=Anna=K=0==10"), QStringLiteral("3=Jan=M=1=abc=20")};
    }
    void damagedListKeepsProfiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, kept);
        QTemporaryDir users;
        const QString path = ProfileListPath(users.path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        ProfileList list;
        QString message;
        // Load reports the damage by returning false, yet still fills Lines with the usable
        // profile lines.
        QVERIFY(!list.Load(path, QDate(2026, 12, 10), &message));
        QCOMPARE(list.Lines, kept);
        // The kept-aside copy is named after the list path plus ".damaged-" and the date given to
        // Load in year-month-day form.
        const QString copy = path + QStringLiteral(".damaged-2026-12-10");
        QCOMPARE(ReadAll(copy), bytes);
        QVERIFY2(message.contains(QDir::toNativeSeparators(copy)) &&
                     message.contains(QStringLiteral("uszkodzona")),
                 qPrintable(message));
        // A second Load of the same path succeeds with the same lines, so the file no longer reads
        // as damaged after the first Load.
        ProfileList again;
        QVERIFY(again.Load(path, QDate(2026, 12, 10), &message));
        QCOMPARE(again.Lines, kept);
    }

    // Adding and removing a profile when the list cannot be saved changes nothing.
    void failedListSaveChangesNothing()
    {
        QTemporaryDir users;
        ProfileList list = ListOf({1});
        QVERIFY(CreateLearnerData(users.path(), 1));
        // A folder at the list's path makes every save of the list fail. This is what drives the
        // failure paths below.
        QVERIFY(QDir(users.path()).mkdir(QStringLiteral("usr.txt"))); // no file can replace a folder
        TUser user;
        user.Name = QStringLiteral("Nowy");
        QString error;
        QVERIFY(!AddProfile(list, users.path(), user, &error));
        QVERIFY2(error.contains(QStringLiteral("Nie można zapisać pliku")), qPrintable(error));
        // On a failed add, the list keeps its one line and no files or folders appear for Id 2.
        QCOMPARE(list.Lines, ListOf({1}).Lines);
        QVERIFY(!QFileInfo::exists(StatisticsPath(users.path(), 2)));
        QVERIFY(!QFileInfo::exists(MediaFolderPath(users.path(), 2, QStringLiteral("Media_temp"))));

        // Removal must also save the list first. When that fails, the line and learner 1's
        // statistics and recordings remain.
        QVERIFY(!RemoveProfile(list, 0, users.path(), nullptr, &error));
        QCOMPARE(list.Lines, ListOf({1}).Lines);
        QVERIFY(QFileInfo::exists(StatisticsPath(users.path(), 1)));
        QVERIFY(QFileInfo::exists(MediaFolderPath(users.path(), 1, QStringLiteral("Media_arch"))));

        QVERIFY(QDir(users.path()).rmdir(QStringLiteral("usr.txt")));
        QStringList left;
        // Once the folder is gone the removal goes through. left collects whatever could not be
        // deleted, and here it stays empty.
        QVERIFY(RemoveProfile(list, 0, users.path(), &left, &error));
        QVERIFY(left.isEmpty());
        QVERIFY(list.Lines.isEmpty());
        QVERIFY(!QFileInfo::exists(StatisticsPath(users.path(), 1)));
    }

    // Numbers from a line stay within what the program writes.
    void lineNumbersAreBounded_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("figure");
        QTest::addColumn<int>("hasPassword");
        // A figure that is too large, negative or 255 reads back as 11, the same as file value 10.
        QTest::addRow("largest figure") << QStringLiteral("5=Ola=K=0==2147483647") << 5 << 11 << 0;
        QTest::addRow("negative figure") << QStringLiteral("5=Ola=K=0==-1") << 5 << 11 << 0;
        QTest::addRow("figure 255") << QStringLiteral("5=Ola=K=0==255") << 5 << 11 << 0;
        // A negative Id reads as 0, and a password flag of 256 reads as 1.
        QTest::addRow("negative Id") << QStringLiteral("-5=Ola=K=256==10") << 0 << 11 << 1;
    }
    void lineNumbersAreBounded()
    {
        QFETCH(QString, line);
        QFETCH(int, id);
        QFETCH(int, figure);
        QFETCH(int, hasPassword);
        const TUser user = ParseProfileLine(line);
        QCOMPARE(user.Id, id);
        QCOMPARE(int(user.Figure), figure);
        QCOMPARE(int(user.HasPassword), hasPassword);
        // A line counts as a profile line only when its Id reads as above 0.
        QCOMPARE(IsProfileLine(line), id > 0);
    }

    void nameRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ownId");
        QTest::addColumn<NameProblem>("problem");
        QTest::addRow("ascii case folded") << QStringLiteral("ANNA") << 0 << NameProblem::Duplicate;
        QTest::addRow("trimmed before compare") << QStringLiteral("  anna ") << 0 << NameProblem::Duplicate;
        QTest::addRow("polish case kept") << QStringLiteral("łucja") << 0 << NameProblem::None;
        QTest::addRow("own line in edit mode") << QStringLiteral("Anna") << 1 << NameProblem::None;
        QTest::addRow("other line in edit mode") << QStringLiteral("Łucja") << 1 << NameProblem::Duplicate;
        QTest::addRow("empty") << QStringLiteral("   ") << 0 << NameProblem::Empty;
        QTest::addRow("equals sign") << QStringLiteral("a=b") << 0 << NameProblem::HasEquals;
        // A name is refused when a letter has no byte in the file's single-byte encoding or when
        // it contains a control character.
        QTest::addRow("outside code page") << QStringLiteral("Иван") << 0 << NameProblem::Unstorable;
        QTest::addRow("control character") << QStringLiteral("a\tb") << 0 << NameProblem::Unstorable;
    }
    void nameRules()
    {
        QFETCH(QString, name);
        QFETCH(int, ownId);
        QFETCH(NameProblem, problem);
        ProfileList list;
        list.Lines = {QStringLiteral("1=anna=K=0==10"), QStringLiteral("2=Łucja=K=0==11")};
        QCOMPARE(list.CheckName(name, ownId), problem);
    }

    void passwordRules_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repetition");
        QTest::addColumn<PasswordProblem>("problem");
        // Passwords are trimmed before the length check, so " ab " counts as two characters and is
        // too short. The repeat is compared with case kept.
        QTest::addRow("three") << QStringLiteral("abc") << QStringLiteral("abc") << PasswordProblem::None;
        QTest::addRow("two") << QStringLiteral("ab") << QStringLiteral("ab") << PasswordProblem::TooShort;
        QTest::addRow("two with spaces")
            << QStringLiteral(" ab ") << QStringLiteral(" ab ") << PasswordProblem::TooShort;
        QTest::addRow("case differs")
            << QStringLiteral("Abc") << QStringLiteral("abc") << PasswordProblem::Mismatch;
    }
    void passwordRules()
    {
        QFETCH(QString, password);
        QFETCH(QString, repetition);
        QFETCH(PasswordProblem, problem);
        QCOMPARE(CheckPassword(password, repetition), problem);
    }

    void passwordCharacters()
    {
        // Only ASCII letters and digits pass. Spaces, '=', Polish letters, '-', '_' and tabs are
        // all refused.
        for (const QChar c : QStringLiteral("azAZ09"))
            QVERIFY(IsPasswordCharacter(c));
        for (const QChar c : QStringLiteral(" =ąŁ-_\t"))
            QVERIFY2(!IsPasswordCharacter(c), qPrintable(QString(c)));
    }

    // Scrambled Polish letters can turn into the bytes 10 and 13; each must still read back.
    void polishLettersAtEveryPosition()
    {
        const QString letters = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
        const QString file = dir.filePath(QStringLiteral("usr-polish.txt"));
        ProfileList list;
        // The Id "10" is one character longer than "1", which moves every name position one key
        // position along. Together with every position in a name of MaxNameLength, each letter
        // lands on each key position.
        for (int id : {1, 10}) // two lengths of Id shift the name's key positions
            for (const QChar letter : letters)
                for (int pos = 0; pos < MaxNameLength; ++pos) {
                    QString name(MaxNameLength, QLatin1Char('a'));
                    name[pos] = letter;
                    const QString line = QStringLiteral("%1=%2=K=1=Haslo1=20").arg(id).arg(name);
                    QVERIFY2(LineIsStorable(line), qPrintable(line));
                    list.Lines << line;
                }
        // Every line passed LineIsStorable, so Save must succeed and Load must return exactly the
        // same lines.
        QVERIFY(list.Save(file));
        ProfileList back;
        QVERIFY(back.Load(file, QDate(2026, 12, 10)));
        QCOMPARE(back.Lines, list.Lines);
        // The fixture does hold lone line-feed bytes inside lines.
        QVERIFY(ReadAll(file).count('\n') > list.Lines.size());
    }

    // The one pair that would split a line: ż at key position 6 followed by É at 7.
    void lineThatWouldSplitIsRefused()
    {
        // With Id "1" the pair ż É scrambles into a line break and is refused. With Id "10" the
        // same pair moves one key position and is stored.
        QVERIFY(!LineIsStorable(QStringLiteral("1=abcżÉ=K=0==10")));
        QVERIFY(LineIsStorable(QStringLiteral("10=abcżÉ=K=0==10")));
    }

    void fileBytes()
    {
        const QString file = dir.filePath(QStringLiteral("usr-bytes.txt"));
        ProfileList list;
        list.Lines = {QStringLiteral("1=Anna=K=0==10"), QStringLiteral("2=Żaneta=K=0==20")};
        QVERIFY(list.Save(file));
        // Ż is written as the single byte 0xAF before scrambling. The literal is split after
        // "\xAF" because a hex escape would otherwise absorb the following 'a'.
        const QByteArray expected = ScrambleLine("1=Anna=K=0==10", true) + "\r\n" +
                                    ScrambleLine("2=\xAF"
                                                 "aneta=K=0==20",
                                                 true) +
                                    "\r\n";
        QCOMPARE(ReadAll(file), expected);

        // A missing list file is not an error. Load succeeds and clears the lines it held before.
        ProfileList missing;
        missing.Lines = {QStringLiteral("x")};
        QVERIFY(missing.Load(dir.filePath(QStringLiteral("none.txt")), QDate(2026, 12, 10)));
        QVERIFY(missing.Lines.isEmpty());
    }

    void learnerDataLifecycle()
    {
        const QString users = dir.filePath(QStringLiteral("Users"));
        QVERIFY(QDir().mkpath(users));
        // Leftovers of a removed profile with the same Id.
        QVERIFY(QDir().mkpath(users + QStringLiteral("/3_Media_temp/old")));
        QFile stale(users + QStringLiteral("/3_Media_temp/r1.wav"));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();

        QString error;
        QVERIFY2(CreateLearnerData(users, 3, &error), qPrintable(error));
        QCOMPARE(ReadAll(SettingsPath(users, 3)), DefaultSettingsFileContent());
        // The statistics file is UTF-16 little-endian with a BOM, an empty root element and a
        // closing CR LF.
        QCOMPARE(ReadAll(StatisticsPath(users, 3)),
                 Utf16(QStringLiteral("\uFEFF<?xml version=\"1.0\"?><cwiczenia></cwiczenia>\r\n")));
        QVERIFY(QDir(users + QStringLiteral("/3_Media_arch")).exists());
        QVERIFY(
            QDir(users + QStringLiteral("/3_Media_temp")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));

        // A recording in 3_Media_arch, learner 4's data and an extras file for learner 3 make sure
        // deletion removes all of learner 3's files but touches nothing of learner 4.
        QFile rec(users + QStringLiteral("/3_Media_arch/r2.wav"));
        QVERIFY(rec.open(QIODevice::WriteOnly));
        rec.close();
        QVERIFY(CreateLearnerData(users, 4));
        QVERIFY(SaveExtrasFile(users, 3, LearnerExtras::Defaults()));
        // DeleteLearnerData returns the paths it could not remove, so an empty list means
        // everything went.
        QVERIFY(DeleteLearnerData(users, 3).isEmpty());
        QStringList left = QDir(users).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        left.sort();
        // Learner 4 had no extras file saved, so only four entries remain.
        QCOMPARE(left, (QStringList{QStringLiteral("4_Media_arch"), QStringLiteral("4_Media_temp"),
                                    QStringLiteral("4_config.xml"), QStringLiteral("4_stat.xml")}));
    }
};

// The test runs without a GUI application. The .moc include is required because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TstLearnerProfiles)
#include "tst_learner_profiles.moc"
