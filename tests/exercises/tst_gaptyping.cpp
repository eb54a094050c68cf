// Gap typing without its screen: the tagged-text tokeniser, judging answers under the
// learner's settings, moving from gap to gap, the score, the hints, the layout of the running
// text and the printed page; and the shared pieces other screens use.

#include "exercises/shared/AnswerHint.h"
#include "exercises/shared/FlowText.h"
#include "exercises/shared/ScorePercent.h"
#include "exercises/shared/TaggedText.h"
#include "exercises/words/GapTypingModel.h"
#include "exercises/words/Struct_Wpisywanie.h"
#include "utils/Utils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace GapTyping;

namespace {

// "text" for a word, "[answers]" for a gap, "#n" for tag kind n.
QString Describe(const QList<TWyrazTekstu> &words)
{
    // Each token becomes one string. The gap test comes first, so a gap always shows as its raw
    // answer text in brackets, even if it also has a tag kind.
    QStringList parts;
    for (const TWyrazTekstu &w : words) {
        if (w.IsGap)
            parts << u'[' + w.Answers + u']';
        else if (w.TagKind != TaggedText::Word)
            parts << u'#' + QString::number(w.TagKind);
        else
            parts << w.Text;
    }
    // Tokens are joined by single blanks, so the result cannot show where the source had blanks.
    // For example, "a<B>b</B>c" and "a <B> b </B> c" describe the same.
    return parts.join(u' ');
}

// Every character 10 pixels wide, lines 20 high, a blank 5 wide; marks 16 wide.
Metrics FixedMetrics(int width = 200)
{
    Metrics m;
    // The width is 10 pixels per character and ignores the style, so bold and plain words measure
    // the same. That lets every expected position below be worked out by hand.
    m.TextWidth = [](const QString &text, const FlowText::Style &) { return int(text.size()) * 10; };
    m.LineHeight = 20;
    m.WordSpacing = 5;
    m.Width = width;
    // This is the width of an empty gap's field; layoutByView expects a hit rectangle 93 wide for
    // its empty gap.
    m.FieldWidth = 93;
    m.MarkWidth = 16;
    // Only "p.png" has a size. Any other name gets an empty QSize, which the layout tests treat as
    // a missing picture that draws nothing.
    m.PictureSize = [](const QString &name) { return name == u"p.png"_s ? QSize(50, 70) : QSize(); };
    return m;
}

QByteArray GapFile(const QString &tresc, const QString &extra = QString())
{
    // The text is HTML-escaped so its tags reach the reader as text, but "extra" goes in
    // unescaped, so callers escape their own phrase lists. readsTheFile expects polecenie id 1
    // back as the instruction and id 0 as the hint, and the media name back as "a.mp3".
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><cwiczenie><config><typ_cw>4</typ_cw>"
            u"<multimedia>a.wav</multimedia></config><body>"
            u"<polecenie id=\"1\">Fill in.</polecenie><polecenie id=\"0\">Uzupełnij.</polecenie>"_s +
            extra + u"<tresc>"_s + tresc.toHtmlEscaped() + u"</tresc></body></cwiczenie>"_s)
        .toUtf8();
}

} // namespace

// Every slot ending in _data supplies the rows for the slot of the same name, and QtTest runs the
// slots in the order declared here.
class GapTypingTest : public QObject
{
    Q_OBJECT

private slots:
    void tokeniser_data();
    void tokeniser();
    void phraseList_data();
    void phraseList();
    void answers_data();
    void answers();
    void committedAnswer_data();
    void committedAnswer();
    void untypeableAnswers_data();
    void untypeableAnswers();
    void movesFromGapToGap();
    void checksAndScores_data();
    void checksAndScores();
    void frozenAfterCheck();
    void hints();
    void tabPositions_data();
    void tabPositions();
    void layoutWrapsAndFloats();
    void layoutByView();
    void printing_data();
    void printing();
    void printedPageAndWorksheet();
    void readsTheFile();
    void inspection_data();
    void inspection();
    void scrollLines_data();
    void scrollLines();
    void phraseLayout();
};

