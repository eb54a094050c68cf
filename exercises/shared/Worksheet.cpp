/*
 * Builds printable worksheets as HTML. Each exercise kind fills a TWorksheet's title, instruction,
 * body and answer key, and Page wraps these in the header lines and the key page, then turns the
 * whole text into ASCII bytes. Interface texts come from Utils, with built-in fallbacks when they
 * are empty. In DialogueCompletion a blank's number is the key's size right after its answer is
 * appended, so blank n always matches key item n.
 */
#include "exercises/shared/Worksheet.h"

#include "exercises/dialogues/CompletionModel.h"
#include "exercises/dialogues/Struct_Dialogi.h"
#include "exercises/dialogues/Struct_Zdania.h"
#include "exercises/shared/FlowText.h"
#include "exercises/words/LaczenieModel.h"
#include "exercises/words/Struct_TF2.h"
#include "utils/Utils.h"

using namespace Qt::StringLiterals;

namespace Worksheets {

namespace {

// An empty interface text falls back to the built-in string.
QString Text(int number, const QString &fallback)
{
    const QString text = Utils::GetInterfaceText(number);
    return text.isEmpty() ? fallback : text;
}

// Every character beyond ASCII as a character reference, so the page reads the same in any
// 8-bit code page it may be taken for.
QByteArray Ascii(const QString &html)
{
    QByteArray out;
    out.reserve(html.size());
    // toUcs4 joins surrogate pairs, so a character outside the BMP becomes one reference, e.g.
    // U+1F600 gives "&#128512;". A Polish "ł" (U+0142) gives "&#322;".
    const QList<uint> codes = html.toUcs4();
    for (const uint code : codes) {
        if (code < 128)
            out += char(code);
        else
            out += "&#" + QByteArray::number(code) + ';';
    }
    return out;
}

// Letters run like spreadsheet columns: 0 is A, 25 is Z, 26 is AA. Trace for 27: 27 % 26 = 1 gives
// B, then n = 27 / 26 - 1 = 0 gives A, then n = -1 stops, so the result is "AB".
QString Letter(int index)
{
    QString letter;
    for (int n = index; n >= 0; n = n / 26 - 1)
        letter.prepend(QChar(u'A' + n % 26));
    return letter;
}

} // namespace

QString Html(const QString &text)
{
    return text.toHtmlEscaped();
}

QString Blank(int number)
{
    return u"<b>(%1)</b>&nbsp;______________"_s.arg(number);
}

QByteArray Page(const TWorksheet &sheet)
{
    QString page =
        u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"
        u"<style type=\"text/css\">h2 {font-size: 18pt;} .linie {font-size: 11pt;} "
        u".polecenie {font-style: italic;} .tresc {font-size: 13pt;}</style></head><body>"_s;
    // The header lines the learner fills in.
    page += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" class=\"linie\"><tr>"_s;
    page += u"<td width=\"50%\">"_s + Html(Text(445, u"Imię i nazwisko"_s)) +
            u": ________________________</td>"_s;
    page += u"<td width=\"25%\">"_s + Html(Text(446, u"Data"_s)) + u": ____________</td>"_s;
    // The score's total is the number of key items, e.g. a sheet with 12 blanks prints "______ /
    // 12".
    page += u"<td width=\"25%\" align=\"right\">"_s + Html(Text(447, u"Wynik"_s)) +
            u": ______ / %1</td>"_s.arg(sheet.Key.size());
    page += u"</tr></table>"_s;
    page += u"<h2>"_s + Html(sheet.Title) + u"</h2><hr />"_s;
    // An instruction of only whitespace is left out. Otherwise simplified collapses its inner
    // whitespace runs to single spaces.
    if (!sheet.Instruction.trimmed().isEmpty())
        page += u"<p class=\"polecenie\">"_s + Html(sheet.Instruction.simplified()) + u"</p>"_s;
    // The body is inserted unescaped because each kind builds it as HTML already. Only the title
    // and instruction are escaped here.
    page += u"<div class=\"tresc\">"_s + sheet.Body + u"</div>"_s;
    // The key on a page of its own, so the sheet can be handed out without it.
    page +=
        u"<h2 style=\"page-break-before: always\">"_s + Html(Text(448, u"Klucz odpowiedzi"_s)) + u"</h2>"_s;
    page += u"<p>"_s + Html(sheet.Title) + u"</p><hr /><table cellspacing=\"0\" cellpadding=\"3\">"_s;
    for (qsizetype i = 0; i < sheet.Key.size(); ++i)
        page +=
            u"<tr><td align=\"right\"><b>%1.</b></td><td>"_s.arg(i + 1) + sheet.Key.at(i) + u"</td></tr>"_s;
    page += u"</table></body></html>"_s;
    return Ascii(page);
}

TWorksheet Dictation(const QString &title, const QString &instruction, const QList<TZdanie> &sentences)
{
    TWorksheet sheet;
    sheet.Title = title;
    sheet.Instruction = instruction;
    const QString recording = Text(452, u"Nagranie"_s);
    for (qsizetype i = 0; i < sentences.size(); ++i) {
        const TZdanie &sentence = sentences.at(i);
        // Each item shows the recording's name, not the sentence; the sentence text goes only into
        // the key.
        sheet.Body +=
            u"<p><b>%1.</b>&nbsp;&nbsp;<span style=\"font-size: 10pt; color: #555555;\">"_s.arg(i + 1) +
            Html(recording) + u": "_s + Html(sentence.Recording) + u"</span></p>"_s;
        // Two ruled lines to write on.
        sheet.Body += u"<p>&nbsp;</p><hr /><p>&nbsp;</p><hr />"_s;
        sheet.Key << Html(sentence.Text.simplified());
    }
    return sheet;
}

TWorksheet TrueFalse(const QString &title, const QString &instruction, const QList<TTrueFalseItem> &items,
                     const QString &leftHeading, const QString &rightHeading)
{
    TWorksheet sheet;
    sheet.Title = title;
    sheet.Instruction = instruction;
    sheet.Body = u"<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"6\" "
                 u"style=\"border-collapse: collapse;\"><tr><th></th><th width=\"15%\">"_s +
                 Html(leftHeading) + u"</th><th width=\"15%\">"_s + Html(rightHeading) + u"</th></tr>"_s;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const TTrueFalseItem &item = items.at(i);
        sheet.Body += u"<tr><td><b>%1.</b> "_s.arg(i + 1) + Html(item.Text) +
                      u"</td><td>&nbsp;</td><td>&nbsp;</td></tr>"_s;
        // The key names the heading that holds the truth: leftHeading when Truth is set, otherwise
        // rightHeading.
        sheet.Key << Html(item.Text) + u" &#8211; <b>"_s + Html(item.Truth ? leftHeading : rightHeading) +
                         u"</b>"_s;
    }
    sheet.Body += u"</table>"_s;
    return sheet;
}

