// The sentence exercises without their screens: reading the file, the run of sentences and
// its score, the typed-sentence comparison, and the word arranging.

#include "exercises/dialogues/SentenceRun.h"
#include "exercises/dialogues/SentenceText.h"
#include "exercises/dialogues/Struct_Zdania.h"
#include "exercises/dialogues/WordArranging.h"

#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace Sentences;

namespace {

// A sentence file; body is the inner XML of <body>.
QByteArray SentenceFile(const QString &body)
{
    // Every file gets the same root, config and body wrapper, so tests differ only in the body
    // they pass. The result is UTF-8 bytes, the form the loader and the inspection take.
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><cwiczenie><config><typ_cw>21</typ_cw></config><body>"_s +
            body + u"</body></cwiczenie>"_s)
        .toUtf8();
}

// Every sentence gets id 1. The translations string goes in raw after the tresc, so callers pass
// whole tlumaczenie elements or nothing; the sampel defaults to s.wav.
QString Zdanie(const QString &text, const QString &sampel = u"s.wav"_s,
               const QString &translations = QString())
{
    return u"<zdanie id=\"1\" sampel=\""_s + sampel + u"\"><tresc>"_s + text + u"</tresc>"_s + translations +
           u"</zdanie>"_s;
}

// Typ 1 holds polecenie ids 0, 1 and a second 1, and a later typ 1 repeats id 1. readsTheFile
// expects "Arrange" and the id 0 hint, so the first match in the first matching typ is the one
// taken. Typ 2 has no id 0 polecenie, so dictation has no hint, and no typ 4 exists, so variant 4
// reads no instruction.
const QString Instructions =
    u"<polecenia>"
    "<typ id=\"2\"><polecenie id=\"1\">Write</polecenie></typ>"
    "<typ id=\"1\"><polecenie id=\"0\">Ułóż</polecenie><polecenie id=\"1\">Arrange</polecenie>"
    "<polecenie id=\"1\">Second</polecenie></typ>"
    "<typ id=\"1\"><polecenie id=\"1\">Later typ</polecenie></typ>"
    "</polecenia>"_s;

// Draws that take the given entries of what is left (clamped to the last one).
RandomPick Scripted(QList<int> picks)
{
    // A shared pointer lets the lambda stay non-mutable, and every copy of the returned pick works
    // on one queue. Each call therefore takes the next scripted entry even after the pick is
    // copied.
    auto queue = std::make_shared<QList<int>>(std::move(picks));
    // An exhausted script always draws 0. An entry too large for what is left is clamped: entry 3
    // with 2 left gives 1.
    return [queue](int count) { return queue->isEmpty() ? 0 : std::min(queue->takeFirst(), count - 1); };
}

// Texts "0" to "n-1" let a test map the sentence it was offered back to its index; the other
// fields are empty and Done is false.
QList<TZdanie> Numbered(int n)
{
    QList<TZdanie> sentences;
    for (int i = 0; i < n; ++i)
        sentences.append({QString::number(i), {}, {}, false});
    return sentences;
}

// Each slot gets the same word twice, so the given order is both the model order and the placed
// order. The flags are false and the rectangle is empty until a layout sets it.
QList<TSlowo> Slots(const QStringList &placed)
{
    QList<TSlowo> places;
    for (const QString &word : placed)
        places.append({word, word, false, false, {}});
    return places;
}

// Every word is 10 pixels per letter.
int Width(const QString &word)
{
    // A fixed 10 pixels per character makes every laid-out position an exact number: "bbbb" is 40
    // wide, "d" 10.
    return int(word.size()) * 10;
}

} // namespace

class SentencesTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheFile_data();
    void readsTheFile();
    void keepsWhatWasReadBeforeAFault();
    void recordingName_data();
    void recordingName();
    void inspection_data();
    void inspection();

    void runOffersEachSentenceOnce_data();
    void runOffersEachSentenceOnce();
    void runScores_data();
    void runScores();

    void compareTypedSentence_data();
    void compareTypedSentence();
    void marksExplainTheVerdict_data();
    void marksExplainTheVerdict();

    void cutAndDeal_data();
    void cutAndDeal();
    void moveWord_data();
    void moveWord();
    void checksArrangement();
    void layoutAndHits();
    void dropsAtTheNearestBoundary_data();
    void dropsAtTheNearestBoundary();
    void answeredRowsWrapAtTheEdge();
};

