// The FreeDict converter on a small database written in dictd's own format.

#include "reference/Slownik.h"
#include "tools/dictionary/FreeDict.h"

#include <QSet>
#include <QtTest>

#include <zlib.h>

using namespace Qt::StringLiterals;

namespace {

// dictd's base-64 numbers.
QByteArray Number64(qint64 value)
{
    // Digits run most significant first over this 64-letter alphabet; the do-while writes "A" for
    // 0, and 100 = 1·64 + 36 becomes "Bk".
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QByteArray out;
    do {
        out.prepend(alphabet[value % 64]);
        value /= 64;
    } while (value > 0);
    return out;
}

// The two halves of a dictd database: the index text and the definition bytes it points into.
struct Database
{
    QByteArray Index;
    QByteArray Dict;
};

Database Build(const QList<QPair<QByteArray, QString>> &definitions)
{
    Database db;
    for (const auto &[word, text] : definitions) {
        // Lengths count UTF-8 bytes, not characters, since the IPA and Polish letters take more
        // than one byte.
        const QByteArray body = text.toUtf8();
        // Each index row is headword, byte offset and byte length, tab-separated; the offset is
        // the data size before appending, so the definitions lie end to end in the given order.
        db.Index += word + '\t' + Number64(db.Dict.size()) + '\t' + Number64(body.size()) + '\n';
        db.Dict += body;
    }
    return db;
}

// Ten rows, the first the database's own info header; the others cover numbered senses, two
// pronunciations, a register label, Roman-numbered parts of speech with a phrasal verb, two
// spellings, "See also" references and a compound with its own pronunciation.
const QList<QPair<QByteArray, QString>> SampleDefinitions{
    {"00databaseinfo", u"00-database-info\nEnglish - Polish\n"_s},
    {"abandon",
     u"abandon /əˈbændən/ <V>\n 1.  zostawiać, opuszczać\n 2.  rzucać\n"
     u" 3.  with abandon (:with ADJ :abandon)\n - beztrosko\n 4.  be abandoned (be V: :abandoned)\n"
     u" - zostać porzuconym (przez kogoś)\n"_s},
    {"apple", u"apple /ˈæpl/ /ˈæpəl/ <N>\n  jabłko\n"_s},
    {"facility", u"facility /fəˈsɪlɪtɪ/ <N>\n 1.  [form]  zdolność, łatwość\n 2.  urządzenie\n"_s},
    {"walk", u"walk /wɔ:k/\nI.  <V> 1.  chodzić, iść\n 2.  wyprowadzać na spacer\nII.  <N> 1.  spacer\n"
             u"III.  <V Phras>walk out  1.  wychodzić\n 2.  strajkować\n"_s},
    {"jeopardize", u"jeopardize, jeopardise /ˈʤepədaɪz/ <V>\n  narażać na niebezpieczeństwo\n"_s},
    {"quickly", u"quickly /ˈkwɪklɪ/ <Adv>\n  szybko\n"_s},
    {"under", u"under /ˈʌndə/ <Prep>\n  pod\n"_s},
    {"AA", u"AA /ˌ$⋅$ˈ$⋅$/\nI.\n   See also: {Alcoholics Anonymous}\n  Anonimowi Alkoholicy\nII.\n"
           u"   See also: {Automobile Association}\n  Automobilklub\n"_s},
    {"asia", u"Asia /ˈeɪʃə/\nI.  <N>  Azja\nII.  <N Comp>Asia Minor /ˈeɪʃə  ˌmaɪnə/   Azja Mniejsza\n"_s},
};

} // namespace

class TestFreeDict : public QObject
{
    Q_OBJECT

private slots:
    void kindDigit_data()
    {
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QChar>("digit");
        QTest::addRow("noun") << u"N"_s << QChar(u'1');
        QTest::addRow("compound noun") << u"N Comp"_s << QChar(u'1');
        QTest::addRow("adjective") << u"Adj"_s << QChar(u'2');
        QTest::addRow("phrasal verb") << u"V Phras"_s << QChar(u'3');
        QTest::addRow("adverb") << u"Adv"_s << QChar(u'6');
        QTest::addRow("preposition") << u"Prep"_s << QChar(u'4');
        // With no part of speech the digit is '4', the same as for a preposition.
        QTest::addRow("none") << QString() << QChar(u'4');
    }

    void kindDigit()
    {
        QFETCH(QString, pos);
        // QTEST compares the result with the row's "digit" column by name.
        QTEST(FreeDict::KindDigit(pos), "digit");
    }

