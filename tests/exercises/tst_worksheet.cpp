// Worksheets: the page every kind's worksheet is printed on, and what each kind puts on it —
// the blanks in reading order and an answer key that matches them item for item.

#include "exercises/dialogues/CompletionModel.h"
#include "exercises/dialogues/Struct_Zdania.h"
#include "exercises/shared/Worksheet.h"
#include "exercises/words/LaczenieModel.h"
#include "exercises/words/Struct_TF2.h"
#include "utils/Utils.h"

#include <QtTest>

#include <algorithm>

using namespace Qt::StringLiterals;

// Lets TWorksheet be a column type in the kinds data table.
Q_DECLARE_METATYPE(Worksheets::TWorksheet)

namespace {

Completion::TSlowo Piece(const QString &word, bool gap = false)
{
    // A gap shows no text and keeps its word only as the answer; a plain piece is text with no
    // answer.
    Completion::TSlowo piece;
    piece.Word = gap ? QString() : word;
    piece.Answer = gap ? word : QString();
    piece.IsGap = gap;
    return piece;
}

Completion::TSlowo LineStart(int speaker)
{
    // Opens a spoken line for a speaker number; the dialogue row uses 1 and 2, which are printed
    // as A and B.
    Completion::TSlowo piece;
    piece.Word = u"END"_s;
    piece.StartsLine = true;
    piece.Speaker = speaker;
    return piece;
}

// The bank letter of a text's first place.
QChar LetterOf(const QStringList &bank, const QString &text)
{
    // indexOf gives the first place, so a text that appears twice gets a single letter: place 0 is
    // A, 1 is B.
    return QChar(char16_t(u'A' + bank.indexOf(text)));
}

} // namespace

class WorksheetTest : public QObject
{
    Q_OBJECT

private slots:
    // Clears the interface texts a test function set, so the next one starts without them.
    void cleanup() { Utils::InterfaceTexts().clear(); }

    // The header lines, the score out of the key's items, and the key after a page break.
    void page()
    {
        // Each entry is a number and its text; the page is expected to show these texts on the
        // header lines and above the key.
        Utils::InterfaceTexts() = {u"445=Name"_s, u"446=Date"_s, u"447=Score"_s, u"448=Answer key"_s};
        Worksheets::TWorksheet sheet;
        sheet.Title = u"Zakupy w Łodzi"_s;
        sheet.Instruction = u"Fill in <the> gaps."_s;
        sheet.Body = u"<p>body</p>"_s;
        sheet.Key = {u"one"_s, u"two"_s, u"three"_s};
        // The key's three items give the score line its "/ 3".
        const QByteArray page = Worksheets::Page(sheet);
        for (const char *part : {"charset=windows-1250", "Name: ____", "Date: ____", "Score: ______ / 3",
                                 "Zakupy w &#321;odzi", "Fill in &lt;the&gt; gaps.", "<p>body</p>"})
            QVERIFY2(page.contains(part), part);
        // Every character beyond ASCII is a reference, whatever code page reads the page.
        QVERIFY(std::all_of(page.cbegin(), page.cend(), [](char c) { return uchar(c) < 128; }));
        // The break must come after the body, so the answer key and its numbered items, in key
        // order, fall on the following page.
        const qsizetype breakAt = page.indexOf("page-break-before: always");
        QVERIFY(breakAt > page.indexOf("<p>body</p>"));
        QVERIFY(page.indexOf("Answer key") > breakAt);
        QVERIFY(page.indexOf("<b>1.</b></td><td>one") > breakAt);
        QVERIFY(page.indexOf("<b>3.</b></td><td>three") > page.indexOf("<b>2.</b></td><td>two"));
    }