void SentencesTest::readsTheFile_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("translation");

    // The expected translation "Dwa" comes from " Dwa ", the first of the two id 0 tlumaczenie
    // elements, with its blanks trimmed. The id 2 one is skipped.
    QTest::addRow("arranging, first of two in the first typ")
        << 1 << 0 << u"Arrange"_s << u"Ułóż"_s << u"Dwa"_s;
    QTest::addRow("dictation, no hint language") << 2 << 0 << u"Write"_s << QString() << u"Dwa"_s;
    // Language 255 has neither a polecenie nor a tlumaczenie, so hint and translation stay empty
    // while the instruction is still read.
    QTest::addRow("no translations") << 1 << 255 << u"Arrange"_s << QString() << QString();
    QTest::addRow("translation: no typ 4") << 4 << 0 << QString() << QString() << u"Dwa"_s;
    QTest::addRow("a language without translation") << 1 << 7 << u"Arrange"_s << QString() << QString();
}

void SentencesTest::readsTheFile()
{
    QFETCH(int, variant);
    QFETCH(int, translationLanguage);
    const QByteArray file = SentenceFile(
        Instructions +
        Zdanie(u" Open the door, please. "_s, u"a.b.wav"_s,
               u"<tlumaczenie id=\"2\">Inny</tlumaczenie><tlumaczenie id=\"0\"> Dwa </tlumaczenie>"
               "<tlumaczenie id=\"0\">Trzy</tlumaczenie>"_s) +
        Zdanie(u"Second"_s, u"abc"_s));
    // The third argument, 1, picks the instruction language (polecenie id 1). The fourth picks the
    // hint and the translation.
    const ZdaniaReadResult read = LoadSentenceExercise(file, variant, 1, translationLanguage);
    QVERIFY2(read.Ok(), qPrintable(read.Error));
    QTEST(read.Exercise.Instruction, "instruction");
    QTEST(read.Exercise.Hint, "hint");
    QCOMPARE(read.Exercise.Sentences.size(), 2);
    const TZdanie &first = read.Exercise.Sentences[0];
    // The tresc keeps its outer blanks, unlike the translation, which is trimmed.
    QCOMPARE(first.Text, u" Open the door, please. "_s); // as stored
    // Any extension of the sampel is replaced by mp3. A sampel without one, like "abc", gets
    // ".mp3" added.
    QCOMPARE(first.Recording, u"a.b.mp3"_s);
    QTEST(first.Translation, "translation");
    QVERIFY(!first.Done);
    QCOMPARE(read.Exercise.Sentences[1].Recording, u"abc.mp3"_s);
}

void SentencesTest::keepsWhatWasReadBeforeAFault()
{
    // The second sentence has a non-numeric tlumaczenie id. The expected result is a failure that
    // still keeps the instruction and the one sentence read before it; the third sentence is never
    // reached.
    const ZdaniaReadResult bad = LoadSentenceExercise(
        SentenceFile(Instructions + Zdanie(u"One"_s) +
                     Zdanie(u"Two"_s, u"t.wav"_s, u"<tlumaczenie id=\"x\">?</tlumaczenie>"_s) +
                     Zdanie(u"Three"_s)),
        1, 1, 0);
    QVERIFY(!bad.Ok());
    QCOMPARE(bad.Exercise.Instruction, u"Arrange"_s);
    QCOMPARE(bad.Exercise.Sentences.size(), 1);

    // Nothing to offer is a fault too: the run could not start.
    for (const QByteArray &empty :
         {SentenceFile(Instructions), QByteArray("<cwiczenie><body>"), QByteArray("<inne><body/></inne>")}) {
        // The three inputs are a sound file with no zdanie, truncated XML and a root other than
        // cwiczenie. Each must fail with no sentences.
        const ZdaniaReadResult read = LoadSentenceExercise(empty, 1, 1, 0);
        QVERIFY(!read.Ok());
        QVERIFY(read.Exercise.Sentences.isEmpty());
    }
}

