// The uncovering game without its screen: reading the words, the layouts, the run of
// definitions with its score, and what the course checker reports.

#include "exercises/shared/PictureSize.h"
#include "exercises/words/Struct_Odkrywanka.h"
#include "exercises/words/UncoveringModel.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace UncoveringModel;

namespace {

// Builds one element numbered n, with its recordings named w<n>.wav and d<n>.wav. The first arg
// fills every %1, so the two-argument arg then fills %2 and %3, the lowest markers left. A null
// word or definition takes the default "word<n>" or "Definition <n>."; an empty but non-null
// string is written as given, which is how the empty-word row gets empty tags.
QString Element(int n, const QString &word = QString(), const QString &definition = QString())
{
    return u"<element id=\"%1\"><slowo sampel=\"w%1.wav\">%2</slowo><tlumaczenie>słowo %1</tlumaczenie>"
           u"<definicja sampel=\"d%1.wav\">%3</definicja></element>"_s.arg(n)
               .arg(word.isNull() ? u"word%1"_s.arg(n) : word,
                    definition.isNull() ? u"Definition %1."_s.arg(n) : definition);
}

// Builds a whole exercise of kind 52 with `words` elements numbered from 1, placed after two
// instructions: the one with id 1 is read as the instruction and the one with id 0 as the hint.
// `extra` goes after the generated elements, so an element passed there takes the next place.
QByteArray UncoveringFile(int words, const QString &extra = QString())
{
    QString body =
        u"<polecenie id=\"1\">Listen and click.</polecenie><polecenie id=\"0\">Kliknij.</polecenie>"_s;
    for (int i = 1; i <= words; ++i)
        body += Element(i);
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><cwiczenie><config><typ_cw>52</typ_cw></config><body>"_s +
            body + extra + u"</body></cwiczenie>"_s)
        .toUtf8();
}

QList<TDefinicja> Words(int count)
{
    // Reads a generated file and keeps only its definitions, which is what a run is built from.
    return ReadOdkrywanka(UncoveringFile(count), 1, 0).Exercise.Definitions;
}

// The smallest headers the size reader needs.
QByteArray PngHeader(int width, int height)
{
    // The width and then the height follow these 16 opening bytes, each as four bytes with the
    // most significant first, and five fixed bytes close the header.
    QByteArray bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (int v : {width, height}) {
        bytes.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    }
    return bytes + QByteArray("\x08\x02\0\0\0", 5);
}