    void kinds_data()
    {
        QTest::addColumn<Worksheets::TWorksheet>("sheet");
        QTest::addColumn<QStringList>("body");
        QTest::addColumn<QStringList>("key");

        QList<TZdanie> sentences(2);
        // The double space is expected to come out as one in the key, and the ampersand of the
        // next text escaped.
        sentences[0].Text = u"Open the  door."_s;
        sentences[0].Recording = u"s01.mp3"_s;
        sentences[1].Text = u"Tom & Jerry."_s;
        sentences[1].Recording = u"s02.mp3"_s;
        QTest::addRow("dictation") << Worksheets::Dictation(u"T"_s, u"I"_s, sentences)
                                   << QStringList{u"<b>1.</b>"_s, u"Nagranie: s01.mp3"_s, u"<b>2.</b>"_s,
                                                  u"Nagranie: s02.mp3"_s}
                                   << QStringList{u"Open the door."_s, u"Tom &amp; Jerry."_s};

        // The second item leaves Truth unset, and its expected key line reads False; its < is
        // escaped in both body and key.
        QList<TTrueFalseItem> items(2);
        items[0].Text = u"Anna is at home."_s;
        items[0].Truth = true;
        items[1].Text = u"Tom < Anna."_s;
        QTest::addRow("true/false")
            << Worksheets::TrueFalse(u"T"_s, u"I"_s, items, u"True"_s, u"False"_s)
            << QStringList{u"<th width=\"15%\">True</th><th width=\"15%\">False</th>"_s,
                           u"<b>1.</b> Anna is at home.</td><td>&nbsp;</td><td>&nbsp;</td>"_s,
                           u"Tom &lt; Anna."_s}
            << QStringList{u"Anna is at home. &#8211; <b>True</b>"_s,
                           u"Tom &lt; Anna. &#8211; <b>False</b>"_s};

        // The grid order the pick gives: tile 2, tile 0, tile 1; the same text twice takes the
        // letter of its first place.
        const QList<TPara> pairs{{u"hot"_s, u"cold"_s}, {u"big"_s, u"small"_s}, {u"hot"_s, u"icy"_s}};
        // The lambda ignores the count it is given and hands out 2, 0 and 0, then 0 again once the
        // list is empty.
        QList<int> picks{2, 0, 0};
        const Laczenie::TModel model(pairs,
                                     [&picks](int) { return picks.isEmpty() ? 0 : picks.takeFirst(); });
        QStringList bank;
        // The bank is the tile texts in grid order, which the body lists under the letters A, B
        // and C.
        for (const int tile : model.GridOrder())
            bank << model.Tiles().at(tile).Text;
        // Both key lines for "hot" carry the letter of the first "hot" in the bank.
        QTest::addRow("matching pairs")
            << Worksheets::MatchingPairs(u"T"_s, u"I"_s, model)
            << QStringList{u"<b>A.</b> "_s + bank.at(0), u"<b>B.</b> "_s + bank.at(1),
                           u"<b>C.</b> "_s + bank.at(2), u"<b>1.</b></td><td>cold</td>"_s,
                           u"<b>3.</b></td><td>icy</td>"_s}
            << QStringList{u"<b>%1</b> cold &#8211; hot"_s.arg(LetterOf(bank, u"hot"_s)),
                           u"<b>%1</b> small &#8211; big"_s.arg(LetterOf(bank, u"big"_s)),
                           u"<b>%1</b> icy &#8211; hot"_s.arg(LetterOf(bank, u"hot"_s))};

        // Two lines: speaker 1 with the gap "like" and speaker 2 with the gap "too".
        const QList<Completion::TSlowo> tokens{LineStart(1),    Piece(u"I"_s),         Piece(u"like"_s, true),
                                               Piece(u"tea"_s), Piece(u"."_s),         LineStart(2),
                                               Piece(u"Me"_s),  Piece(u"too"_s, true), Piece(u"!"_s)};
        // The bank is printed in the order given, too before like, but the gaps are numbered in
        // reading order, so the key reads like and then too. Punctuation joins the word or blank
        // before it with no space.
        QTest::addRow("dialogue completion")
            << Worksheets::DialogueCompletion(u"T"_s, u"I"_s, tokens, {u"too"_s, u"like"_s})
            << QStringList{u"too &nbsp;&middot;&nbsp; like"_s,
                           u"<p><b>A:</b> I <b>(1)</b>&nbsp;______________ tea.</p>"_s,
                           u"<p><b>B:</b> Me <b>(2)</b>&nbsp;______________!</p>"_s}
            << QStringList{u"like"_s, u"too"_s};
    }

    void kinds()
    {
        QFETCH(Worksheets::TWorksheet, sheet);
        QFETCH(QStringList, body);
        // QTEST compares the key with the row's "key" column.
        QTEST(sheet.Key, "key");
        QCOMPARE(sheet.Title, u"T"_s);
        // Each expected piece need only occur somewhere in the body; on failure the message shows
        // the whole body.
        for (const QString &part : body)
            QVERIFY2(sheet.Body.contains(part), qPrintable(part + u" not in: "_s + sheet.Body));
    }
};

QTEST_GUILESS_MAIN(WorksheetTest)
#include "tst_worksheet.moc"
