// The dictionary's rules without the window: file reading, search, look-up words, word positions.

#include "reference/Slownik.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace Reference;

namespace {

// Builds an entry with only the headword and translation set. Every other field of TDane keeps its
// default, which is all SearchDictionary needs in these tests.
TDane Entry(const QString &headword, const QString &translation)
{
    TDane d;
    d.Headword = headword;
    d.Translation = translation;
    return d;
}

// Fifteen entries, each chosen for a search case. There are headwords that start with or contain
// "ap", a padded " ball " to check that leading blanks do not hide its first letter, and
// mixed-case "Bee" and "TAPir". Others have first letters outside a–z (É, 4, İ), and one
// translation holds Polish capitals and an emoji beyond 16 bits.
QList<TDane> Sample()
{
    return {Entry(u"apple"_s, u"[1] jabłko"_s),
            Entry(u"apply"_s, u"[3] stosować"_s),
            Entry(u"grape"_s, u"[1] winogrono"_s),
            Entry(u"ap"_s, u"skrót"_s),
            Entry(u"map"_s, u"[1] mapa"_s),
            Entry(u"Bee"_s, u"[1] pszczoła"_s),
            Entry(u"b"_s, u"litera b"_s),
            Entry(u" ball "_s, u"[1] piłka"_s),
            Entry(u"walk"_s, u"[3] chodzić"_s),
            Entry(u"cat"_s, u"[1] kot"_s),
            Entry(u"go"_s, u"[3] iść"_s),
            Entry(u"trap"_s, u"[1] pułapka, TAPir"_s),
            Entry(u"Élan"_s, u"[1] polot"_s),
            Entry(u"4x4"_s, u"[1] terenówka"_s),
            Entry(u"İzmir"_s, u"[1] Smyrna, ŁÓDŹ \U0001F600 port"_s)};
}

// Turns the indexes SearchDictionary returns back into headwords, trimmed so " ball " compares as
// "ball". The order of the indexes is kept, so the expected lists also fix the order of results.
QStringList Headwords(const QList<TDane> &entries, const QList<int> &indexes)
{
    QStringList out;
    for (int i : indexes)
        out << entries.at(i).Headword.trimmed();
    return out;
}

// Writes each UTF-16 code unit low byte first, which is the form ReadDictionary takes for plain
// data. For example 'a' (0x0061) becomes 61 00, and U+FEFF becomes FF FE, a byte-order mark. A
// character beyond 16 bits goes out as its two surrogate units, because a QString is iterated unit
// by unit.
QByteArray Utf16(const QList<QString> &units)
{
    QByteArray out;
    for (const QString &s : units)
        for (QChar c : s) {
            out.append(char(c.unicode() & 0xFF));
            out.append(char(c.unicode() >> 8));
        }
    return out;
}

} // namespace