// A dot starts an extension only after the last backslash or colon. "dir.x\abc" and "a.b:c" get
// ".mp3" appended, while "a.b.wav" loses only ".wav".
void SentencesTest::recordingName_data()
{
    QTest::addColumn<QString>("sampel");
    QTest::addColumn<QString>("recording");
    QTest::addRow("wav") << u"s01.wav"_s << u"s01.mp3"_s;
    QTest::addRow("two dots") << u"a.b.wav"_s << u"a.b.mp3"_s;
    QTest::addRow("no extension") << u"abc"_s << u"abc.mp3"_s;
    QTest::addRow("dot in a folder") << u"dir.x\\abc"_s << u"dir.x\\abc.mp3"_s;
    QTest::addRow("dot before a drive colon") << u"a.b:c"_s << u"a.b:c.mp3"_s;
    QTest::addRow("ogg kept as mp3") << u"x.ogg"_s << u"x.mp3"_s;
}

void SentencesTest::recordingName()
{
    QFETCH(QString, sampel);
    QTEST(SentenceRecordingName(sampel), "recording");
}

// Problems are listed in sentence order, sentences are numbered from 1, and one sentence can yield
// several. The last row's sentence 3 gives both a double-blank problem and a recording problem.
void SentencesTest::inspection_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QList<int>>("variants");
    QTest::addColumn<QStringList>("problems");

    QTest::addRow("sound") << Instructions + Zdanie(u"Fine."_s) << QList<int>{1, 2} << QStringList();
    QTest::addRow("no zdanie") << Instructions << QList<int>{1}
                               << QStringList{u"the exercise holds no sentence"_s};
    QTest::addRow("instruction missing for a variant")
        << Instructions + Zdanie(u"Fine."_s) << QList<int>{1, 2, 4}
        << QStringList{u"no instruction of variant 4 in language 1"_s};
    QTest::addRow("blanks and missing recordings")
        << Instructions + Zdanie(QString()) + Zdanie(u" Lead"_s) + Zdanie(u"Two  blanks"_s, u"brak.wav"_s)
        << QList<int>{1}
        << QStringList{u"sentence 1: the tresc is empty"_s,
                       u"sentence 2: blanks at the start or end of \" Lead\""_s,
                       u"sentence 3: two blanks in a row in \"Two  blanks\""_s,
                       u"sentence 3: the recording brak.mp3 is missing"_s};
}

void SentencesTest::inspection()
{
    QFETCH(QString, body);
    QFETCH(QList<int>, variants);
    // The existence check passes every name except brak.mp3. It receives the name after the mp3
    // rename, so s.wav is looked up as s.mp3 and passes.
    const QStringList problems = InspectSentences(SentenceFile(body), variants, 1,
                                                  [](const QString &name) { return name != u"brak.mp3"_s; });
    QTEST(problems, "problems");
}

void SentencesTest::runOffersEachSentenceOnce_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("picks");
    QTest::addColumn<QList<int>>("offered");

    // Each pick indexes the sentences not yet offered, kept in file order. With "mixed", [0..4]
    // pick 2 gives 2, [0,1,3,4] pick 2 gives 3, [0,1,4] pick 0 gives 0, [1,4] pick 1 gives 4, and
    // [1] gives 1.
    QTest::addRow("first of what is left") << 4 << QList<int>{0, 0, 0, 0} << QList<int>{0, 1, 2, 3};
    QTest::addRow("last of what is left") << 4 << QList<int>{3, 2, 1, 0} << QList<int>{3, 2, 1, 0};
    QTest::addRow("mixed") << 5 << QList<int>{2, 2, 0, 1, 0} << QList<int>{2, 3, 0, 4, 1};
    QTest::addRow("one sentence") << 1 << QList<int>{0} << QList<int>{0};
}