QByteArray JpegHeader(int width, int height)
{
    QByteArray bytes("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    bytes += QByteArray("\xFF\xDB\x00\x04\x00\x00", 6); // a (short) table segment to skip
    bytes += QByteArray("\xFF\xC0\x00\x11\x08", 5);
    // The height is written before the width, each as two bytes with the high byte first, and
    // twelve zero bytes follow.
    bytes.append(char(height >> 8)).append(char(height)).append(char(width >> 8)).append(char(width));
    return bytes + QByteArray(12, '\0');
}

void WriteFile(const QString &path, const QByteArray &bytes = {})
{
    // Creates or truncates the file; with no bytes given it leaves an empty file, which is all the
    // recordings in the inspection test need. A failed open records a test failure and returns
    // from this helper only.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class UncoveringModelTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheWords()
    {
        const OdkrywankaReadResult r = ReadOdkrywanka(UncoveringFile(7), 1, 0);
        QVERIFY2(r.Ok(), qPrintable(r.Error));
        QCOMPARE(r.Exercise.Instruction, u"Listen and click."_s);
        QCOMPARE(r.Exercise.Hint, u"Kliknij."_s);
        QCOMPARE(r.Exercise.Definitions.size(), 7);
        const TDefinicja &third = r.Exercise.Definitions[2];
        QCOMPARE(third.Word, u"word3"_s);
        QCOMPARE(third.Translation, u"słowo 3"_s);
        QCOMPARE(third.Definition, u"Definition 3."_s);
        // The file names the recordings w3.wav and d3.wav, and the reader is expected to hand them
        // back with .mp3 instead.
        QCOMPARE(third.WordRecording, u"w3.mp3"_s);
        QCOMPARE(third.DefinitionRecording, u"d3.mp3"_s);
        QCOMPARE(third.Found, false);
        // The folder before the backslash is dropped and .xml becomes .jpg; only the last
        // extension changes, so "a.b.xml" keeps its inner dot.
        QCOMPARE(UncoveringPictureName(u"Paczki\\miasto.xml"_s), u"miasto.jpg"_s);
        QCOMPARE(UncoveringPictureName(u"a.b.xml"_s), u"a.b.jpg"_s);
    }

    void refusesWhatCannotBePlayed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Zero elements leave nothing to uncover and nine are more than the screen holds; the
        // third row is cut-off XML.
        QTest::addRow("no element") << UncoveringFile(0);
        QTest::addRow("nine words leave the screen") << UncoveringFile(9);
        QTest::addRow("not xml") << QByteArray("<cwiczenie><body>");
    }

    void refusesWhatCannotBePlayed()
    {
        QFETCH(QByteArray, bytes);
        const OdkrywankaReadResult r = ReadOdkrywanka(bytes, 1, 0);
        QVERIFY(!r.Ok());
        // A refused file gives no definitions either, so nothing half-read can be played.
        QVERIFY(r.Exercise.Definitions.isEmpty());
    }

    void layouts_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QList<int>>("tops"); // listen, again, column, first strip, eighth button
        // In order: media button, again button, column, first strip, eighth button. Buttons step
        // 70 pixels from the column top, so the eighth is at 194 + 490 = 684 on the seven-word
        // screen and at 159 + 490 = 649 on the eight-word one.
        const QList<int> seven{112, 675, 194, 175, 194 + 7 * 70};
        const QList<int> eight{80, 710, 159, 140, 159 + 7 * 70};
        QTest::addRow("7 words") << 7 << 1 << 0 << u"bg_odkrywanka_7.bmp"_s << seven;
        QTest::addRow("8 words") << 8 << 0 << 1 << u"bg_odkrywanka_8.bmp"_s << eight;
        // Five words have no layout of their own: with previous 0 they take the seven-word screen,
        // and after the eight-word one (previous 1) they stay on it.
        QTest::addRow("5 words, new screen") << 5 << 0 << 0 << u"bg_odkrywanka_7.bmp"_s << seven;
        QTest::addRow("5 words after 8") << 5 << 1 << 1 << u"bg_odkrywanka_8.bmp"_s << eight;
    }

    void layouts()
    {
        QFETCH(int, words);
        QFETCH(int, previous);
        QFETCH(int, index);
        QFETCH(QString, background);
        QFETCH(QList<int>, tops);
        // `previous` is the index of the layout shown before, which a count other than 7 or 8
        // keeps.
        const TUncoveringLayout layout = LayoutFor(words, previous);
        QCOMPARE(layout.Index, index);
        QCOMPARE(layout.Background, background);
        QCOMPARE((QList<int>{layout.MediaTop, layout.AgainTop, layout.ColumnTop, StripTop(layout, 0),
                             ButtonTop(layout, 7)}),
                 tops);
        // Eight words fit on the screen in the layout drawn for them.
        QVERIFY(ButtonTop(LayoutFor(8, 0), 7) + 31 <= 768);
        QVERIFY(StripTop(LayoutFor(8, 0), 7) + StripHeight <= 768);
    }

    void runScores_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("wrong"); // wrong clicks made before the first right one
        QTest::addColumn<int>("percent");
        // The expected figures match right clicks over all clicks, rounded: 7 of 9 is 77.8, so 78;
        // 7 of 14 and 8 of 16 are both 50.
        QTest::addRow("7 words, 2 wrong: 78") << 7 << 2 << 78;
        QTest::addRow("8 words, none wrong") << 8 << 0 << 100;
        QTest::addRow("7 words, 7 wrong") << 7 << 7 << 50;
        QTest::addRow("8 words, 8 wrong") << 8 << 8 << 50;
        QTest::addRow("1 word") << 1 << 0 << 100;
    }

    void runScores()
    {
        QFETCH(int, words);
        QFETCH(int, wrong);
        QFETCH(int, percent);
        // A fixed seed gives the same column and the same draws on every run; the draw function
        // must return a number below n.
        QRandomGenerator random(5);
        TUncoveringRun run(Words(words), [&random](int n) { return int(random.bounded(n)); });

        // The column is sorted only to check that it holds each word exactly once.
        QList<int> column = run.ColumnOrder();
        std::sort(column.begin(), column.end());
        QCOMPARE(column.size(), words);
        for (int i = 0; i < words; ++i)
            QCOMPARE(column[i], i);            // every word once in the column
        // Before any click Percent gives no value, not 0.
        QCOMPARE(run.Percent(), std::nullopt); // nothing clicked yet

        int wrongLeft = wrong;
        while (!run.IsFinished()) {
            const int current = run.Current();
            QVERIFY(current >= 0);
            QVERIFY(!run.Definitions()[current].Found);
            int click = current;
            if (wrongLeft > 0) {
                // Any other word not yet found.
                for (int w = 0; w < words; ++w) {
                    if (w != current && !run.Definitions()[w].Found)
                        click = w;
                }
                QVERIFY(click != current);
                --wrongLeft;
            }
            const TUncoveringRun::ClickOutcome outcome = run.Click(click);
            QVERIFY(outcome.Accepted);
            QCOMPARE(outcome.Right, click == current);
            // Next is the definition now playing; after the last right click both it and Current
            // are -1.
            QCOMPARE(outcome.Next, run.Current());
            if (!outcome.Finished)
                QVERIFY(!run.Definitions()[outcome.Next].Found); // another definition at once
        }
        QCOMPARE(run.Current(), -1); // nothing plays after the last word
        QCOMPARE(run.Good(), words);
        // Once the run is finished no click is taken.
        QVERIFY(!run.Click(0).Accepted);
        QCOMPARE(run.Percent(), std::optional<int>(percent));
    }

    void scriptedRun()
    {
        // Column: draw 1 then 0 then 0 of three words -> 1, 0, 2. First definition: draw 2 of
        // the three open words -> word 2.
        QList<int> picks{1, 0, 0, 2, 0, 0};
        // The draw is clamped to n - 1 so it never points past the words left to draw, and an
        // empty pick list draws 0. The fourth pick, 2, chooses the first definition among the
        // three open words, and the fifth, 0, is the draw after the wrong click.
        TUncoveringRun run(
            Words(3), [&picks](int n) { return std::min(picks.isEmpty() ? 0 : picks.takeFirst(), n - 1); });
        QCOMPARE(run.ColumnOrder(), (QList<int>{1, 0, 2}));
        // PlaceOf gives a word's position in the column: word 2 was drawn third.
        QCOMPARE(run.PlaceOf(2), 2);
        QCOMPARE(run.Current(), 2);
        // A wrong click draws again among the open words (here word 0).
        TUncoveringRun::ClickOutcome outcome = run.Click(1);
        QVERIFY(!outcome.Right);
        QCOMPARE(outcome.Next, 0);
        outcome = run.Click(0);
        QVERIFY(outcome.Right);
        QVERIFY(run.Definitions()[0].Found);
        QVERIFY(!run.Click(0).Accepted); // a found word takes no more clicks
        // Only the wrong click counts; the refused click on a found word adds nothing.
        QCOMPARE(run.Bad(), 1);
    }

    void pictureSizes()
    {
        QTemporaryDir dir;
        // The sizes come from the headers alone, since the files hold nothing past them.
        WriteFile(dir.filePath(u"a.png"_s), PngHeader(900, 490));
        WriteFile(dir.filePath(u"a.jpg"_s), JpegHeader(900, 560));
        WriteFile(dir.filePath(u"a.txt"_s), "hello");
        QCOMPARE(Exercises::PictureFileSize(dir.filePath(u"a.png"_s)), QSize(900, 490));
        QCOMPARE(Exercises::PictureFileSize(dir.filePath(u"a.jpg"_s)), QSize(900, 560));
        // A file that is neither a PNG nor a JPEG, and a file that does not exist, both give an
        // empty size.
        QVERIFY(Exercises::PictureFileSize(dir.filePath(u"a.txt"_s)).isEmpty());
        QVERIFY(Exercises::PictureFileSize(dir.filePath(u"none.jpg"_s)).isEmpty());
    }

    void inspection_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("picture"); // empty: no picture file
        QTest::addColumn<QStringList>("problems");
        // The checker's message for a definition recording that is absent from the media folder;
        // %1 is the word's number.
        const QString missing =
            u"the definition's recording \"d%1.mp3\" is missing under Media\\Odkrywanki"_s;
        // Seven words pass with a picture 490 pixels high, and eight words pass with 560.
        QTest::addRow("sound 7") << UncoveringFile(7) << JpegHeader(900, 490) << QStringList();
        QTest::addRow("sound 8") << UncoveringFile(8) << JpegHeader(900, 560) << QStringList();
        QTest::addRow("6 words") << UncoveringFile(6) << JpegHeader(900, 490)
                                 << QStringList{u"6 words: the screen is laid out for 7 or 8"_s};
        // Ten words are refused outright, and words 9 and 10 also lack recordings, because only
        // d1.mp3 to d8.mp3 are written. The picture's height brings no complaint here.
        QTest::addRow("10 words") << UncoveringFile(10) << JpegHeader(900, 700)
                                  << QStringList{
                                         u"the program refuses this file (a load error, and no word to "
                                         u"uncover): 10 words do not fit on the screen, 8 at most"_s,
                                         u"word 9: "_s + missing.arg(9), u"word 10: "_s + missing.arg(10)};
        QTest::addRow("no picture")
            << UncoveringFile(7) << QByteArray()
            << QStringList{u"the hidden picture Gfx\\Odkrywanki_gfx\\x.jpg is missing: the program "
                           u"refuses the exercise (\"Brak pliku z grafiką!\")"_s};
        QTest::addRow("picture too low")
            << UncoveringFile(8) << JpegHeader(900, 490)
            << QStringList{
                   u"the hidden picture Gfx\\Odkrywanki_gfx\\x.jpg is 490 pixels high; 8 words need 560"_s};
        // Bytes that are no picture are reported as such, not by their height.
        QTest::addRow("not a picture")
            << UncoveringFile(7) << QByteArray("text")
            << QStringList{u"the hidden picture Gfx\\Odkrywanki_gfx\\x.jpg is not a "
                           u"JPEG picture"_s};
        // Six generated words plus an element 7 whose word and definition are empty: both are
        // reported for word 7, and seven words bring no complaint about the count.
        QTest::addRow("empty word and definition")
            << UncoveringFile(6, Element(7, u""_s, u""_s)) << JpegHeader(900, 490)
            << QStringList{u"word 7: the word (slowo) is empty"_s,
                           u"word 7: the definition (definicja) is empty"_s};
    }

    void inspection()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, picture);
        QFETCH(QStringList, problems);
        QTemporaryDir dir;
        // Writes d1.mp3 to d8.mp3 empty in the folder that is passed as the media folder, because
        // only their presence is checked.
        for (int i = 1; i <= 8; ++i)
            WriteFile(dir.filePath(u"d%1.mp3"_s.arg(i)));
        // An empty picture column leaves out x.jpg entirely, which the missing-picture row needs.
        if (!picture.isEmpty())
            WriteFile(dir.filePath(u"x.jpg"_s), picture);
        QCOMPARE(InspectOdkrywanka(file, dir.path(), dir.filePath(u"x.jpg"_s)), problems);
    }
};

QTEST_GUILESS_MAIN(UncoveringModelTest)
#include "tst_uncoveringmodel.moc"