    void convertsSample()
    {
        const Database db = Build(SampleDefinitions);
        // Convert reaches each definition through its index row's offset and length into the data.
        const QList<FreeDict::Entry> entries = FreeDict::Convert(db.Index, db.Dict);
        QHash<QString, FreeDict::Entry> byWord;
        // order keeps the headwords as Convert returns them, while byWord keeps the last entry
        // inserted for each headword.
        QStringList order;
        for (const auto &e : entries) {
            byWord.insert(e.Headword, e);
            order << e.Headword;
        }
        // The database's own header is no entry; spellings and phrasal verbs are entries.
        QCOMPARE(order, (QStringList{u"abandon"_s, u"apple"_s, u"facility"_s, u"walk"_s, u"walk out"_s,
                                     u"jeopardize"_s, u"jeopardise"_s, u"quickly"_s, u"under"_s, u"AA"_s,
                                     u"Asia"_s, u"Asia Minor"_s}));

        // abandon's <V> gives digit 3.
        QCOMPARE(byWord[u"abandon"_s].Digit, QChar(u'3'));
        // Senses are joined with "; ", search keys in parentheses go, and a phrase's " - " line is
        // joined to it with an en dash.
        QCOMPARE(
            byWord[u"abandon"_s].Translation,
            u"[3] zostawiać, opuszczać; rzucać; with abandon – beztrosko; be abandoned – zostać porzuconym "
            u"(przez kogoś)"_s);
        // The slashes around the pronunciation are removed.
        QCOMPARE(byWord[u"abandon"_s].Pronunciation, u"əˈbændən"_s);
        QCOMPARE(byWord[u"apple"_s].Translation, u"[1] jabłko"_s);
        // A register label must not look like a "[d]" marker to the dictionary window.
        QCOMPARE(byWord[u"facility"_s].Translation, u"[1] (form) zdolność, łatwość; urządzenie"_s);
        // Each part of speech keeps its marker; the entry's kind is the first one.
        QCOMPARE(byWord[u"walk"_s].Digit, QChar(u'3'));
        // walk's I <V> and II <N> each keep their marker, [3] and [1], while III, the phrasal
        // verb, became the entry "walk out".
        QCOMPARE(byWord[u"walk"_s].Translation, u"[3] chodzić, iść; wyprowadzać na spacer [1] spacer"_s);
        QCOMPARE(byWord[u"walk out"_s].Translation, u"[3] wychodzić; strajkować"_s);
        // Both spellings of one definition share its translation.
        QCOMPARE(byWord[u"jeopardise"_s].Translation, byWord[u"jeopardize"_s].Translation);
        // <Adv> gives digit 6.
        QCOMPARE(byWord[u"quickly"_s].Digit, QChar(u'6'));
        QCOMPARE(byWord[u"under"_s].Translation, u"pod"_s); // no label for prepositions
        // Unmarked parts of speech are kept apart; "See also" references are dropped.
        QCOMPARE(byWord[u"AA"_s].Translation, u"Anonimowi Alkoholicy; Automobilklub"_s);
        // A compound's own pronunciation is not part of its headword.
        QCOMPARE(byWord[u"Asia Minor"_s].Translation, u"[1] Azja Mniejsza"_s);
        // The two spaces inside the compound's pronunciation are reduced to one.
        QCOMPARE(byWord[u"Asia Minor"_s].Pronunciation, u"ˈeɪʃə ˌmaɪnə"_s);
    }

    void linesReadBackByTheProgram()
    {
        const Database db = Build(SampleDefinitions);
        // A round trip through the program's own writer and reader, with one dictionary line per
        // entry.
        const QList<QString> lines = FreeDict::DictionaryLines(FreeDict::Convert(db.Index, db.Dict));
        const Reference::LoadResult r =
            Reference::ReadDictionary(Reference::WriteDictionary(lines, false), false);
        // Every written line reads back.
        QCOMPARE(r.SkippedLines, 0);
        QCOMPARE(r.Entries.size(), lines.size());
        // Entries are numbered from 1 to the line count.
        QCOMPARE(r.Entries.first().Number, 1);
        QCOMPARE(r.Entries.last().Number, qint32(lines.size()));
        // Index 3 is walk, after abandon, apple and facility, the header having been dropped.
        QCOMPARE(r.Entries.at(3).Headword, u"walk"_s);
        // Digit 3 reads back as kind label "v", and the pronunciation lands in Extra.
        QCOMPARE(r.Entries.at(3).KindLabel, u"v"_s);
        QCOMPARE(r.Entries.at(3).Extra, u"wɔ:k"_s);
        QCOMPARE(r.Entries.at(3).Translation, u"[3] chodzić, iść; wyprowadzać na spacer [1] spacer"_s);
    }