void SentencesTest::runOffersEachSentenceOnce()
{
    QFETCH(int, count);
    QFETCH(QList<int>, picks);
    TSentenceRun run(Numbered(count));
    // A new run has no current sentence until the first pick.
    QCOMPARE(run.Current(), -1);
    const RandomPick pick = Scripted(picks);
    QList<int> offered;
    for (int answer = 0; answer < count; ++answer) {
        // The current index goes back in as the previous one. The check after it ties the returned
        // index to the sentence the run now holds.
        offered.append(run.PickNextSentence(run.Current(), pick));
        QCOMPARE(run.CurrentSentence()->Text, QString::number(offered.last()));
    }
    QTEST(offered, "offered");
    // Nothing left: no further sentence is offered.
    QCOMPARE(run.PickNextSentence(run.Current(), pick), -1);
    QCOMPARE(run.CurrentSentence(), nullptr);

    // A real generator never offers one twice either.
    TSentenceRun random(Numbered(9));
    QSet<int> seen;
    for (int i = 0; i < 9; ++i)
        seen.insert(random.PickNextSentence(
            random.Current(), [](int n) { return int(QRandomGenerator::global()->bounded(n)); }));
    QCOMPARE(seen.size(), 9);
}

void SentencesTest::runScores_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("answers"); // R right, W wrong
    QTest::addColumn<QList<int>>("figures");

    // The figure is right answers over the sentences in the file, as a whole percent; wrong
    // answers lower nothing. Halves go to the even number: 1/8 = 12.5 gives 12, 3/8 = 37.5 gives
    // 38 and 5/8 = 62.5 gives 62, while 2/3 gives 67.
    QTest::addRow("3: R W R") << 3 << u"RWR"_s << QList<int>{33, 33, 67};
    QTest::addRow("8 with 5 right") << 8 << u"RRRRRWWW"_s << QList<int>{12, 25, 38, 50, 62, 62, 62, 62};
    QTest::addRow("8 with 3 right") << 8 << u"WWWWWRRR"_s << QList<int>{0, 0, 0, 0, 0, 12, 25, 38};
    // One right answer out of 10 sentences scores 10, not 100, because the divisor is the file's
    // count.
    QTest::addRow("10: over the file, not the answers") << 10 << u"R"_s << QList<int>{10};
    QTest::addRow("translation: I know twice, not, I know, not")
        << 5 << u"RRWRW"_s << QList<int>{20, 40, 40, 60, 60};
}

void SentencesTest::runScores()
{
    QFETCH(int, count);
    QFETCH(QString, answers);
    TSentenceRun run(Numbered(count));
    // The run needs a current sentence before the first answer. An empty script always takes the
    // first left.
    run.PickNextSentence(-1, Scripted({}));
    QList<int> figures;
    for (int i = 0; i < answers.size(); ++i) {
        // The run is over only once every sentence in the file has been answered.
        QVERIFY(!run.IsOver());
        run.CountAnswer(answers[i] == u'R');
        figures.append(run.XFactor());
        run.PickNextSentence(run.Current(), Scripted({}));
    }
    QTEST(figures, "figures");
    // Each answer counts exactly once, as either right or wrong.
    QCOMPARE(run.Right() + run.Wrong(), int(answers.size()));
    QCOMPARE(run.IsOver(), answers.size() == count);
    // Once over, answers no longer count.
    if (run.IsOver()) {
        // After the last sentence, an extra right answer leaves the score where it was.
        run.CountAnswer(true);
        QCOMPARE(run.XFactor(), figures.last());
    }
    // A default run has no sentences; it is not over and scores 0.
    QVERIFY(!TSentenceRun().IsOver());
    QCOMPARE(TSentenceRun().XFactor(), 0);
}