class TestSlownik : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the needle and whether it came from a letter button. It also says whether
    // headwords (true) or translations (false) are searched, gives the whole-words flag, and lists
    // the headwords expected in the order of Sample.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("letterMode");
        QTest::addColumn<bool>("inWords");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<QStringList>("expected");
        // Headwords match only at their start: "map", "trap" and "grape" contain "ap" but are not
        // found, while apple, apply and ap are.
        QTest::addRow("ap in words") << u"ap"_s << false << true << false
                                     << QStringList{u"apple"_s, u"apply"_s, u"ap"_s};
        // With whole words, a headword only counts when no letter or digit follows the needle,
        // which leaves "ap" itself.
        QTest::addRow("ap in words, whole words") << u"ap"_s << false << true << true << QStringList{u"ap"_s};
        // The needle is folded as well, so "AP" behaves as "ap".
        QTest::addRow("upper-case needle") << u"AP"_s << false << true << true << QStringList{u"ap"_s};
        // The needle anywhere in the translation, case folded; headwords are not searched.
        QTest::addRow("ap in translations")
            << u"ap"_s << false << false << false << QStringList{u"map"_s, u"trap"_s};
        // Whole words hold for translations too: bounded by anything but a letter or digit.
        QTest::addRow("ap in translations, whole words")
            << u"ap"_s << false << false << true << QStringList{};
        // "pułapka" has a blank on its left and a comma on its right, so it counts as a whole
        // word.
        QTest::addRow("translation word before a comma")
            << u"pułapka"_s << false << false << true << QStringList{u"trap"_s};
        // "TAPir" ends the translation: the end of the text bounds the word, and the mixed case
        // folds to "tapir".
        QTest::addRow("translation word at the end, any case")
            << u"tapir"_s << false << false << true << QStringList{u"trap"_s};
        // A needle with a blank in it is matched as one piece, here the whole translation "litera
        // b".
        QTest::addRow("two words of a translation")
            << u"litera b"_s << false << false << true << QStringList{u"b"_s};
        // In letter mode only the first letter counts, case folded and after leading blanks, so
        // "Bee" and " ball " are found along with "b".
        QTest::addRow("letter b") << u"b"_s << true << false << false
                                  << QStringList{u"Bee"_s, u"b"_s, u"ball"_s};
        // With whole words the letter must be the whole headword, which leaves only "b".
        QTest::addRow("letter b, whole words") << u"b"_s << true << false << true << QStringList{u"b"_s};
        // An empty needle would match every entry by prefix, yet nothing is returned.
        QTest::addRow("empty text finds nothing") << QString() << false << true << false << QStringList{};
        // The 27th button's text is "{" (see letterButtons). In letter mode it picks the headwords
        // whose first letter is none of a–z: Élan, 4x4 and İzmir.
        QTest::addRow("27th letter button: other first letters")
            << LetterOfButton(26) << true << true << false << QStringList{u"Élan"_s, u"4x4"_s, u"İzmir"_s};
        // The whole-words flag narrowed the "b" button to one entry, but it changes nothing for
        // this button.
        QTest::addRow("27th letter button ignores whole words")
            << LetterOfButton(26) << true << true << true << QStringList{u"Élan"_s, u"4x4"_s, u"İzmir"_s};
        // Folding: capitals beyond Latin-1, Polish capitals, a character beyond 16 bits.
        QTest::addRow("capitals fold as the needle does")
            << u"İZMIR"_s << false << true << true << QStringList{u"İzmir"_s};
        // The translation holds "ŁÓDŹ" in capitals; folding the Polish capitals lets "łódź" match
        // it as a whole word.
        QTest::addRow("Polish capitals in translations")
            << u"łódź"_s << false << false << true << QStringList{u"İzmir"_s};
        // The emoji before "port" is no letter or digit, so it bounds the word even though it
        // takes two UTF-16 units.
        QTest::addRow("translation word after an emoji")
            << u"port"_s << false << false << true << QStringList{u"İzmir"_s};
        // A typed "{" is searched as plain text, not as the 27th button; no headword starts with
        // "{", so nothing is found.
        QTest::addRow("typed brace is no letter button") << u"{"_s << false << true << false << QStringList{};
    }

    void search()
    {
        QFETCH(QString, text);
        QFETCH(bool, letterMode);
        QFETCH(bool, inWords);
        QFETCH(bool, wholeWords);
        QFETCH(QStringList, expected);
        const QList<TDane> entries = Sample();
        SearchOptions options;
        options.InWords = inWords;
        // The two search places are set as opposites, so each row searches either headwords or
        // translations, never both.
        options.InTranslations = !inWords;
        options.WholeWords = wholeWords;
        QCOMPARE(Headwords(entries, SearchDictionary(entries, text, letterMode, options)), expected);
    }

    // Buttons 0 to 25 give "a" to "z", and button 26 gives "{", the character that follows "z" in
    // ASCII.
    void letterButtons()
    {
        QCOMPARE(LetterOfButton(0), u"a"_s);
        QCOMPARE(LetterOfButton(25), u"z"_s);
        QCOMPARE(LetterOfButton(26), u"{"_s);
    }

    // Each row gives a word as taken from a text and the look-up word expected; in normalise only
    // "walk" and "don't" are known to the dictionary.
    void normalise_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("expected");
        // "walk" is known, so no ending is taken off.
        QTest::addRow("found as it is") << u"walk"_s << u"walk"_s;
        // "walked" is not known, so its ending ED comes off.
        QTest::addRow("ED") << u"walked"_s << u"walk"_s;
        // ES is tried before S, so "likes" gives "lik"; the stripped word is returned even though
        // the dictionary does not know it.
        QTest::addRow("ES before S") << u"likes"_s << u"lik"_s;
        QTest::addRow("ING") << u"going"_s << u"go"_s;
        QTest::addRow("S") << u"cats"_s << u"cat"_s;
        // Only one ending is removed: "walkings" loses S and keeps ING.
        QTest::addRow("one ending only") << u"walkings"_s << u"walking"_s;
        // Endings match in any case, and the rest of the word keeps its case.
        QTest::addRow("upper-case ending") << u"WALKED"_s << u"WALK"_s;
        // Quotes, brackets and punctuation are cut from both ends before the ending is looked at.
        QTest::addRow("punctuation both sides") << u"(\"walked!\"),"_s << u"walk"_s;
        // An apostrophe inside the word is kept, and "don't" is known, so nothing changes.
        QTest::addRow("inner apostrophe stays") << u"don't"_s << u"don't"_s;
        QTest::addRow("blanks and control characters") << u" \t walk\r\n"_s << u"walk"_s;
        // A word with no letters gives an empty result.
        QTest::addRow("a year") << u"1999"_s << QString();
        QTest::addRow("only blanks") << u"   "_s << QString();
        // An ending comes off only when something is left: "ed" and "ing" would become empty and
        // so stay whole, while "is" leaves "i".
        QTest::addRow("short words keep their ending") << u"ed"_s << u"ed"_s;
        QTest::addRow("two letters ending in s") << u"is"_s << u"i"_s;
        QTest::addRow("ING needs four letters") << u"ing"_s << u"ing"_s;
    }

    // Each row's word goes through NormaliseLookupWord with a callback that records every question
    // and answers it from "known".
    void normalise()
    {
        QFETCH(QString, word);
        QFETCH(QString, expected);
        const QStringList known{u"walk"_s, u"don't"_s};
        QStringList asked;
        const QString result = NormaliseLookupWord(word, [&](const QString &s) {
            asked << s;
            // Lower-casing here gives "WALKED" the same answer as "walked"; the expected "WALK"
            // shows that the returned word keeps its case.
            return known.contains(s.toLower());
        });
        QCOMPARE(result, expected);
        // The dictionary is asked once, about the stripped word, and never about nothing.
        QVERIFY(asked.size() <= 1);
        QVERIFY(!asked.contains(QString()));
    }

    // Each row gives a dictionary line, whether ParseDictionaryLine accepts it, and the fields
    // expected when it does.
    void parseLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("extra");
        // The bracketed kind digit before the headword becomes a label: [3] gives "v", [1] gives
        // "n" and [4] gives none. Blanks around the headword are trimmed. The fields "x", "y" and
        // "z" between the translation and the last "=" are dropped, and the trimmed part after the
        // last "=" becomes the extra.
        QTest::addRow("full") << u"   17 [3] run = [3] biec=x=y=z= /rʌn/ "_s << true << 17 << u"run"_s
                              << u"v"_s << u"[3] biec"_s << u"/rʌn/"_s;
        // With nothing after the translation the extra stays empty, and the letters before "5" do
        // not stop the number from being read.
        QTest::addRow("no extra") << u"xyz5 [1]cat=kot"_s << true << 5 << u"cat"_s << u"n"_s << u"kot"_s
                                  << QString();
        QTest::addRow("digit without label")
            << u"   9 [4]of=z"_s << true << 9 << u"of"_s << QString() << u"z"_s << QString();
        QTest::addRow("number not decimal")
            << u"   x9 [1]cat=kot"_s << false << 0 << QString() << QString() << QString() << QString();
        // A number with nothing after it is refused.
        QTest::addRow("no space after number")
            << u"   12"_s << false << 0 << QString() << QString() << QString() << QString();
        // An empty line is refused.
        QTest::addRow("empty") << QString() << false << 0 << QString() << QString() << QString() << QString();
    }

    // Fields are only checked when the line was accepted; QTEST compares each one with the data
    // column of the same name.
    void parseLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, ok);
        TDane d;
        QCOMPARE(ParseDictionaryLine(line, d), ok);
        if (!ok)
            return;
        QTEST(int(d.Number), "number");
        QTEST(d.Headword, "headword");
        QTEST(d.KindLabel, "label");
        QTEST(d.Translation, "translation");
        QTEST(d.Extra, "extra");
    }

    // A scrambled variant that cannot be read, or holds nothing, gives way to the plain file.
    void brokenVariantFallsBackToPlain_data()
    {
        // Each row is what the variant path (the plain path plus "de") holds; "folder" is a
        // marker, not file content.
        QTest::addColumn<QByteArray>("variant");
        QTest::addRow("unreadable") << QByteArray("folder");
        QTest::addRow("empty") << QByteArray();
        // A byte-order mark and one line that parses as no entry.
        QTest::addRow("no entry") << QByteArray("\xFF\xFEx\0y\0\r\0\n\0", 10);
    }
    void brokenVariantFallsBackToPlain()
    {
        QFETCH(QByteArray, variant);
        QTemporaryDir dir;
        const QString plain = dir.filePath(u"Slownik.txt"_s);
        QFile a(plain);
        QVERIFY(a.open(QIODevice::WriteOnly));
        // The plain file is written unscrambled, with a single entry.
        a.write(WriteDictionary({u"   1 [1]plain=zwykły"_s}, false));
        a.close();
        // For the marker, a directory takes the variant's name, so the path exists but cannot be
        // read as a file.
        if (variant == "folder") {
            QVERIFY(QDir(dir.path()).mkdir(u"Slownik.txtde"_s));
        } else {
            QFile b(plain + u"de"_s);
            QVERIFY(b.open(QIODevice::WriteOnly));
            b.write(variant);
        }
        // In every row the load ends up with the plain file's one entry.
        const LoadResult r = LoadDictionaryFile(plain);
        QCOMPARE(r.Entries.size(), 1);
        QCOMPARE(r.Entries.first().Headword, u"plain"_s);
    }

    // Entries read from a file stay whole after the load's result is gone.
    void entriesOutliveTheirLoad()
    {
        // Copied out of the inner block, so the checks below run after the LoadResult that held it
        // has been destroyed.
        TDane kept;
        {
            // The four "=" in a row leave empty fields between the translation and the extra, and
            // the extra is still "/rʌn/".
            const LoadResult r = ReadDictionary(Utf16({u"   7 [3]run=[3] biec====/rʌn/\r\n"_s}), false);
            QCOMPARE(r.Entries.size(), 1);
            kept = r.Entries.first();
        }
        QCOMPARE(kept.Headword, u"run"_s);
        QCOMPARE(kept.Translation, u"[3] biec"_s);
        QCOMPARE(kept.Extra, u"/rʌn/"_s);
    }

    void readFile()
    {
        // BOM at the start and in the middle, a bad line among good ones, no final line end.
        const QByteArray data =
            Utf16({QString(QChar(0xFEFF)), u"   1 [1]cat=kot\r\n"_s, u"   oops\r\n"_s, u"\r\n"_s,
                   u"   2 [3]go=i"_s, QString(QChar(0xFEFF)), u"ść\r\n"_s, u"   3 [2]big=duży"_s});
        // Each call of the progress callback is stored as (position, maximum).
        QList<QPair<int, int>> steps;
        const LoadResult r = ReadDictionary(data, false, [&](int pos, int max) { steps.append({pos, max}); });
        // There are five lines: cat, "oops", the blank one, go, and big with no line end. The
        // byte-order mark inside "iść" is dropped, so three entries come out.
        QCOMPARE(r.Entries.size(), 3);
        QCOMPARE(r.Entries.at(1).Translation, u"iść"_s);
        QCOMPARE(r.Entries.at(2).Headword, u"big"_s);
        QCOMPARE(r.SkippedLines, 1); // the blank line is not counted as a fault
        // The bar's maximum is the real number of lines, and it never runs past it.
        QVERIFY(!steps.isEmpty());
        // The first step reports 0 of 5 before any line is read, and the last reports 5 of 5.
        QCOMPARE(steps.first(), qMakePair(0, 5));
        QCOMPARE(steps.last(), qMakePair(5, 5));
        for (const auto &s : steps)
            QVERIFY(s.first <= s.second);
    }

    // Scrambled writing must be undone by scrambled reading, with non-ASCII headwords and empty
    // fields coming through whole.
    void scrambledRoundTrip()
    {
        const QList<QString> lines{u"   1 [1]żółw=tortoise"_s, u"   2 [3]run=[3] biec====/rʌn/"_s};
        const QByteArray scrambled = WriteDictionary(lines, true);
        // Nothing of the text is readable in the scrambled file.
        QVERIFY(!scrambled.contains(Utf16({u"run"_s})));
        const LoadResult r = ReadDictionary(scrambled, true);
        QCOMPARE(r.SkippedLines, 0);
        QCOMPARE(r.Entries.size(), 2);
        QCOMPARE(r.Entries.at(0).Headword, u"żółw"_s);
        QCOMPARE(r.Entries.at(1).Translation, u"[3] biec"_s);
        QCOMPARE(r.Entries.at(1).Extra, u"/rʌn/"_s);
        // ScrambleLine and UnscrambleLine are also inverses on a single line.
        QCOMPARE(UnscrambleLine(ScrambleLine(lines.at(1))), lines.at(1));
    }

    // The variant beside the plain file wins once it exists, and it is read as scrambled. A path
    // with neither file gives FileFound false and no entries.
    void variantIsPreferred()
    {
        QTemporaryDir dir;
        const QString plain = dir.filePath(u"Slownik.txt"_s);
        QFile a(plain);
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write(WriteDictionary({u"   1 [1]plain=zwykły"_s}, false));
        a.close();
        // With no variant yet, the plain file is read.
        QCOMPARE(LoadDictionaryFile(plain).Entries.first().Headword, u"plain"_s);
        QFile b(plain + u"de"_s);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write(WriteDictionary({u"   1 [1]secret=tajny"_s}, true));
        b.close();
        QCOMPARE(LoadDictionaryFile(plain).Entries.first().Headword, u"secret"_s);
        const LoadResult missing = LoadDictionaryFile(dir.filePath(u"none.txt"_s));
        QVERIFY(!missing.FileFound);
        QVERIFY(missing.Entries.isEmpty());
    }

    // Each row names a point and the word expected there; the word boxes are laid out in wordAt.
    void wordAt_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("word");
        // "first" covers x 10–49 and y 20–35, because a QRect of width 40 and height 16 ends one
        // pixel short of x + width and y + height.
        QTest::addRow("top-left corner") << QPoint(10, 20) << u"first"_s;
        QTest::addRow("last pixel inside") << QPoint(49, 35) << u"first"_s;
        // x 50 is outside "first" and is the first column of "second" (x 50–79).
        QTest::addRow("right edge is outside") << QPoint(50, 25) << u"second"_s;
        QTest::addRow("bottom edge is outside") << QPoint(20, 36) << QString();
        // (55, 25) lies in both "second" and "hidden" (x 52–81); the word added earlier is
        // returned.
        QTest::addRow("overlap gives the first added") << QPoint(55, 25) << u"second"_s;
        QTest::addRow("left of everything") << QPoint(9, 20) << QString();
    }

    void wordAt()
    {
        QFETCH(QPoint, point);
        TPozycjeSlowek words;
        // AddWord returns each word's index in the order of adding.
        QCOMPARE(words.AddWord(u"first"_s, QRect(10, 20, 40, 16)), 0);
        QCOMPARE(words.AddWord(u"second"_s, QRect(50, 20, 30, 16)), 1);
        QCOMPARE(words.AddWord(u"hidden"_s, QRect(52, 20, 30, 16)), 2);
        QTEST(words.WordAt(point), "word");
        // After Clear no point finds a word, not even one inside the old "first".
        words.Clear();
        QCOMPARE(words.WordAt(QPoint(10, 20)), QString());
    }
};

// The whole suite makes no widgets, so it runs without a GUI application.
QTEST_GUILESS_MAIN(TestSlownik)
#include "tst_slownik.moc"
