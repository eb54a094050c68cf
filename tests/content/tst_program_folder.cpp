// The assembled program folder: the installation layout, the fixed pictures and the sample
// course, whose every recording and picture must have been made by the build and which gives
// every dialogue screen enough exercises. Also the assembly step itself, which must never lose
// a learner's files.

#include <QDomDocument>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString Program()
{
    return qEnvironmentVariable("AUDIVOX_TEST_PROGRAM_DIR");
}
QString Source()
{
    return qEnvironmentVariable("AUDIVOX_SOURCE_DIR");
}

// Parses an XML file and reports failure only through error: an unreadable file gives "path:
// cannot be read" and a parse error gives "path:line: message". On success error is left
// untouched, so callers pass an empty string and test isEmpty afterwards.
QDomDocument Load(const QString &path, QString *error)
{
    QFile file(path);
    QDomDocument doc;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + u": cannot be read"_s;
        return doc;
    }
    QString message;
    int line = 0;
    if (!doc.setContent(file.readAll(), &message, &line))
        *error = path + QStringLiteral(":%1: ").arg(line) + message;
    return doc;
}

// Gathers every descendant element with the tag at any depth, not just direct children, in
// document order. The result is a plain list that a range-for can walk.
QList<QDomElement> All(const QDomElement &root, const QString &tag)
{
    QList<QDomElement> list;
    const QDomNodeList nodes = root.elementsByTagName(tag);
    for (int i = 0; i < nodes.size(); ++i)
        list << nodes.at(i).toElement();
    return list;
}

// Replaces the text after the last dot with mp3, or appends ".mp3" when there is no dot. For
// example "a.b.wav" gives "a.b.mp3" and "x" gives "x.mp3".
QString Mp3(const QString &name)
{
    const int dot = name.lastIndexOf(u'.');
    return (dot < 0 ? name : name.left(dot)) + u".mp3"_s;
}

// Drops the folders and everything from the first dot of the name, so "/p/Dane/d1.v2.xml" gives
// "d1". Pictures named after an exercise file are looked up by this stem.
QString Stem(const QString &file)
{
    return file.section(u'/', -1).section(u'.', 0, 0);
}

// Runs the assembly script in CMake script mode (-P), passing the course and program folders as -D
// definitions. It succeeds only if CMake finishes within a minute and exits with code 0; a timeout
// counts as failure.
bool RunAssembly(const QString &course, const QString &program)
{
    QProcess cmake;
    cmake.start(QStringLiteral(AUDIVOX_CMAKE_COMMAND),
                {u"-DCOURSE_DIR="_s + course, u"-DPROGRAM_DIR="_s + program, u"-P"_s,
                 Source() + u"/tools/course-media/AssembleProgramFolder.cmake"_s});
    return cmake.waitForFinished(60000) && cmake.exitCode() == 0;
}

// Creates any missing parent folders before opening, so callers can name deep paths inside a fresh
// temporary folder. A file that cannot be opened fails the running test through QVERIFY.
void Write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

// QtTest runs each private slot as a test function; a slot ending in _data supplies the rows for
// the slot of the same name without that suffix.
class TestProgramFolder : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void fixedPictures_data();
    void fixedPictures();
    void randomBackgroundSets();
    void definitions();
    void everyReferencedFileExists();
    void everyKindOffered_data();
    void everyKindOffered();
    void everyItemOpensAScreen();
    void assemblyKeepsLearnerFiles();
};

void TestProgramFolder::layout_data()
{
    // One row per required folder, each row named after its folder, so a failure names the folder
    // that is missing.
    QTest::addColumn<QString>("path");
    for (const char *folder :
         {"Config", "Dane", "Dane/Paczki", "Pomoc", "Users", "Media/Teksty", "Media/Dialogi", "Media/Zdania",
          "Media/3Obrazki", "Media/Odkrywanki", "Gfx/Background_roz", "Gfx/Background_zda",
          "Gfx/Background_dial", "Gfx/Antonimy_gfx", "Gfx/Table_gfx", "Gfx/Test_gfx", "Gfx/Tf_gfx",
          "Gfx/Wpis_gfx", "Gfx/Odkrywanki_gfx"})
        QTest::addRow("%s", folder) << QString::fromLatin1(folder);
}

void TestProgramFolder::layout()
{
    QFETCH(QString, path);
    QVERIFY2(QFileInfo(Program() + u'/' + path).isDir(), qPrintable(path));
}