void SentencesTest::compareTypedSentence_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("punctuation");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("right");

    // The punctuation column means punctuation and blanks are compared, and matchCase means letter
    // case is compared. With punctuation off, a missing "?" and a double blank both pass.
    QTest::addRow("question mark ignored")
        << u"Where are you going?"_s << u"Where are you going"_s << false << true << true;
    QTest::addRow("question mark used")
        << u"Where are you going?"_s << u"Where are you going"_s << true << true << false;
    QTest::addRow("double blank ignored")
        << u"Where are you going?"_s << u"Where  are you going?"_s << false << true << true;
    QTest::addRow("double blank used")
        << u"Where are you going?"_s << u"Where  are you going?"_s << true << true << false;
    QTest::addRow("case kept: i am") << u"I am here."_s << u"i am here."_s << true << true << false;
    QTest::addRow("case kept: I'm, row 8") << u"I am here."_s << u"I'm here."_s << true << true << true;
    QTest::addRow("row 2 turns You into you")
        << u"You have got a cat"_s << u"you have got a cat"_s << true << true << true;
    QTest::addRow("he's inside She's") << u"She is late"_s << u"She's late"_s << true << true << true;
    QTest::addRow("he's inside She's, any case")
        << u"She is late"_s << u"She's late"_s << false << false << true;
    QTest::addRow("I'd becomes I would first")
        << u"I had better go"_s << u"I'd better go"_s << true << true << false;
    QTest::addRow("case ignored: he's") << u"He is here"_s << u"he's here"_s << true << false << true;
    QTest::addRow("empty answer") << u"He is here"_s << QString() << false << false << false;
    // With punctuation ignored the comma works as a word break, so "Hello,world" matches "Hello
    // world".
    QTest::addRow("comma glued") << u"Hello,world"_s << u"Hello world"_s << false << true << true;
    // Apostrophes and hyphens stay part of words even with punctuation ignored, so "dont" and
    // "well known" fail.
    QTest::addRow("don't against dont") << u"I don't know."_s << u"I dont know"_s << false << true << false;
    QTest::addRow("It's against it's, case kept")
        << u"It's late."_s << u"it's late."_s << true << true << true;
    QTest::addRow("I had better against I'd better")
        << u"I had better go"_s << u"I'd better go"_s << false << false << false;
    QTest::addRow("apostrophe and hyphen are not punctuation")
        << u"a well-known one"_s << u"a well known one"_s << false << true << false;
    // Case folding covers only A to Z. "ZA" folds to "Za", but "Ł" and "ł" stay different.
    QTest::addRow("only a to z fold") << u"Zażółć"_s << u"ZAżółć"_s << true << false << true;
    QTest::addRow("Polish letters keep their case") << u"Łódź"_s << u"łódź"_s << true << false << false;
    QTest::addRow("every contraction row: won't, can't, sb")
        << u"Somebody cannot and will not"_s << u"Sb can't and won't"_s << true << false << true;
    // With punctuation used, the model's trailing blank must be typed too.
    QTest::addRow("the model's trailing blank counts with punctuation used")
        << u"Go "_s << u"Go"_s << true << true << false;
}

void SentencesTest::compareTypedSentence()
{
    QFETCH(QString, model);
    QFETCH(QString, typed);
    QFETCH(bool, punctuation);
    QFETCH(bool, matchCase);
    QTEST(CompareTypedSentence(model, typed, punctuation, matchCase), "right");
}