    // The core vocabulary goes before FreeDict's entries of the same headword, or where its
    // headword falls: an entry filed out of order (FreeDict files "power of attorney" among the
    // "attorney" entries) does not draw "euro" back to the a's. An entry repeated word for word
    // is kept once.
    void coreVocabularyMergedIn()
    {
        const auto entry = [](const QString &head, QChar digit, const QString &translation) {
            FreeDict::Entry e;
            e.Headword = head;
            e.Digit = digit;
            e.Translation = translation;
            return e;
        };
        // Nine FreeDict entries: "power of attorney" filed among the a's, "éclair" twice word for
        // word, and "run" and "zoo" shared with the core list.
        const QList<FreeDict::Entry> freedict{entry(u"apple"_s, u'1', u"[1] jabłko"_s),
                                              entry(u"attorney"_s, u'1', u"[1] adwokat"_s),
                                              entry(u"power of attorney"_s, u'1', u"[1] pełnomocnictwo"_s),
                                              entry(u"attract"_s, u'3', u"[3] przyciągać"_s),
                                              entry(u"éclair"_s, u'1', u"[1] ekler"_s),
                                              entry(u"éclair"_s, u'1', u"[1] ekler"_s),
                                              entry(u"run"_s, u'1', u"[1] bieg, przebieg"_s),
                                              entry(u"walk"_s, u'3', u"[3] chodzić"_s),
                                              entry(u"zoo"_s, u'1', u"[1] zoo"_s)};
        // The core entries come in the order run, go, euro, zoo, so the merge has to place each by
        // its headword.
        const QList<FreeDict::Entry> core{
            entry(u"run"_s, u'3', u"[3] biec [1] bieg"_s), entry(u"go"_s, u'3', u"[3] iść (went, gone)"_s),
            entry(u"euro"_s, u'1', u"[1] euro"_s), entry(u"zoo"_s, u'1', u"[1] zoo"_s)};
        QStringList merged;
        for (const FreeDict::Entry &e : FreeDict::MergeCoreVocabulary(core, freedict))
            merged << e.Headword + u'|' + e.Translation;
        // Thirteen inputs give eleven lines: the second "éclair" and FreeDict's "zoo", identical
        // to the core one, are kept once; core "run" precedes FreeDict's "run", and "euro" and
        // "go" follow "éclair".
        QCOMPARE(merged, (QStringList{u"apple|[1] jabłko"_s, u"attorney|[1] adwokat"_s,
                                      u"power of attorney|[1] pełnomocnictwo"_s, u"attract|[3] przyciągać"_s,
                                      u"éclair|[1] ekler"_s, u"euro|[1] euro"_s, u"go|[3] iść (went, gone)"_s,
                                      u"run|[3] biec [1] bieg"_s, u"run|[1] bieg, przebieg"_s,
                                      u"walk|[3] chodzić"_s, u"zoo|[1] zoo"_s}));
    }