void GapTypingTest::tokeniser_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tokens");
    // A gap keeps its alternatives with the slash, as one token.
    QTest::addRow("words and gaps") << u"I <am/'m> here ."_s << u"I [am/'m] here ."_s;
    // Tag names match in any case. Every form of AK, with a number, with text or bare, gives the
    // same kind.
    QTest::addRow("every tag, any case")
        << u"<BR> <img left> </IMG> <IMG RIGHT> <i> <B> </i> </b> <AK> <AK=200> <ak=x>"_s
        << u"#1 #2 #4 #3 #5 #6 #7 #8 #9 #9 #9"_s;
    // Tags split words even with no blanks around them.
    QTest::addRow("tags without blanks") << u"a<B>b</B>c"_s << u"a #6 b #8 c"_s;
    // An unknown tag such as <x> is a gap, and words after the last tag are still read.
    QTest::addRow("text after the last tag") << u"<x> ends here"_s << u"[x] ends here"_s;
    // A "<" that no ">" ever closes stays plain text, together with what follows it.
    QTest::addRow("unclosed <") << u"a < b <c"_s << u"a < b <c"_s;
    // Runs of blanks, newlines and tabs separate tokens, and empty tokens are dropped.
    QTest::addRow("empty tokens dropped") << u"  a   \n\t b  "_s << u"a b"_s;
    // Blanks and newlines inside the brackets are trimmed, so "< is/'s >" reads as the gap
    // "is/'s".
    QTest::addRow("blanks inside a tag") << u"<IMG\n  LEFT> < is/'s >"_s << u"#2 [is/'s]"_s;
    // "<>" makes a gap with no answers.
    QTest::addRow("empty gap") << u"<>"_s << u"[]"_s;
    // A name that only starts like a tag is still a gap.
    QTest::addRow("unknown tag is a gap") << u"<BRR>"_s << u"[BRR]"_s;
}

void GapTypingTest::tokeniser()
{
    QFETCH(QString, text);
    QFETCH(QString, tokens);
    QCOMPARE(Describe(TaggedText::ReadGapText(text)), tokens);
}

void GapTypingTest::phraseList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tokens");
    QTest::addRow("entries") << u"<B>a ticket</B> bilet <BR> <b>x</b> y"_s
                             << u"#6 a ticket #8 bilet #1 #6 x #8 y"_s;
    // In a phrase list, bracketed words and numbered tabs stay as plain words, and only the bare
    // <AK> becomes a tag.
    QTest::addRow("no gaps, no tab targets") << u"<word> <AK=20> <AK>"_s << u"<word> <AK=20> #9"_s;
    QTest::addRow("unclosed <") << u"a < b"_s << u"a < b"_s;
}

void GapTypingTest::phraseList()
{
    QFETCH(QString, text);
    QFETCH(QString, tokens);
    QCOMPARE(Describe(TaggedText::ReadPhraseList(text)), tokens);
    // The list is read a second time just to check that no token at all is a gap.
    for (const TWyrazTekstu &w : TaggedText::ReadPhraseList(text))
        QVERIFY(!w.IsGap);
}

void GapTypingTest::answers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<bool>("punctuation");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("right");
    // "Yes." against <Yes> under the four settings.
    QTest::addRow("Yes. lenient") << u"Yes."_s << u"Yes"_s << false << false << true;
    QTest::addRow("Yes. case only") << u"Yes."_s << u"Yes"_s << false << true << true;
    QTest::addRow("Yes. punctuation") << u"Yes."_s << u"Yes"_s << true << false << false;
    QTest::addRow("Yes. strict") << u"Yes."_s << u"Yes"_s << true << true << false;
    // With punctuation counting, "yes" is still right because only case differs and case is not
    // matched.
    QTest::addRow("yes lenient") << u"yes"_s << u"Yes"_s << false << false << true;
    QTest::addRow("yes case") << u"yes"_s << u"Yes"_s << false << true << false;
    QTest::addRow("yes punctuation") << u"yes"_s << u"Yes"_s << true << false << true;
    // The apostrophe is not punctuation to the rules.
    QTest::addRow("oclock lenient") << u"oclock"_s << u"o'clock"_s << false << false << false;
    QTest::addRow("o'clock strict") << u"o'clock"_s << u"o'clock"_s << true << true << true;
    QTest::addRow("O'CLOCK lenient") << u"O'CLOCK"_s << u"o'clock"_s << false << false << true;
    // The answers are split on "/", and any one alternative is enough.
    QTest::addRow("alternatives") << u"colour"_s << u"color/colour"_s << true << true << true;
    QTest::addRow("alternative case") << u"Colour"_s << u"color/colour"_s << false << false << true;
    // A trailing slash adds an empty alternative after "b", which does not hide "b".
    QTest::addRow("trailing slash") << u"b"_s << u"a/b/"_s << true << true << true;
    // An empty alternative in the middle ends the list. In "a//b", "b" is never accepted, but "a"
    // before it is.
    QTest::addRow("empty ends list") << u"b"_s << u"a//b"_s << true << true << false;
    QTest::addRow("first before empty") << u"a"_s << u"a//b"_s << true << true << true;
    // An empty answer is never right, even against a gap with no answers.
    QTest::addRow("nothing typed") << QString() << u"a"_s << false << false << false;
    QTest::addRow("empty gap") << QString() << QString() << false << false << false;
    // Alternatives are not trimmed, so " b" from "a / b" does not match "b".
    QTest::addRow("alternatives untrimmed") << u"b"_s << u"a / b"_s << true << true << false;
    // Case folding covers only A-Z. "Ł" and "ł" stay different even when case is ignored.
    QTest::addRow("only A-Z lowered") << u"łódź"_s << u"Łódź"_s << false << false << false;
}