void SentencesTest::marksExplainTheVerdict_data()
{
    // Expected marks: "!" wrong, "+" extra, "-" missing (with the model's piece), words joined by "|".
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("punctuation");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("marks");

    // Each expected string is the words as shown, joined by "|": typed text for wrong and extra
    // words, model text for missing ones. U+2423 stands for a blank shown as its own word.
    QTest::addRow("one word wrong") << u"I work in an office."_s << u"I walk in an office"_s << false << true
                                    << u"I|!walk|in|an|office"_s;
    QTest::addRow("word missing") << u"We have a meeting."_s << u"We a meeting"_s << false << true
                                  << u"We|-have|a|meeting"_s;
    QTest::addRow("last word missing")
        << u"Open the door."_s << u"Open the"_s << false << true << u"Open|the|-door"_s;
    // The alignment marks "a" missing and "meting" wrong, rather than calling "meting" a wrong "a"
    // and "meeting" missing.
    QTest::addRow("misspelt word beside a missing one")
        << u"We have a meeting."_s << u"We have meting"_s << false << true << u"We|have|-a|!meting"_s;
    QTest::addRow("word too many") << u"We have a meeting."_s << u"We have a big meeting"_s << false << true
                                   << u"We|have|a|+big|meeting"_s;
    QTest::addRow("expansion of It's, case kept")
        << u"It's late."_s << u"It is late."_s << true << true << u"It|is|late."_s;
    // A contraction typed for two model words is shown as one word. Only the misspelt "hear" is
    // marked.
    QTest::addRow("contraction typed for two words")
        << u"I am here."_s << u"I'm hear"_s << false << false << u"I'm|!hear"_s;
    // When half of a model contraction is left out, the missing piece "'m" is shown on its own.
    QTest::addRow("half a contraction missing")
        << u"I'm late"_s << u"I late"_s << false << false << u"I|-'m|late"_s;
    QTest::addRow("double blank, punctuation used")
        << u"I am here."_s << u"I am  here."_s << true << true << u"I|am|+\u2423|here."_s;
    QTest::addRow("double blank, punctuation ignored")
        << u"I am here."_s << u"I am  here"_s << false << true << u"I|am|here"_s;
    QTest::addRow("model's trailing blank") << u"Go "_s << u"Go"_s << true << true << u"Go|-\u2423"_s;
    // With punctuation used, "Yes" against the model's "Yes," is a wrong word, shown as typed.
    QTest::addRow("punctuation used")
        << u"Yes, please."_s << u"Yes please."_s << true << true << u"!Yes|please."_s;
    QTest::addRow("punctuation on its own, ignored")
        << u"Yes, please."_s << u"Yes , please"_s << false << true << u"Yes|,|please"_s;
    QTest::addRow("case kept") << u"I am here."_s << u"i am here."_s << true << true << u"!i|am|here."_s;
    // Words are compared in place, so swapped nouns are two wrong words, not a move.
    QTest::addRow("order swapped") << u"the cat saw the dog"_s << u"the dog saw the cat"_s << false << true
                                   << u"the|!dog|saw|the|!cat"_s;
    QTest::addRow("empty answer") << u"Go home"_s << QString() << false << true << u"-Go|-home"_s;
}

void SentencesTest::marksExplainTheVerdict()
{
    QFETCH(QString, model);
    QFETCH(QString, typed);
    QFETCH(bool, punctuation);
    QFETCH(bool, matchCase);
    const QList<TMarkedWord> marked = MarkTypedSentence(model, typed, punctuation, matchCase);
    QStringList shown;
    for (const TMarkedWord &word : marked) {
        const QString sign = word.Mark == WordMark::Wrong     ? u"!"_s
                             : word.Mark == WordMark::Extra   ? u"+"_s
                             : word.Mark == WordMark::Missing ? u"-"_s
                                                              : QString();
        shown.append(sign + word.Text);
    }
    QTEST(shown.join(u'|'), "marks");
    // No marked word may mean anything but a right verdict, so the marks always agree with
    // CompareTypedSentence.
    const bool unmarked = std::all_of(marked.cbegin(), marked.cend(),
                                      [](const TMarkedWord &word) { return word.Mark == WordMark::Right; });
    QCOMPARE(unmarked, CompareTypedSentence(model, typed, punctuation, matchCase));
}

void SentencesTest::cutAndDeal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("picks");
    QTest::addColumn<QStringList>("placed");

    // Only the blank cuts, so punctuation stays on its word. The deal then draws from the words
    // left, like the run's picks: "reversed" picks 2, 1, 0 and places c, b, a.
    QTest::addRow("in order") << u"Open the door, please."_s << QList<int>{0, 0, 0, 0}
                              << QStringList{u"Open"_s, u"the"_s, u"door,"_s, u"please."_s};
    QTest::addRow("reversed") << u"a b c"_s << QList<int>{2, 1, 0} << QStringList{u"c"_s, u"b"_s, u"a"_s};
    QTest::addRow("one word") << u"Hello!"_s << QList<int>{0} << QStringList{u"Hello!"_s};
    // " a  b " cuts to [a, b], since empty pieces are dropped; pick 1 places b, then a.
    QTest::addRow("empty words dropped") << u" a  b "_s << QList<int>{1, 0} << QStringList{u"b"_s, u"a"_s};
    QTest::addRow("only code 32 cuts") << u"a\tb c"_s << QList<int>{0, 0} << QStringList{u"a\tb"_s, u"c"_s};
}