void TestProgramFolder::fixedPictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // Every listed background must match this full screen size exactly; the three menu icons below
    // must be 100 by 100.
    const QSize screen(1024, 718);
    for (const char *name :
         {"bg_start.bmp", "bg.bmp", "wyborcwiczenia_tlo.bmp", "bg_dialog.bmp", "bg_3obrazki.bmp",
          "bg_odkrywanka_7.bmp", "bg_odkrywanka_8.bmp", "Background_dial/bg_dialog.bmp"})
        QTest::addRow("%s", name) << u"Gfx/"_s + QString::fromLatin1(name) << screen;
    QTest::addRow("learning icon") << u"Gfx/menu_nauka.png"_s << QSize(100, 100);
    QTest::addRow("repetitions icon") << u"Gfx/menu_powtorki.png"_s << QSize(100, 100);
    QTest::addRow("progress icon") << u"Gfx/menu_postepy.png"_s << QSize(100, 100);
}

void TestProgramFolder::fixedPictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    // QImage is null when the file is missing or cannot be decoded, so that case is reported with
    // its path before the size comparison.
    const QImage image(Program() + u'/' + path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
}

void TestProgramFolder::randomBackgroundSets()
{
    // Exercise screens pick one *.bmp of these folders at random: each needs a few, all full size.
    for (const QString &folder : {u"Background_roz"_s, u"Background_zda"_s, u"Background_dial"_s}) {
        const QDir dir(Program() + u"/Gfx/"_s + folder);
        const QStringList bmps = dir.entryList({u"*.bmp"_s}, QDir::Files);
        // Each of the three folders needs at least three bitmaps, and every one of them must be
        // full screen size.
        QVERIFY2(bmps.size() >= 3, qPrintable(folder));
        for (const QString &bmp : bmps)
            QCOMPARE(QImage(dir.filePath(bmp)).size(), QSize(1024, 718));
    }
}