void GapTypingTest::answers()
{
    QFETCH(QString, typed);
    QFETCH(QString, answers);
    QFETCH(bool, punctuation);
    QFETCH(bool, matchCase);
    QFETCH(bool, right);
    // The settings braces hold punctuation first, then case matching.
    QCOMPARE(IsRightAnswer(typed, answers, {punctuation, matchCase}), right);
}

void GapTypingTest::committedAnswer_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("kept");
    // The edit text is trimmed and inner runs of blanks become one blank; "  two   words " becomes
    // "two words".
    QTest::addRow("blanks around and between") << u"  two   words "_s << u"two words"_s;
    // Tabs and line breaks count as blanks, so they are trimmed as well.
    QTest::addRow("control characters") << u"\tone\r\n"_s << u"one"_s;
    // An edit with only blanks is kept as an empty answer.
    QTest::addRow("only blanks") << u"   "_s << QString();
}

void GapTypingTest::committedAnswer()
{
    QFETCH(QString, edit);
    QFETCH(QString, kept);
    QCOMPARE(CommittedAnswer(edit), kept);
}

void GapTypingTest::untypeableAnswers_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QStringList>("untypeable");
    QTest::addRow("written tight") << u"is/'s"_s << QStringList();
    // Blanks around the slash leave "is " and " 's". The box trims them, so the learner can never
    // type either one.
    QTest::addRow("blanks around the slash") << u"is / 's"_s << QStringList{u"is "_s, u" 's"_s};
    // A blank before the only answer is not reported. The loop below then requires that typing
    // "is" is accepted.
    QTest::addRow("blank before the only answer") << u" is"_s << QStringList();
    // The box collapses two blanks into one, so "a  b" can never be typed exactly.
    QTest::addRow("two blanks inside") << u"a  b/c"_s << QStringList{u"a  b"_s};
    // "b" follows an empty alternative, which ends the list, so it cannot be reached.
    QTest::addRow("after an empty answer") << u"a//b"_s << QStringList{u"b"_s};
    // Phrases with single blanks and punctuation inside can still be typed.
    QTest::addRow("phrases") << u"half past six/6.30/six thirty"_s << QStringList();
}

void GapTypingTest::untypeableAnswers()
{
    // Reported exactly when typing the alternative as the edit box keeps it is never accepted.
    QFETCH(QString, answers);
    QFETCH(QStringList, untypeable);
    QCOMPARE(UntypeableAnswers(answers), untypeable);
    // Each alternative is passed through CommittedAnswer, as the edit box would keep it. It counts
    // as accepted if it passes with case matched, with or without punctuation. Being accepted must
    // be the exact opposite of being listed as untypeable.
    for (const QString &alternative : answers.split(u'/')) {
        // Empty alternatives are skipped because they are never answers.
        if (alternative.isEmpty())
            continue;
        const QString typed = CommittedAnswer(alternative);
        // Case matching is on in both calls because committing never changes case.
        const bool accepted =
            IsRightAnswer(typed, answers, {false, true}) || IsRightAnswer(typed, answers, {true, true});
        QCOMPARE(accepted, !untypeable.contains(alternative));
    }
}

void GapTypingTest::movesFromGapToGap()
{
    TGapText text;
    text.Load(u"<a> x <d> y <c>"_s);
    const QList<int> gaps = text.Gaps();
    // Gap positions are indices into Words, so "x" and "y" sit at 1 and 3 between them.
    QCOMPARE(gaps, (QList<int>{0, 2, 4}));

    // At opening the edit position is on the first empty gap with the editor closed: Tab
    // starts there rather than skipping it.
    text.PlaceEditPosition(text.FirstEmptyGap());
    // The editor is still closed, so this MoveOn only opens the gap at the edit position. It
    // returns 0 and drops its text.
    QCOMPARE(text.MoveOn(u"ignored"_s), 0);
    QCOMPARE(text.Words()[0].Typed, QString());
    // The gap holds no answer yet, so beginning the edit hands back an empty string.
    QCOMPARE(text.BeginEdit(0), QString());
    // "  A  " is committed as "A", and the next empty gap after 0 is 2.
    QCOMPARE(text.MoveOn(u"  A  "_s), 2);
    QCOMPARE(text.Words()[0].Typed, u"A"_s);

    // Skips answered gaps and wraps round.
    text.BeginEdit(2);
    // Committing nothing leaves gap 2 empty, and the next empty gap after it is 4.
    QCOMPARE(text.MoveOn(QString()), 4);
    text.BeginEdit(4);
    // From 4 the search wraps round past the filled gap 0 and lands on the empty gap 2.
    QCOMPARE(text.MoveOn(u"C"_s), 2);

    // Editing a gap takes its answer out into the box; committing puts it back.
    text.SetTyped(2, u"B"_s);
    // BeginEdit hands the stored answer to the box and clears Typed while the edit lasts.
    QCOMPARE(text.BeginEdit(0), u"A"_s);
    QCOMPARE(text.Words()[0].Typed, QString());
    QVERIFY(text.EditorOpen());
    // Enter in the last empty gap with all others filled: no gap stays in editing.
    QCOMPARE(text.MoveOn(u"A"_s), -1);
    QCOMPARE(text.EditIndex(), -1);
    QVERIFY(!text.EditorOpen());
    // A commit without an open editor writes nowhere.
    text.Commit(u"lost"_s);
    for (int index : gaps)
        QVERIFY(text.Words()[index].Typed != u"lost"_s);
}