void SentencesTest::cutAndDeal()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, picks);
    const QStringList words = CutSentence(text);
    const QList<TSlowo> places = DealWords(words, Scripted(picks));
    // The model keeps the cut order, whatever the deal.
    QCOMPARE(ModelWords(places), words);
    QTEST(PlacedWords(places), "placed");
    QStringList sortedModel = words;
    QStringList sortedPlaced = PlacedWords(places);
    // Equal sorted lists show that the deal only reorders the words, with none lost or repeated.
    sortedModel.sort();
    sortedPlaced.sort();
    QCOMPARE(sortedPlaced, sortedModel);
}

void SentencesTest::moveWord_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("result");

    // The target is a gap from 0 to the word count: the word goes before the word at that index. A
    // target equal to the source or the one after it changes nothing, and 5 means after the last
    // word.
    QTest::addRow("3rd onto the 1st") << 2 << 0 << u"3 1 2 4 5"_s;
    QTest::addRow("onto itself") << 2 << 2 << u"1 2 3 4 5"_s;
    QTest::addRow("onto the next word") << 2 << 3 << u"1 2 3 4 5"_s;
    QTest::addRow("1st right of the last") << 0 << 5 << u"2 3 4 5 1"_s;
    QTest::addRow("2nd onto the 5th") << 1 << 4 << u"1 3 4 2 5"_s;
    QTest::addRow("last onto the 2nd") << 4 << 1 << u"1 5 2 3 4"_s;
    QTest::addRow("no source") << -1 << 1 << u"1 2 3 4 5"_s;
    QTest::addRow("no target") << 1 << -1 << u"1 2 3 4 5"_s;
}

void SentencesTest::moveWord()
{
    QFETCH(int, source);
    QFETCH(int, target);
    QList<TSlowo> places = Slots({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s});
    MoveWord(places, source, target);
    QTEST(PlacedWords(places).join(u' '), "result");
    // Moving changes only the placed words; the model order stays.
    QCOMPARE(ModelWords(places).join(u' '), u"1 2 3 4 5"_s);
}

void SentencesTest::checksArrangement()
{
    // the cat saw the dog, dealt as the dog saw the cat: swapping the nouns back is right,
    // whichever "the" went where.
    QList<TSlowo> places = DealWords(CutSentence(u"the cat saw the dog"_s), Scripted({3, 3, 2, 0, 0}));
    QCOMPARE(PlacedWords(places).join(u' '), u"the dog saw the cat"_s);
    QVERIFY(!IsArrangedRight(places));
    // Gap 1 puts cat before dog: "the cat dog saw the". Gap 5 then sends dog to the end.
    MoveWord(places, 4, 1); // cat before dog
    MoveWord(places, 2, 5); // dog to the end
    QCOMPARE(PlacedWords(places).join(u' '), u"the cat saw the dog"_s);
    // The check compares the words' text, so swapped copies of "the" still count as right.
    QVERIFY(IsArrangedRight(places));
}