void TestProgramFolder::definitions()
{
    QString error;
    const QDomDocument doc = Load(Program() + u"/Config/definitions.xml"_s, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QDomElement root = doc.documentElement();
    QCOMPARE(root.tagName(), u"definitions"_s);

    const QList<QDomElement> langs = All(root, u"lang"_s);
    // Exactly two languages are required: id 0 is Polish and marked trans="true", and id 1 is the
    // other language.
    QCOMPARE(langs.size(), 2);
    QCOMPARE(langs[0].attribute(u"id"_s), u"0"_s);
    QCOMPARE(langs[0].attribute(u"trans"_s), u"true"_s);
    QCOMPARE(langs[0].text(), u"polski"_s);
    QCOMPARE(langs[1].attribute(u"id"_s), u"1"_s);

    // Every number once, worded in both languages.
    QMap<int, QStringList> texts;
    for (const QDomElement &hint : All(root, u"hint"_s)) {
        // A hint whose id is missing or not a number reads as 0, so a second such hint is also
        // caught as a duplicate.
        const int id = hint.attribute(u"id"_s).toInt();
        QVERIFY2(!texts.contains(id), qPrintable(QString::number(id)));
        // Both language slots start empty, so a hint missing one translation keeps an empty entry
        // and fails the wording check below.
        QStringList byLanguage(2);
        for (const QDomElement &t : All(hint, u"tlumaczenie"_s))
            byLanguage[t.attribute(u"id"_s).toInt()] = t.text();
        texts.insert(id, byLanguage);
    }
    // At least 123 texts are required, and the smallest number must be 1.
    QVERIFY(texts.size() >= 123);
    QCOMPARE(texts.firstKey(), 1);
    // Features beyond the first texts have blocks of numbers of their own, each starting at a
    // round ten; inside a block no number is left out.
    int previous = 0;
    // previous takes the current key before the iterator moves on. For the keys 122, 123, 130, 131
    // every step passes, because 130 is a round ten; a 125 following 123 would fail.
    for (auto it = texts.cbegin(); it != texts.cend(); previous = it.key(), ++it)
        QVERIFY2(it.key() == previous + 1 || it.key() % 10 == 0,
                 qPrintable(u"%1 follows %2"_s.arg(it.key()).arg(previous)));
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        QVERIFY2(!it.value()[0].trimmed().isEmpty() && !it.value()[1].trimmed().isEmpty(),
                 qPrintable(QString::number(it.key())));

    // Groups are read only under the first groups element; there must be four to six of them, each
    // with exactly two translations.
    const QList<QDomElement> groups = All(root.firstChildElement(u"groups"_s), u"grupa"_s);
    QVERIFY(groups.size() >= 4 && groups.size() <= 6);
    for (const QDomElement &g : groups)
        QCOMPARE(All(g, u"tlumaczenie"_s).size(), 2);
}

void TestProgramFolder::everyReferencedFileExists()
{
    // What the sample course's exercises name must have been generated by the build. Only the
    // bodies of this course's own kinds are read; other files are checked for their recording.
    const QString media = Program() + u"/Media/"_s;
    const QString gfx = Program() + u"/Gfx/"_s;
    QStringList missing;
    // Records each absent file with the referring file's name and the path relative to the program
    // folder, so every gap is reported in one failure at the end.
    auto need = [&](const QString &path, const QString &by) {
        if (!QFileInfo::exists(path))
            missing << by + u" -> "_s + QDir(Program()).relativeFilePath(path);
    };
    QStringList files;
    for (const QString &folder : {u"/Dane"_s, u"/Dane/Paczki"_s})
        for (const QString &f : QDir(Program() + folder).entryList({u"*.xml"_s}, QDir::Files))
            files << Program() + folder + u'/' + f;
    QVERIFY(files.size() >= 15);
    int kinds = 0;
    QSet<int> seen;
    for (const QString &file : std::as_const(files)) {
        QString error;
        const QDomDocument doc = Load(file, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QDomElement root = doc.documentElement();
        const QDomElement config = root.firstChildElement(u"config"_s);
        const QDomElement body = root.firstChildElement(u"body"_s);
        const QString by = file.section(u'/', -1);
        int kind = config.firstChildElement(u"typ_cw"_s).text().toInt();
        const int variant = config.firstChildElement(u"param1"_s).text().toInt();
        // Packages are recorded as 100 plus their variant, so variants 1 to 3 appear as 101 to
        // 103. This is recorded before kind is remapped below.
        seen.insert(kind == 100 ? 100 + variant : kind);
        const QString recording = config.firstChildElement(u"multimedia"_s).text().trimmed();
        if (!recording.isEmpty())
            need(media + u"Teksty/"_s + recording, by);
        // Packages are checked like the kinds whose bodies they resemble: variant 2 like a
        // dialogue (11), variants 3 and 4 like sentences (21), and any other variant as a list of
        // item files (101).
        if (kind == 100)
            kind = variant == 2 ? 11 : variant == 3 || variant == 4 ? 21 : 101;
        switch (kind) {
        case 101:
            for (const QDomElement &item : All(body, u"element_paczki"_s))
                need(Program() + u"/Dane/Paczki/"_s + item.firstChildElement(u"plik"_s).text(), by);
            break;
        case 21:
        case 22:
        case 24:
            for (const QDomElement &z : All(body, u"zdanie"_s))
                need(media + u"Zdania/"_s + Mp3(z.attribute(u"sampel"_s)), by);
            break;
        case 11:
        case 14:
        case 18:
        case 26:
            for (const QDomElement &k : All(body, u"kwestia"_s)) {
                // A dialogue line needs both the recording as named and its mp3 twin. The exercise
                // file also needs a background bitmap named after its stem.
                need(media + u"Dialogi/"_s + k.attribute(u"sampel"_s), by);
                need(media + u"Dialogi/"_s + Mp3(k.attribute(u"sampel"_s)), by);
            }
            need(gfx + u"Background_dial/"_s + Stem(file) + u".bmp"_s, by);
            break;
        case 8:
            for (const QDomElement &g : All(body, u"grupa"_s)) {
                // A picture group needs its recording as mp3 and three pictures. Each bmpN name is
                // reduced to its stem before the first dot and looked up as a png.
                need(media + u"3Obrazki/"_s + Mp3(g.attribute(u"sampel"_s)), by);
                for (const QString &pic : {u"bmp1"_s, u"bmp2"_s, u"bmp3"_s})
                    need(media + u"3Obrazki/"_s + g.attribute(pic).section(u'.', 0, 0) + u".png"_s, by);
            }
            break;
        case 52: {
            const QList<QDomElement> elements = All(body, u"element"_s);
            for (const QDomElement &e : elements)
                for (const QString &child : {u"slowo"_s, u"definicja"_s})
                    need(media + u"Odkrywanki/"_s + Mp3(e.firstChildElement(child).attribute(u"sampel"_s)),
                         by);
            const QImage hidden(gfx + u"Odkrywanki_gfx/"_s + Stem(file) + u".jpg"_s);
            // The hidden picture needs at least 70 pixels of height per word and may be at most
            // 900 wide. With five elements, a height of 350 is the least accepted.
            if (hidden.isNull() || hidden.height() < 70 * elements.size() || hidden.width() > 900)
                missing << by + u" -> a hidden picture of 70 pixels per word, at most 900 wide"_s;
            break;
        }
        // Tokens are split on spaces, so "<IMG LEFT> kot.png pies.png </IMG>" yields "<IMG",
        // "LEFT>", two picture names and "</IMG>". Only the two names are looked up.
        case 4: {
            // Words between <IMG LEFT|RIGHT> and </IMG> name pictures of Wpis_gfx.
            const QStringList tokens =
                body.firstChildElement(u"tresc"_s).text().split(u' ', Qt::SkipEmptyParts);
            bool inPictures = false;
            for (const QString &t : tokens) {
                if (t.startsWith(u"<IMG"_s, Qt::CaseInsensitive))
                    inPictures = true;
                else if (t.compare(u"</IMG>"_s, Qt::CaseInsensitive) == 0)
                    inPictures = false;
                else if (inPictures && !t.startsWith(u'<') && !t.startsWith(u"LEFT>"_s) &&
                         !t.startsWith(u"RIGHT>"_s))
                    need(gfx + u"Wpis_gfx/"_s + t, by);
            }
            break;
        }
        default:
            break;
        }
        ++kinds;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    // Every kind with a screen other than the multiple-choice test, and the package variants whose
    // items have screens (every item of variant 4 is a kind without one: the course checker
    // reports such items, so the sound sample course has no variant 4 package).
    for (int k : {1, 4, 7, 8, 11, 18, 22, 31, 50, 52, 101, 102, 103})
        QVERIFY2(seen.contains(k), qPrintable(QString::number(k)));
    // The silence recording must hold more than the 44 bytes of a bare WAV header.
    QVERIFY(QFileInfo(media + u"Teksty/cisza.wav"_s).size() > 44);
}

namespace {

// The kinds each exercise file of the course offers, as the table of contents lists them:
// its own kind, or its package's items (files of their own, or the kinds of the mask's bits).
// Kinds of items that have no screen are listed too, so a test can find them.
QList<QPair<int, int>> OfferedKinds(const QString &program, QString *error)
{
    // Indexed by package variant; each pair maps a bit of param2 to the item kind it offers. Rows
    // 0 and 1 stay empty because variant 1 lists its items one by one. For example, variant 3 with
    // param2 = 5 offers kinds 21 and 24.
    static const QList<QList<QPair<int, int>>> bits{{},
                                                    {},
                                                    {{1, 11}, {2, 12}, {4, 14}, {8, 18}, {16, 26}},
                                                    {{1, 21}, {2, 22}, {4, 24}},
                                                    {{1, 41}, {2, 42}, {4, 44}, {8, 48}}};
    QList<QPair<int, int>> offered; // kind, level
    // Only Dane is scanned; files in Dane/Paczki count only through the element_paczki entries of
    // the packages that list them.
    for (const QString &f : QDir(program + u"/Dane"_s).entryList({u"*.xml"_s}, QDir::Files)) {
        const QDomDocument doc = Load(program + u"/Dane/"_s + f, error);
        // The first file that fails to load stops the scan and returns nothing. This relies on
        // error arriving empty.
        if (!error->isEmpty())
            return {};
        const QDomElement config = doc.documentElement().firstChildElement(u"config"_s);
        // A missing or non-numeric tag reads as 0.
        const auto number = [&](const QString &tag) { return config.firstChildElement(tag).text().toInt(); };
        const int kind = number(u"typ_cw"_s);
        const int level = number(u"poziom"_s);
        const int variant = number(u"param1"_s);
        if (kind != 100) {
            offered.append({kind, level});
        } else if (variant == 1) {
            const QDomElement body = doc.documentElement().firstChildElement(u"body"_s);
            for (QDomElement e = body.firstChildElement(u"element_paczki"_s); !e.isNull();
                 e = e.nextSiblingElement(u"element_paczki"_s))
                offered.append({e.firstChildElement(u"typ_cw"_s).text().toInt(),
                                e.firstChildElement(u"poziom"_s).text().toInt()});
        } else if (variant >= 2 && variant <= 4) {
            for (const auto &[bit, itemKind] : bits[variant])
                if (number(u"param2"_s) & bit)
                    offered.append({itemKind, level});
        }
    }
    return offered;
}

} // namespace

void TestProgramFolder::everyKindOffered_data()
{
    QTest::addColumn<int>("kind");
    for (const int kind : {1, 3, 4, 7, 8, 11, 14, 18, 21, 22, 24, 26, 31, 50, 52})
        QTest::addRow("kind %d", kind) << kind;
}

// Every screen has at least four exercises to open, exercise files of its own or package
// items, on more than one level.
void TestProgramFolder::everyKindOffered()
{
    QFETCH(int, kind);
    QString error;
    const QList<QPair<int, int>> offered = OfferedKinds(Program(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    int count = 0;
    QSet<int> levels;
    for (const auto &[k, level] : offered)
        if (k == kind) {
            ++count;
            levels.insert(level);
        }
    // Four offers are not enough on their own: four kind-8 items all at level 1 pass the count but
    // fail the check for at least two distinct levels.
    QVERIFY2(count >= 4, qPrintable(QString::number(count)));
    QVERIFY(levels.size() >= 2);
}

// An item the table of contents lists but no screen opens would do nothing when chosen.
void TestProgramFolder::everyItemOpensAScreen()
{
    QString error;
    const QList<QPair<int, int>> offered = OfferedKinds(Program(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // None of these kinds may appear among the offers, whether as an exercise file, a package item
    // or a mask bit.
    for (const auto &[kind, level] : offered)
        QVERIFY2(!QList<int>({12, 41, 42, 44, 48, 100}).contains(kind), qPrintable(QString::number(kind)));
}

void TestProgramFolder::assemblyKeepsLearnerFiles()
{
    // The temporary course holds only the minimal files, and the temporary program folder already
    // contains a learner's profile and recorded voice.
    QTemporaryDir course, program;
    Write(course.filePath(u"Config/definitions.xml"_s), "<definitions/>");
    Write(course.filePath(u"Dane/a.xml"_s), "<cwiczenie/>");
    Write(course.filePath(u"Dane/Paczki/b.xml"_s), "<cwiczenie/>");
    Write(course.filePath(u"speech/Teksty/s.txt"_s), "Hello.");
    Write(program.filePath(u"Users/usr.txt"_s), "learner");
    Write(program.filePath(u"Users/1_Media_arch/usr_a.mp3"_s), "voice");
    QVERIFY(RunAssembly(course.path(), program.path()));
    // The file arrives unchanged: "<cwiczenie/>" is 12 bytes.
    QCOMPARE(QFile(program.filePath(u"Dane/Paczki/b.xml"_s)).size(), 12);
    // The assembly creates Odkrywanki_gfx even when the course has no pictures, and it does not
    // carry the course's speech folder over.
    QVERIFY(QFileInfo(program.filePath(u"Gfx/Odkrywanki_gfx"_s)).isDir());
    QVERIFY(!QFileInfo::exists(program.filePath(u"speech"_s)));

    // A second run copies only what changed and leaves the learner's files alone.
    const QDateTime copied = QFileInfo(program.filePath(u"Dane/a.xml"_s)).lastModified();
    Write(course.filePath(u"Config/definitions.xml"_s), "<definitions><groups/></definitions>");
    QVERIFY(RunAssembly(course.path(), program.path()));
    QCOMPARE(QFileInfo(program.filePath(u"Dane/a.xml"_s)).lastModified(), copied);
    // The rewritten definitions must arrive in full: "<definitions><groups/></definitions>" is 36
    // bytes.
    QCOMPARE(QFile(program.filePath(u"Config/definitions.xml"_s)).size(), 36);
    QFile usr(program.filePath(u"Users/usr.txt"_s));
    QVERIFY(usr.open(QIODevice::ReadOnly));
    // The learner's profile must still hold exactly its original bytes after both runs.
    QCOMPARE(usr.readAll(), QByteArray("learner"));
    QVERIFY(QFileInfo::exists(program.filePath(u"Users/1_Media_arch/usr_a.mp3"_s)));
}

QTEST_MAIN(TestProgramFolder)
#include "tst_program_folder.moc"