void GapTypingTest::checksAndScores_data()
{
    QTest::addColumn<int>("gaps");
    QTest::addColumn<int>("right");
    // A score of -1 stands for an empty optional.
    QTest::addColumn<int>("percent"); // -1: no score
    QTest::addRow("ten, seven right") << 10 << 7 << 70;
    // 62.5 gives 62 while 66.7 gives 67; these rows fix how a half is rounded.
    QTest::addRow("eight, three wrong (62.5)") << 8 << 5 << 62;
    QTest::addRow("three, two right (66.7)") << 3 << 2 << 67;
    QTest::addRow("all right") << 4 << 4 << 100;
    // With no gaps there is nothing to score, so no percent is given.
    QTest::addRow("no gaps") << 0 << 0 << -1;
}

void GapTypingTest::checksAndScores()
{
    QFETCH(int, gaps);
    QFETCH(int, right);
    QFETCH(int, percent);
    // This builds "Start <w0> <w1> …" with one gap per row count.
    QString tresc = u"Start"_s;
    for (int i = 0; i < gaps; ++i)
        tresc += u" <w%1>"_s.arg(i);
    TGapText text;
    text.Load(tresc);
    for (int i = 0; i < right; ++i)
        text.SetTyped(text.Gaps()[i], u"w%1"_s.arg(i));
    // The check is called with an empty box and default settings.
    const CheckResult result = text.Check(QString(), {});
    QCOMPARE(result.Good, right);
    QCOMPARE(result.Bad, gaps - right);
    QCOMPARE(result.Percent.value_or(-1), percent);
    // The shared ScorePercent must agree with the check's own percent.
    QCOMPARE(Exercises::ScorePercent(right, gaps).value_or(-1), percent);
    QVERIFY(!text.Fresh());
    QCOMPARE(text.CurrentView(), View::Scored);
}

void GapTypingTest::frozenAfterCheck()
{
    TGapText text;
    text.Load(u"<a> <d>"_s);
    // Gap 0 is opened, so the check below finds an editor to commit from.
    text.BeginEdit(0);
    // The check commits what is in the box.
    QCOMPARE(text.Check(u"a"_s, {}).Good, 1);
    // After the check, and in the right-answers view, nothing edits an answer.
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(text.MoveOn(u"x"_s), -1);
        QCOMPARE(text.BeginEdit(1), QString());
        QVERIFY(!text.EditorOpen());
        text.Commit(u"x"_s);
        QCOMPARE(text.Words()[0].Typed, u"a"_s);
        QCOMPARE(text.Words()[1].Typed, QString());
        text.ShowRightAnswers();
        QCOMPARE(text.CurrentView(), View::RightAnswers);
    }
    // One of the two gaps was right, so the recorded score stays 50 through both passes.
    QCOMPARE(text.LastCheck().Percent.value_or(-1), 50);
}

void GapTypingTest::hints()
{
    // A typed answer is shown in bold after the prefix. With nothing typed, only the bold "no
    // answer" text is shown.
    QCOMPARE(AnswerHint(u"went"_s, u"Your answer:"_s, u"no answer"_s), u"Your answer: <B>went</B>"_s);
    QCOMPARE(AnswerHint(QString(), u"Your answer:"_s, u"no answer"_s), u"<B>no answer</B>"_s);
    // Typed markup stays text: no "<B>", "</B>" or "<BR>" survives for the hint window.
    const QString hint = AnswerHint(u"<BR> </B>x"_s, u"Your answer:"_s, u"no answer"_s);
    QCOMPARE(hint.count(u"<B>"_s), 1);
    QCOMPARE(hint.count(u"</B>"_s), 1);
    QVERIFY(!hint.split(u' ').contains(u"<BR>"_s));
    // Removing the character 0x2060 gives back the raw typed text, so the hint breaks up typed
    // markup by inserting that character.
    QCOMPARE(QString(hint).remove(QChar(0x2060)), u"Your answer: <B><BR> </B>x</B>"_s);

    // Over a wrong gap's mark in the right-answers view, from the interface texts.
    Utils::InterfaceTexts() = QStringList{u"1=Twoja odpowiedź:"_s, u"2=brak odpowiedzi"_s};
    TGapText text;
    text.Load(u"<a> <d>"_s);
    // Gap 0 gets a wrong answer and gap 1 stays empty, so both are wrong and both get marks.
    text.SetTyped(0, u"z"_s);
    text.Check(QString(), {});
    text.ShowRightAnswers();
    // The hit rectangles come from the layout, so LayOut must run before any HintAt.
    text.LayOut(FixedMetrics());
    const QRect first = text.Words()[0].HitRect;
    const QRect second = text.Words()[1].HitRect;
    QVERIFY(!first.isEmpty());
    QCOMPARE(text.HintAt(first.center()), u"Twoja odpowiedź: <B>z</B>"_s);
    QCOMPARE(text.HintAt(second.center()), u"<B>brak odpowiedzi</B>"_s);
    // A point outside every mark gives no hint.
    QCOMPARE(text.HintAt(QPoint(-5, -5)), QString());
    Utils::InterfaceTexts().clear();
}