    // FreeDict's leftovers mended at build time; sound translations pass unchanged.
    void cleansTranslations_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("cleaned");
        // The parenthesised search key goes together with the space before it.
        QTest::addRow("search keys") << u"[3] zachowywać się; behave oneself (behave V: PROREFL) – dobrze"_s
                                     << u"[3] zachowywać się; behave oneself – dobrze"_s;
        QTest::addRow("nested search keys")
            << u"[1] uwaga; catch sb's attention ((attract V: | catch V:) PROPOSS attention) – przyciągać uwagę"_s
            << u"[1] uwaga; catch sb's attention – przyciągać uwagę"_s;
        // TeX quotes become typographic: `` and '' turn into “ ”, and ,, and '' into „ ”.
        QTest::addRow("TeX quotes") << u"[1] chłopiec; (US) ``Boy!'' – ,,No!'', ,,Ale!''"_s
                                    << u"[1] chłopiec; (US) “Boy!” – „No!”, „Ale!”"_s;
        // An abbreviation goes when its expansion stands beside it, whether before or after.
        QTest::addRow("abbreviation before") << u"ul., ulica"_s << u"ulica"_s;
        QTest::addRow("abbreviation after") << u"[1] kapitan, kpt."_s << u"[1] kapitan"_s;
        // The leading "d-ca" goes as well as the trailing one.
        QTest::addRow("abbreviation leading a word") << u"d-ca dowódca, d-ca"_s << u"dowódca"_s;
        // A later item that only repeats the start of an earlier one is dropped.
        QTest::addRow("shortened repeat")
            << u"[1] komoda; sb is a dresser – ktoś ubiera się schludnie, ktoś ubiera się"_s
            << u"[1] komoda; sb is a dresser – ktoś ubiera się schludnie"_s;
        QTest::addRow("repeat with a word left out")
            << u"u komputera występuje nowy defekt, u komputera występuje defekt"_s
            << u"u komputera występuje nowy defekt"_s;
        // An exact repeat of an item is dropped.
        QTest::addRow("item repeated") << u"[2] duży, wielki, duży"_s << u"[2] duży, wielki"_s;
        // Sound data: a one-word shorter form is a sense of its own, an abbreviation with no
        // expansion beside it stays, register labels stay.
        QTest::addRow("reflexive and plain")
            << u"[3] zbierać się, zbierać"_s << u"[3] zbierać się, zbierać"_s;
        // A shorter form that differs by a whole word is a sense of its own and stays, even before
        // a marker.
        QTest::addRow("reflexive phrase and plain") << u"[3] wyginać się w łuk, wyginać w łuk [1] łuk"_s
                                                    << u"[3] wyginać się w łuk, wyginać w łuk [1] łuk"_s;
        // Here the later item is a prefix of the earlier one and goes, while the marker and what
        // follows it remain.
        QTest::addRow("repeat before a marker")
            << u"[3] zebrać się w sobie, zebrać się [1] zbiór"_s << u"[3] zebrać się w sobie [1] zbiór"_s;
        // Letters such as a. and b. that number sub-senses are not taken for abbreviations.
        QTest::addRow("numbered sub-senses")
            << u"[1] a. adres b. przemowa"_s << u"[1] a. adres b. przemowa"_s;
        QTest::addRow("lone abbreviation") << u"p.n.e., a.Chr.n."_s << u"p.n.e., a.Chr.n."_s;
        // A colon inside Polish text is not read as a search key.
        QTest::addRow("colon in Polish")
            << u"[4] obok, za (o godzinie: po)"_s << u"[4] obok, za (o godzinie: po)"_s;
        QTest::addRow("labels") << u"[3] (form) czynić miłym (to - dla) [1] urok"_s
                                << u"[3] (form) czynić miłym (to - dla) [1] urok"_s;
    }

    void cleansTranslations()
    {
        QFETCH(QString, translation);
        QFETCH(QString, cleaned);
        QCOMPARE(FreeDict::CleanTranslation(translation), cleaned);
    }

    // Fragments and entries that differ only in the headword's case are dropped and counted;
    // the core vocabulary, merged after cleaning, keeps every entry (it passes the cleaning
    // untouched as well, so the rules do not harm sound data).
    void cleanDropsAndCounts()
    {
        const auto entry = [](const QString &head, const QString &translation) {
            FreeDict::Entry e;
            e.Headword = head;
            e.Translation = translation;
            return e;
        };
        // Of these six, "m.", the second-cased "North-East" and "oops" are dropped, and "av."
        // keeps only "ulica".
        const QList<FreeDict::Entry> freedict{entry(u"m."_s, u"męski; zamężna, żonaty; mila"_s),
                                              entry(u"north-east"_s, u"[2] północno-wschodni"_s),
                                              entry(u"North-East"_s, u"[2] północno-wschodni"_s),
                                              entry(u"av."_s, u"ul., ulica"_s),
                                              entry(u"oops"_s, u"[1] ;"_s),
                                              entry(u"walk"_s, u"[3] chodzić"_s)};
        FreeDict::CleanCounts counts;
        QStringList kept;
        for (const FreeDict::Entry &e : FreeDict::Clean(freedict, &counts))
            kept << e.Headword + u'|' + e.Translation;
        QCOMPARE(kept,
                 (QStringList{u"north-east|[2] północno-wschodni"_s, u"av.|ulica"_s, u"walk|[3] chodzić"_s}));
        QCOMPARE(counts.Before, 6);
        QCOMPARE(counts.Dropped, 3);
        // The av. translation is the one repaired.
        QCOMPARE(counts.Repaired, 1);

        // AUDIVOX_SOURCE_DIR points at the source tree that holds the core vocabulary file.
        QFile file(qEnvironmentVariable("AUDIVOX_SOURCE_DIR") + u"/tools/dictionary/core-vocabulary.txt"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<FreeDict::Entry> core = FreeDict::ReadCoreVocabulary(QString::fromUtf8(file.readAll()));
        for (const FreeDict::Entry &e : core) {
            QVERIFY2(!FreeDict::IsFragment(e), qPrintable(e.Headword));
            // Cleaning a core translation must give it back unchanged.
            QVERIFY2(FreeDict::CleanTranslation(e.Translation) == e.Translation,
                     qPrintable(e.Headword + u": "_s + e.Translation));
        }
        // Clean drops nothing from the core list; counts is passed again, but its new values are
        // not checked.
        QCOMPARE(FreeDict::Clean(core, &counts).size(), core.size());
        QSet<QString> merged;
        // Clean can also be called without a counts pointer.
        for (const FreeDict::Entry &e : FreeDict::MergeCoreVocabulary(core, FreeDict::Clean(freedict)))
            merged.insert(e.Headword + u'|' + e.Translation);
        // Every core entry survives the merge word for word.
        for (const FreeDict::Entry &e : core)
            QVERIFY2(merged.contains(e.Headword + u'|' + e.Translation), qPrintable(e.Headword));
    }

    // The course's own vocabulary file: every line parses, each headword once, and the commonest
    // words FreeDict lacks are there.
    void coreVocabularyFile()
    {
        QFile file(qEnvironmentVariable("AUDIVOX_SOURCE_DIR") + u"/tools/dictionary/core-vocabulary.txt"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList errors;
        const QList<FreeDict::Entry> core =
            FreeDict::ReadCoreVocabulary(QString::fromUtf8(file.readAll()), &errors);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        // At least 1500 entries.
        QVERIFY(core.size() >= 1500);
        QSet<QString> heads;
        for (const FreeDict::Entry &e : core) {
            // A headword met a second time fails the test and names that headword.
            QVERIFY2(!heads.contains(e.Headword), qPrintable(e.Headword));
            heads.insert(e.Headword);
            QVERIFY2(!e.Translation.isEmpty(), qPrintable(e.Headword));
        }
        for (const char16_t *word : {u"go", u"be", u"have", u"do", u"take", u"get", u"come", u"make", u"give",
                                     u"run", u"look", u"work"})
            QVERIFY2(heads.contains(QString::fromUtf16(word)), qPrintable(QString::fromUtf16(word)));
        // What the window shows: the line's kind label is the translation's first part of speech.
        const auto go = std::find_if(core.begin(), core.end(),
                                     [](const FreeDict::Entry &e) { return e.Headword == u"go"_s; });
        // find_if succeeds here because "go" passed the check above.
        QCOMPARE(go->Digit, QChar(u'3'));
        QVERIFY(go->Translation.startsWith(u"[3] iść"_s));
    }

    void readsCompressedAndPlainData()
    {
        QTemporaryDir dir;
        const Database db = Build(SampleDefinitions);
        const QString plain = dir.filePath(u"x.dict"_s);
        QFile f(plain);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(db.Dict);
        f.close();
        // An uncompressed file reads back byte for byte.
        QCOMPARE(FreeDict::ReadDictData(plain), db.Dict);

        const QString packed = dir.filePath(u"x.dict.dz"_s);
        // gzopen writes a plain gzip stream, which ReadDictData must accept under the .dz name.
        gzFile out = gzopen(QFile::encodeName(packed).constData(), "wb");
        QVERIFY(out);
        // gzwrite returns the number of uncompressed bytes it took.
        QCOMPARE(gzwrite(out, db.Dict.constData(), unsigned(db.Dict.size())), int(db.Dict.size()));
        gzclose(out);
        QCOMPARE(FreeDict::ReadDictData(packed), db.Dict);

        QString error;
        // A missing file gives empty data and fills in the error text.
        QVERIFY(FreeDict::ReadDictData(dir.filePath(u"missing.dz"_s), &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    void badIndexRowsAreSkipped()
    {
        Database db = Build(SampleDefinitions);
        // Two bad rows in front: "!!" uses no letter of the alphabet, and "short" has no fields.
        db.Index.prepend("broken\t!!\tB\nshort\n");
        // ZZZZ is 25 in every digit: 25·(64³ + 64² + 64 + 1) = 6 657 625, an offset far past the
        // data.
        db.Index.append("beyond\tZZZZ\tB\n");
        // The bad rows are skipped without disturbing the twelve good entries.
        QCOMPARE(FreeDict::Convert(db.Index, db.Dict).size(), 12);
    }
};

QTEST_GUILESS_MAIN(TestFreeDict)
#include "tst_freedict.moc"