void SentencesTest::layoutAndHits()
{
    // 100 pixels wide: the wrap comes when x + width reaches 84.
    QList<TSlowo> places = Slots({u"aaa"_s, u"bbbb"_s, u"cc"_s, u"d"_s});
    // Words are 8 pixels apart and the first row sits at y 4. "cc" would start at 30 + 8 + 40 + 8
    // = 86, so it wraps to y 4 + 18 + 16 = 38.
    LayOutArranging(places, 100, 18, Width);
    QCOMPARE(places[0].Rect, QRect(0, 4, 30, 18));
    QCOMPARE(places[1].Rect, QRect(38, 4, 40, 18));
    QCOMPARE(places[2].Rect, QRect(0, 38, 20, 18)); // 86 + 20 ≥ 84: next row, h + 16 lower
    QCOMPARE(places[3].Rect, QRect(28, 38, 10, 18));

    QCOMPARE(SlotAt(places, {0, 4}), 0);
    // The hit test is half-open: x 0..29 and y 4..21 belong to "aaa".
    QCOMPARE(SlotAt(places, {29, 21}), 0);
    QCOMPARE(SlotAt(places, {30, 4}), -1); // right edge is outside
    // (45, 40) lies on the second row but past "d", which ends at 38, so no slot is hit.
    QCOMPARE(SlotAt(places, {45, 40}), -1);
}

void SentencesTest::dropsAtTheNearestBoundary_data()
{
    // Rows: "aaa" 0..30 and "bbbb" 38..78 at y 4..22; "cc" 0..20 and "d" 28..38 at y 38..56.
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("marker");

    // The index is a gap, as in MoveWord. The marker is the end of the word before the gap: a
    // point on either half of a word, or between two words, goes to the nearest boundary, here gap
    // 1 at the end of "aaa".
    QTest::addRow("on a word's left half") << QPoint(40, 10) << 1 << QPoint(30, 4);
    QTest::addRow("on a word's right half") << QPoint(25, 10) << 1 << QPoint(30, 4);
    QTest::addRow("in the gap between words") << QPoint(34, 10) << 1 << QPoint(30, 4);
    // Before the first word the marker stands one spacing left of x 0, at -8.
    QTest::addRow("left of the first word") << QPoint(0, 4) << 0 << QPoint(-8, 4);
    QTest::addRow("beyond a row's end") << QPoint(95, 4) << 2 << QPoint(78, 4);
    QTest::addRow("just right of the last word") << QPoint(40, 40) << 4 << QPoint(38, 38);
    QTest::addRow("far right of the last word") << QPoint(99, 59) << 4 << QPoint(38, 38);
    // y 33 is nearer the second row's top (38) than the first row's bottom (22). x 14 is on the
    // right half of "cc", 0..20, so the drop goes to gap 3.
    QTest::addRow("between the rows, nearer the second") << QPoint(14, 33) << 3 << QPoint(20, 38);
    // A point outside the given 100 x 60 area drops nowhere, so the marker is left unchecked.
    QTest::addRow("outside the area") << QPoint(100, 4) << -1 << QPoint();
}

void SentencesTest::dropsAtTheNearestBoundary()
{
    QFETCH(QPoint, point);
    QList<TSlowo> places = Slots({u"aaa"_s, u"bbbb"_s, u"cc"_s, u"d"_s});
    LayOutArranging(places, 100, 18, Width);
    const TDropTarget target = DropTargetAt(places, point, 8, QSize(100, 60));
    QTEST(target.Index, "index");
    if (target.Index >= 0)
        QTEST(target.Marker, "marker");
    // With no words there is no gap to drop into.
    QCOMPARE(DropTargetAt({}, {0, 0}, 8, QSize(100, 60)).Index, -1);
}

void SentencesTest::answeredRowsWrapAtTheEdge()
{
    // Right of a 22-pixel mark: words from x 30, rows h apart, 4 pixels between words,
    // a word reaching the width starts a row.
    const QList<QRect> rects = LayOutAnsweredRow({u"aaaa"_s, u"bbb"_s, u"cc"_s}, 22, 4, 100, 18, Width);
    QCOMPARE(rects, (QList<QRect>{{30, 4, 40, 18}, {30, 22, 30, 18}, {64, 22, 20, 18}}));
    // Only blanks cut: the tab stays on "b", and the empty pieces from the outer and double blanks
    // are dropped.
    QCOMPARE(LayoutWords(u" a  b\t "_s), (QStringList{u"a"_s, u"b\t"_s}));
}

QTEST_GUILESS_MAIN(SentencesTest)
#include "tst_sentences.moc"