void GapTypingTest::tabPositions_data()
{
    QTest::addColumn<QString>("before"); // text before the tab, 10 pixels a character
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("x");
    // 14 characters end at 140, so "b" starts at the target 200.
    QTest::addRow("target right of x") << u"aaaaaaaaaaaaaa"_s << u"<AK=200>"_s << 200;
    // The expected x values are written as the text's end plus a blank (255 or 25), then the step
    // the tab adds. That step is 55 when the target lies behind the text and 30 for a plain tab.
    QTest::addRow("target left of x moves on") << u"aaaaaaaaaaaaaaaaaaaaaaaaa"_s << u"<AK=200>"_s << 255 + 55;
    QTest::addRow("plain tab") << u"aa"_s << u"<AK>"_s << 25 + 30;
    // A target that is not a number acts as a plain tab.
    QTest::addRow("not a number") << u"aa"_s << u"<AK=x>"_s << 25 + 30;
}

void GapTypingTest::tabPositions()
{
    QFETCH(QString, before);
    QFETCH(QString, tab);
    QFETCH(int, x);
    TGapText text;
    // The loaded text is "before <tab> b", so "b" is always the last word laid out.
    text.Load(before + u' ' + tab + u" b"_s);
    // A width of 1000 keeps everything on one line, so only the tab moves "b".
    const FlowText::Layout layout = text.LayOut(FixedMetrics(1000));
    QCOMPARE(layout.Words.last().Text, u"b"_s);
    QCOMPARE(layout.Words.last().Rect.left(), x);
}

void GapTypingTest::layoutWrapsAndFloats()
{
    // Width 200: "aaaaaaaaa" is 90 wide, so two fit a line (90 + 5 + 90 = 185).
    TGapText text;
    text.Load(u"<IMG LEFT> p.png missing.png </IMG> aaaaaaaaa bbbbbbbbb ccccccccc ."_s);
    const FlowText::Layout layout = text.LayOut(FixedMetrics());
    QCOMPARE(layout.Pictures.size(), 1); // the missing file draws nothing
    // The picture starts on a new line; the text beside it is indented by its width + 10.
    QCOMPARE(layout.Pictures[0].Rect, QRect(0, 20, 50, 70));
    QCOMPARE(layout.Words[0].Rect.topLeft(), QPoint(60, 20));
    // 60 + 90 + 5 + 90 > 200: the second word wraps to the indent while beside the picture.
    QCOMPARE(layout.Words[1].Rect.topLeft(), QPoint(60, 40));
    QCOMPARE(layout.Words[2].Rect.topLeft(), QPoint(60, 60));
    // A lone full stop stands against the word before it.
    QCOMPARE(layout.Words[3].Rect.left(), layout.Words[2].Rect.right() + 1);
    // The content reaches the picture's bottom.
    QCOMPARE(layout.ContentHeight, 90);

    // Below the picture lines start at 0 again; a right picture pulls the right limit in.
    TGapText right;
    // The right picture is laid at x 150, which is the 200 width less its 50.
    right.Load(u"<IMG RIGHT> p.png </IMG> aaaaaaaaa bbbbbbbbb <BR> <BR> <BR> <BR> ccccccccc ddddddddd"_s);
    const FlowText::Layout r = right.LayOut(FixedMetrics());
    QCOMPARE(r.Pictures[0].Rect, QRect(150, 20, 50, 70));
    QCOMPARE(r.Words[1].Rect.topLeft(), QPoint(0, 40)); // 95 + 90 > 200 - 60
    QCOMPARE(r.Words[2].Rect.topLeft(), QPoint(0, 120));
    QCOMPARE(r.Words[3].Rect.topLeft(), QPoint(95, 120)); // full width again
}