TWorksheet MatchingPairs(const QString &title, const QString &instruction, const Laczenie::TModel &model)
{
    TWorksheet sheet;
    sheet.Title = title;
    sheet.Instruction = instruction;
    // The word bank: the tiles as the screen's grid shows them, lettered.
    QStringList bank;
    // GridOrder gives tile indices in the screen's order, and the tile at bank position i is
    // lettered Letter(i).
    for (const int tile : model.GridOrder())
        bank << model.Tiles().at(tile).Text;
    sheet.Body =
        u"<table cellspacing=\"0\" cellpadding=\"4\" border=\"1\" style=\"border-collapse: collapse;\"><tr>"_s;
    for (qsizetype i = 0; i < bank.size(); ++i) {
        // The bank has four cells to a row: items A to D fill the first row, and E starts the
        // second.
        if (i > 0 && i % 4 == 0)
            sheet.Body += u"</tr><tr>"_s;
        sheet.Body += u"<td><b>"_s + Letter(int(i)) + u".</b> "_s + Html(bank.at(i)) + u"</td>"_s;
    }
    sheet.Body += u"</tr></table><p>&nbsp;</p><table cellspacing=\"0\" cellpadding=\"5\">"_s;
    const QList<Laczenie::TRow> &rows = model.Rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        sheet.Body += u"<tr><td align=\"right\"><b>%1.</b></td><td>"_s.arg(i + 1) + Html(rows.at(i).Prompt) +
                      u"</td><td>&nbsp;&nbsp;______</td></tr>"_s;
        // The letter of the first tile in the bank that carries the row's text.
        const qsizetype at = bank.indexOf(rows.at(i).Expected);
        // When no bank text equals the expected text, the key item has no letter. When several
        // bank texts are equal, the first one's letter is given.
        sheet.Key << (at >= 0 ? u"<b>"_s + Letter(int(at)) + u"</b> "_s : QString()) +
                         Html(rows.at(i).Prompt) + u" &#8211; "_s + Html(rows.at(i).Expected);
    }
    sheet.Body += u"</table>"_s;
    return sheet;
}

TWorksheet DialogueCompletion(const QString &title, const QString &instruction,
                              const QList<Completion::TSlowo> &tokens, const QStringList &wordBank)
{
    TWorksheet sheet;
    sheet.Title = title;
    sheet.Instruction = instruction;
    if (!wordBank.isEmpty()) {
        QStringList words;
        for (const QString &word : wordBank)
            words << Html(word);
        sheet.Body +=
            u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"6\" style=\"border-collapse: collapse;\">"
            u"<tr><td>"_s +
            words.join(u" &nbsp;&middot;&nbsp; "_s) + u"</td></tr></table><p>&nbsp;</p>"_s;
    }
    QString line;
    // endLine writes the gathered line as a paragraph and skips an empty one. So the call before
    // the first speaker adds nothing, and neither does the final call when no text is waiting.
    const auto endLine = [&] {
        if (!line.isEmpty())
            sheet.Body += u"<p>"_s + line + u"</p>"_s;
        line.clear();
    };
    for (const Completion::TSlowo &token : tokens) {
        if (token.StartsLine) {
            endLine();
            // A new line begins with the speaker's letter in bold. The token that starts the line
            // contributes nothing else.
            line = u"<b>"_s + Html(SpeakerLetter(token.Speaker)) + u":</b>"_s;
            continue;
        }
        if (token.IsGap) {
            sheet.Key << Html(token.Answer);
            // The number is the key's size after the append, e.g. the third gap makes the key size
            // 3 and prints "(3)".
            line += u' ' + Blank(int(sheet.Key.size()));
        } else if (FlowText::IsClosingMark(token.Word)) {
            line += Html(token.Word);
        } else {
            line += u' ' + Html(token.Word);
        }
    }
    endLine();
    return sheet;
}

} // namespace Worksheets