void GapTypingTest::layoutByView()
{
    TGapText text;
    text.Load(u"A <is/'s> B <two words> C <x>"_s);
    const QList<int> gaps = text.Gaps();
    text.SetTyped(gaps[0], u"'s"_s);
    text.SetTyped(gaps[1], u"too words"_s);
    Metrics m = FixedMetrics(1000);
    // Editing: typed answers drawn bold in the entry colour and clickable; the empty gap is a
    // field 93 wide.
    FlowText::Layout layout = text.LayOut(m);
    // "'s" is 20 wide and starts at 15, after "A" (10) and a blank (5).
    QCOMPARE(text.Words()[gaps[0]].HitRect, QRect(15, 0, 20, 16));
    // "too words" is measured word by word, 30 + 5 + 50 = 85, and starts at 15 + 20 + 5 + 10 + 5 =
    // 55.
    QCOMPARE(text.Words()[gaps[1]].HitRect, QRect(55, 0, 85, 16));
    // The empty gap's field starts at 55 + 85 + 5 + 10 + 5 = 160 and is FieldWidth wide.
    QCOMPARE(text.Words()[gaps[2]].HitRect, QRect(160, 0, 93, 16));
    QCOMPARE(layout.Pictures.last().Name, u"IMG_Pole"_s);
    QCOMPARE(text.GapAt(QPoint(200, 5)), gaps[2]);
    // x 157 falls in the blank before the field, so it hits no gap.
    QCOMPARE(text.GapAt(QPoint(157, 5)), -1);
    // Word 1 is the typed "'s": it is bold and drawn in the entry ink.
    QCOMPARE(layout.Words[1].Look, (FlowText::Style{true, false, FlowText::Ink::Entered}));

    // Scored: a mark before each answer, nothing clickable, "______" for an empty gap.
    text.Check(QString(), {});
    layout = text.LayOut(m);
    QStringList marks;
    for (const FlowText::Picture &p : layout.Pictures)
        marks << p.Name;
    // Gap 0 is right ("'s" is an alternative). The misspelt "too words" and the empty gap are
    // wrong.
    QCOMPARE(marks, (QStringList{u"IMG_OK"_s, u"IMG_Zle"_s, u"IMG_Zle"_s}));
    QCOMPARE(layout.Words.last().Text, u"______"_s);
    QCOMPARE(layout.Words.last().Look.Colour, FlowText::Ink::Wrong);
    for (int index : gaps)
        QVERIFY(text.Words()[index].HitRect.isEmpty());

    // Right answers: wrong gaps get the info mark (pointable) and their first answer.
    text.ShowRightAnswers();
    layout = text.LayOut(m);
    marks.clear();
    for (const FlowText::Picture &p : layout.Pictures)
        marks << p.Name;
    // In this view only the two wrong gaps get a mark.
    QCOMPARE(marks, (QStringList{u"IMG_Info"_s, u"IMG_Info"_s}));
    QStringList green;
    for (const FlowText::Word &w : layout.Words) {
        if (w.Look.Colour == FlowText::Ink::Right)
            green << w.Text;
    }
    // Right ink covers the correct answer and the first answer of each wrong gap, split into
    // words.
    QCOMPARE(green, (QStringList{u"'s"_s, u"two"_s, u"words"_s, u"x"_s}));
    QVERIFY(text.Words()[gaps[0]].HitRect.isEmpty());
    // Only wrong gaps stay pointable, for their hint; a right gap has no hit area.
    QVERIFY(!text.Words()[gaps[1]].HitRect.isEmpty());
    // After a coloured gap the text goes on in the style of its tags.
    text.Load(u"<B> a <x> b </B>"_s);
    layout = text.LayOut(m);
    // The gap ends, but the bold from <B> carries on while the ink returns to the text colour.
    QCOMPARE(layout.Words.last().Look, (FlowText::Style{true, false, FlowText::Ink::Text}));
}

void GapTypingTest::printing_data()
{
    QTest::addColumn<QString>("tresc");
    QTest::addColumn<int>("gaps");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // The enum values are stored as ints so the data column can hold them.
    const int blank = int(PrintedGap::Blank), first = int(PrintedGap::FirstAnswer),
              numbered = int(PrintedGap::Numbered);
    QTest::addRow("blanks before a check")
        << u"<B>Żółw</B> is <in/at> the shop , ok ? 1 < 2"_s << blank
        << QStringList{u"<b> Żółw</b> is __________ the shop, ok? 1 &lt; 2"_s} << QStringList{u" in"_s};
    QTest::addRow("first accepted answer after it")
        << u"It is <seven/7> o'clock , <half past six/6.30> ."_s << first
        << QStringList{u"It is seven o'clock, half past six."_s} << QStringList{u"/7"_s, u"6.30"_s};
    QTest::addRow("markup in an answer")
        << u"<a & b/c>"_s << first << QStringList{u"a &amp; b"_s} << QStringList{u"/c"_s};
    QTest::addRow("numbered blanks") << u"One <a> two <c> ."_s << numbered
                                     << QStringList{u"One <b>(1)</b>&nbsp;"_s, u"two <b>(2)</b>&nbsp;"_s}
                                     << QStringList{u" a "_s};
    // Tab targets become cells starting where they lie across the 660-pixel area: both lines
    // get the same columns.
    QTest::addRow("tab stops")
        << u"Name: <AK=200> John <BR> Age: <AK=200> <30/thirty> <AK=500> years"_s << first
        << QStringList{u"<td width=\"30%\"> Name:</td><td width=\"69%\"> John</td>"_s,
                       u"<td width=\"30%\"> Age:</td><td width=\"45%\"> 30</td><td width=\"24%\"> years</td>"_s}
        << QStringList{u"AK"_s};
    QTest::addRow("a tab behind the text moves on")
        << u"a <AK=300> b <AK=100> c"_s << blank << QStringList{u" b&nbsp;&nbsp;&nbsp;&nbsp; c"_s}
        << QStringList{};
    QTest::addRow("styles go on in the next cell")
        << u"<I> a <AK=330> b </I> c"_s << blank
        << QStringList{u"<td width=\"50%\"><i> a</i></td><td width=\"50%\"><i> b</i> c</td>"_s}
        << QStringList{};
    QTest::addRow("pictures floated to their side")
        << u"<IMG RIGHT> p.png </IMG> Text <IMG LEFT> missing.png </IMG> more"_s << blank
        << QStringList{u"<img src=\"file:///gfx/p.png\" align=\"right\" />"_s, u" Text more"_s}
        << QStringList{u"missing"_s};
}

void GapTypingTest::printing()
{
    QFETCH(QString, tresc);
    QFETCH(int, gaps);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    TGapText text;
    text.Load(tresc);
    const PictureLink link = [](const QString &name) {
        // Only p.png has a link. The missing picture gets an empty link and is left out of the
        // page.
        return name == u"p.png"_s ? u"file:///gfx/p.png"_s : QString();
    };
    const QString html = text.PrintedText(PrintedGap(gaps), link);
    for (const QString &part : present)
        QVERIFY2(html.contains(part), qPrintable(part + u" not in: "_s + html));
    for (const QString &part : absent)
        QVERIFY2(!html.contains(part), qPrintable(part + u" in: "_s + html));
}

// The page the print button prints: blanks while fresh, the first answers after a check; the
// worksheet's key holds every accepted answer up to the first empty one.
void GapTypingTest::printedPageAndWorksheet()
{
    TGapText text;
    text.Load(u"<B>Żółw</B> is <in/at> the <a//b> ."_s);
    const QByteArray fresh = text.PrintPage(u"Zakupy"_s);
    // The page is encoded in windows-1250. Characters it cannot hold are written as numeric
    // entities.
    QVERIFY(fresh.contains("charset=windows-1250"));
    QVERIFY(fresh.contains("<H2>Zakupy</H2>"));
    QVERIFY2(fresh.contains("<b> &#379;\xf3&#322;w</b> is __________ the __________."), fresh.constData());
    text.Check(QString(), {});
    // An empty heading leaves out the H2 line. After the check, each gap prints its first answer.
    const QByteArray after = text.PrintPage(QString());
    QVERIFY2(after.contains(" is in the a."), after.constData());
    QVERIFY(!after.contains("<H2>"));

    const Worksheets::TWorksheet sheet = text.Worksheet(u"Zakupy"_s, u"Fill in."_s);
    // The key joins the accepted alternatives with " / ". For "a//b" it stops at the empty
    // alternative, giving "a" alone.
    QCOMPARE(sheet.Key, (QStringList{u"in / at"_s, u"a"_s}));
    QVERIFY(sheet.Body.contains(u"(2)"_s));
}

void GapTypingTest::readsTheFile()
{
    const WpisywanieReadResult read =
        ReadWpisywanie(GapFile(u"a <b>"_s, u"<minislownik>&lt;B&gt;x&lt;/B&gt; y</minislownik>"_s), 1, 0);
    QVERIFY2(read.Ok(), qPrintable(read.Error));
    QCOMPARE(read.Exercise.MediaFile, u"a.mp3"_s);
    QCOMPARE(read.Exercise.Instruction, u"Fill in."_s);
    QCOMPARE(read.Exercise.Hint, u"Uzupełnij."_s);
    QCOMPARE(read.Exercise.PhraseList, u"<B>x</B> y"_s);
    QCOMPARE(read.Exercise.Text, u"a <b>"_s);

    // A body without tresc fails, and so do a cut-off document and a wrong root element.
    QVERIFY(!ReadWpisywanie("<cwiczenie><config/><body/></cwiczenie>", 1, 0).Ok());
    QVERIFY(!ReadWpisywanie("<cwiczenie><config/>", 1, 0).Ok());
    QVERIFY(!ReadWpisywanie("<other><config/><body><tresc/></body></other>", 1, 0).Ok());
}

void GapTypingTest::inspection_data()
{
    QTest::addColumn<QString>("tresc");
    QTest::addColumn<QString>("phrases");
    QTest::addColumn<QString>("problem"); // empty: sound
    QTest::addRow("sound") << u"<IMG RIGHT> p.png </IMG> a <b/c> <AK=100> <AK>"_s << QString() << QString();
    QTest::addRow("no gaps") << u"just words"_s << QString() << u"no gaps"_s;
    QTest::addRow("unclosed") << u"<a> 1 < 2"_s << QString() << u"never closed"_s;
    QTest::addRow("unclosed before a tag") << u"1 < 2 <a>"_s << QString() << u"not closed before"_s;
    QTest::addRow("unclosed phrase list") << u"<a>"_s << u"x < y"_s << u"minislownik"_s;
    QTest::addRow("bad tab") << u"<a> <AK=abc>"_s << QString() << u"neither"_s;
    QTest::addRow("tab beyond the text") << u"<a> <AK=700>"_s << QString() << u"outside"_s;
    QTest::addRow("misspelt tab") << u"<a> <AKK>"_s << QString() << u"neither"_s;
    QTest::addRow("empty first answer") << u"<a> </x>"_s << QString() << u"empty first answer"_s;
    QTest::addRow("missing picture") << u"<IMG LEFT> q.png </IMG> <a>"_s << QString()
                                     << u"q.png is missing"_s;
}

void GapTypingTest::inspection()
{
    QFETCH(QString, tresc);
    QFETCH(QString, phrases);
    QFETCH(QString, problem);
    QTemporaryDir folder;
    // An empty p.png is created in a temporary folder, so only other picture names are reported
    // missing.
    QFile picture(folder.filePath(u"p.png"_s));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.close();
    const QString extra =
        phrases.isEmpty() ? QString() : u"<minislownik>"_s + phrases.toHtmlEscaped() + u"</minislownik>"_s;
    const QStringList problems = InspectWpisywanie(GapFile(tresc, extra), folder.path());
    if (problem.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    } else {
        // Each faulty row must give exactly one problem, matched by a piece of its wording.
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems[0].contains(problem), qPrintable(problems[0]));
    }
}

void GapTypingTest::scrollLines_data()
{
    QTest::addColumn<int>("content");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("lines");
    // If the content fits the area, no lines are needed for scrolling.
    QTest::addRow("fits") << 500 << 520 << 0;
    QTest::addRow("exactly") << 520 << 520 << 0;
    // One pixel over already needs a whole line.
    QTest::addRow("one pixel over") << 521 << 520 << 1;
    // The last line is wholly seen at the end of the range.
    QTest::addRow("partial line") << 600 << 520 << 4;
}

void GapTypingTest::scrollLines()
{
    QFETCH(int, content);
    QFETCH(int, area);
    QFETCH(int, lines);
    QCOMPARE(FlowText::ScrollLines(content, area, 26), lines);
}

void GapTypingTest::phraseLayout()
{
    const FlowText::Measure measure = [](const QString &text, const FlowText::Style &) {
        return int(text.size()) * 10;
    };
    // Two entries: a bold phrase and its regular explanation on each line.
    FlowText::Layout layout =
        LayOutPhrases(TaggedText::ReadPhraseList(u"<B>a b</B> c <BR> <B>d</B> e"_s), measure, 300, 20, 5);
    QStringList lines;
    for (const FlowText::Word &w : layout.Words)
        lines << u"%1@%2,%3%4"_s.arg(w.Text)
                     .arg(w.Rect.left())
                     .arg(w.Rect.top())
                     .arg(w.Look.Bold ? u"b"_s : u""_s);
    QCOMPARE(lines, (QStringList{u"a@0,0b"_s, u"b@15,0b"_s, u"c@30,0"_s, u"d@0,20b"_s, u"e@15,20"_s}));
    // Two entries of one line each give a content height of 40.
    QCOMPARE(layout.ContentHeight, 40);

    // A wrapped explanation goes on 20 pixels in, a wrapped phrase at 0; words after the last
    // tag are shown; <AK> moves on 20; <AK=n> is a word.
    layout =
        LayOutPhrases(TaggedText::ReadPhraseList(u"<B>aaaaaaaaa bbbbbbbbb</B> cccccccc dd <AK> <AK=5>"_s),
                      measure, 100, 20, 5);
    lines.clear();
    for (const FlowText::Word &w : layout.Words)
        lines << u"%1@%2,%3"_s.arg(w.Text).arg(w.Rect.left()).arg(w.Rect.top());
    // "dd" would end at 125, past the width of 100, so it wraps back to the indent of 20.
    QCOMPARE(lines, (QStringList{u"aaaaaaaaa@0,0"_s, u"bbbbbbbbb@0,20"_s, u"cccccccc@20,40"_s, u"dd@20,60"_s,
                                 u"<AK=5>@20,80"_s}));
}

// No window is shown, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(GapTypingTest)
#include "tst_gaptyping.moc"
