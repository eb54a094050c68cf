/*
 * Holds a gap-filling text as tokens read from tagged text, with the learner's typing for each
 * gap, and moves it through editing, scoring and showing the right answers. BeginEdit, Commit,
 * MoveOn and SetTyped all store typed text through CommittedAnswer. Check scores every gap and
 * switches to the scored view, and ShowRightAnswers acts only after a check. LayOut places the
 * tokens for the current view and records each gap's hit rectangle, which GapAt and HintAt read,
 * so hits reflect the last layout. PrintedText renders the same tokens as HTML for the print page
 * and for worksheets.
 */
#include "exercises/words/GapTypingModel.h"

#include "exercises/shared/AnswerHint.h"
#include "exercises/shared/ScorePercent.h"
#include "utils/Utils.h"

#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace GapTyping {

namespace {

// Only A to Z are lowered. Letters beyond ASCII keep their case, so "Ł" and "ł" still differ
// without MatchCase.
QString LowerAToZ(const QString &text)
{
    QString lower = text;
    for (QChar &c : lower) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    }
    return lower;
}

QString Prepared(const QString &text, const AnswerRules &rules)
{
    QString prepared = rules.MatchCase ? text : LowerAToZ(text);
    return rules.UsePunctuation ? prepared : Utils::StripPunctuation(prepared);
}

} // namespace

QString FirstAnswer(const QString &answers)
{
    return Utils::GetField(1, answers, u'/');
}

bool IsRightAnswer(const QString &typed, const QString &answers, const AnswerRules &rules)
{
    const QString given = Prepared(typed, rules);
    // The whole answer list is prepared the same way as the typed text before it is split.
    // Alternatives are tried in order, and the first empty one ends the search with no match. So
    // with "cat//dog" only "cat" is accepted, and an empty list never matches.
    for (const QString &alternative : Prepared(answers, rules).split(u'/')) {
        if (alternative.isEmpty())
            return false;
        if (alternative == given)
            return true;
    }
    return false;
}

QString CommittedAnswer(const QString &editText)
{
    QString result;
    bool blank = false;
    for (QChar c : editText) {
        if (c.unicode() <= u' ' || c.isSpace()) {
            blank = true;
            continue;
        }
        if (blank && !result.isEmpty())
            result += u' ';
        blank = false;
        result += c;
    }
    return result;
}

// Lists the alternatives a typed answer could not reproduce, because CommittedAnswer would change
// them, e.g. "a  b" with a double space. Only alternatives before the first empty one are judged;
// every one after it is listed as it stands.
QStringList UntypeableAnswers(const QString &answers)
{
    QStringList untypeable;
    const QStringList alternatives = answers.split(u'/');
    bool compared = true;
    for (const QString &alternative : alternatives) {
        if (!compared) {
            untypeable << alternative;
            continue;
        }
        if (alternative.isEmpty()) {
            compared = false;
            continue;
        }
        // Without punctuation the whole list is trimmed at its ends, not each alternative.
        const bool typeableAsIs = CommittedAnswer(alternative) == alternative;
        // Alternatives are references into the list, so the address tells the ends apart. A lone
        // alternative is both first and last.
        const bool first = &alternative == &alternatives.first();
        const bool last = &alternative == &alternatives.last();
        QString outerTrimmed = alternative;
        if (first)
            while (!outerTrimmed.isEmpty() && outerTrimmed.front().unicode() < 33)
                outerTrimmed.remove(0, 1);
        if (last)
            while (!outerTrimmed.isEmpty() && outerTrimmed.back().unicode() < 33)
                outerTrimmed.chop(1);
        // An alternative that trims to nothing is untypeable, e.g. " " as the only alternative.
        const bool typeableTrimmed = !outerTrimmed.isEmpty() && CommittedAnswer(outerTrimmed) == outerTrimmed;
        if (!typeableAsIs && !typeableTrimmed)
            untypeable << alternative;
    }
    return untypeable;
}

// Resets all state before reading. Right holds one flag per token, indexed by token position, and
// GapList holds the gaps' token indices in reading order.
void TGapText::Load(const QString &tresc)
{
    *this = TGapText();
    Tokens = TaggedText::ReadGapText(tresc);
    Right.fill(false, Tokens.size());
    for (int i = 0; i < Tokens.size(); ++i) {
        if (Tokens[i].IsGap)
            GapList.append(i);
    }
}

void TGapText::SetTyped(int index, const QString &editText)
{
    if (index >= 0 && index < Tokens.size() && Tokens[index].IsGap)
        Tokens[index].Typed = CommittedAnswer(editText);
}

View TGapText::CurrentView() const
{
    // RightAnswers wins over Scored. Check clears it and ShowRightAnswers clears Scored, so after
    // either call only one of the two flags is set.
    if (RightAnswersFlag)
        return View::RightAnswers;
    return ScoredFlag ? View::Scored : View::Editing;
}

int TGapText::FirstEmptyGap() const
{
    for (int index : GapList) {
        if (Tokens[index].Typed.isEmpty())
            return index;
    }
    return -1;
}

void TGapText::PlaceEditPosition(int index)
{
    if (!Editable())
        return;
    Open = false;
    // A token that is not a gap sets the position to -1.
    EditPosition = (index >= 0 && index < Tokens.size() && Tokens[index].IsGap) ? index : -1;
}

QString TGapText::BeginEdit(int index)
{
    if (!Editable() || index < 0 || index >= Tokens.size() || !Tokens[index].IsGap)
        return {};
    EditPosition = index;
    Open = true;
    // The stored text is handed to the editor and cleared, so the gap counts as empty (for
    // FirstEmptyGap and for layout) until Commit writes the text back.
    return std::exchange(Tokens[index].Typed, QString());
}

void TGapText::Commit(const QString &editText)
{
    if (!Open || EditPosition < 0)
        return;
    Tokens[EditPosition].Typed = CommittedAnswer(editText);
    Open = false;
}

int TGapText::MoveOn(const QString &editText)
{
    if (!Editable())
        return -1;
    const bool wasOpen = Open;
    Commit(editText);
    const int current = int(GapList.indexOf(EditPosition));
    int next = -1;
    // With no edit open and the current gap still empty, the position stays on that gap.
    if (!wasOpen && current >= 0 && Tokens[EditPosition].Typed.isEmpty()) {
        next = EditPosition;
    } else {
        // Otherwise the search runs through the following gaps, wrapping around, with the current
        // gap last. For example, gaps at tokens 2, 5 and 9 with only 2 empty, moving on from 5,
        // give 9 at step 1 (filled), then 2. If every gap is filled, the result is -1 and the
        // position is cleared. A position that is no gap gives current = -1, so the search starts
        // at the first gap.
        for (int step = 1; step <= GapList.size() && next < 0; ++step) {
            const int index = GapList[(current + step) % GapList.size()];
            if (Tokens[index].Typed.isEmpty())
                next = index;
        }
    }
    EditPosition = next;
    return next;
}

int TGapText::GapAt(QPoint contentPoint) const
{
    for (int index : GapList) {
        if (Tokens[index].HitRect.contains(contentPoint))
            return index;
    }
    return -1;
}

CheckResult TGapText::Check(const QString &editText, const AnswerRules &rules)
{
    // Committing first means the text still in the editor is scored. Clearing FreshFlag makes
    // PrintPage print answers instead of blanks from now until Load.
    Commit(editText);
    Open = false;
    EditPosition = -1;
    FreshFlag = false;
    ScoredFlag = true;
    RightAnswersFlag = false;
    Result = CheckResult();
    for (int index : GapList) {
        Right[index] = IsRightAnswer(Tokens[index].Typed, Tokens[index].Answers, rules);
        // Each gap adds to exactly one count, so Good + Bad equals the number of gaps.
        ++(Right[index] ? Result.Good : Result.Bad);
    }
    Result.Percent = Exercises::ScorePercent(Result.Good, Result.Good + Result.Bad);
    return Result;
}

bool TGapText::IsRight(int index) const
{
    return index >= 0 && index < Right.size() && Right[index];
}

void TGapText::ShowRightAnswers()
{
    if (!ScoredFlag)
        return;
    ScoredFlag = false;
    RightAnswersFlag = true;
}

QString TGapText::HintAt(QPoint contentPoint) const
{
    // Hints come only in the right-answers view. In that view only wrongly answered gaps get a hit
    // rectangle (their info mark), so only they give a hint, built from the learner's typed text.
    if (CurrentView() != View::RightAnswers)
        return {};
    const int index = GapAt(contentPoint);
    return index < 0 ? QString() : AnswerHint(Tokens[index].Typed);
}

FlowText::Layout TGapText::LayOut(const Metrics &m)
{
    using FlowText::Ink;
    FlowText::Layout layout;
    // Tags move the cursor or change the style and place nothing. Italic widens the word spacing
    // by 4 until italic ends. Between picture tags, tokens that are not gaps are picture names,
    // floated left or right.
    FlowText::Cursor c(m.Width, m.LineHeight, m.WordSpacing);
    FlowText::Style style; // what the tags have switched on
    bool passage = false;
    bool rightSide = false;
    const View view = CurrentView();
    const int fieldHeight = m.LineHeight - 4;

    for (TWyrazTekstu &word : Tokens) {
        switch (word.TagKind) {
        case TaggedText::LineBreak:
            c.BreakLine();
            continue;
        case TaggedText::PictureLeft:
        case TaggedText::PictureRight:
            c.X = 0;
            passage = true;
            rightSide = word.TagKind == TaggedText::PictureRight;
            continue;
        case TaggedText::PictureEnd:
            c.X = c.LeftIndent;
            passage = false;
            continue;
        case TaggedText::ItalicOn:
            style.Italic = true;
            c.WordSpacing += 4;
            continue;
        case TaggedText::BoldOn:
            style.Bold = true;
            continue;
        case TaggedText::ItalicOff:
            style.Italic = false;
            c.WordSpacing -= 4;
            continue;
        case TaggedText::BoldOff:
            style.Bold = false;
            continue;
        case TaggedText::Tab: {
            const std::optional<int> target = TaggedText::TabTarget(word.Text);
            // A tab advances by its distance from the target, or by 30 when it has no target. For
            // example, X = 100 with target 160 advances 60, after Fit has been given that width.
            const int d = target ? std::abs(c.X - *target) : 30;
            c.Fit(d);
            c.X += d;
            continue;
        }
        default:
            break;
        }

        if (!word.IsGap) {
            if (passage) {
                // Without a PictureSize function, or when the size is invalid, the picture is
                // skipped.
                const QSize size = m.PictureSize ? m.PictureSize(word.Text) : QSize();
                if (size.isValid())
                    FlowText::FloatPicture(c, layout, word.Text, size, rightSide);
            } else {
                c.PlaceWords(word.Text, style, m.TextWidth, layout);
            }
            continue;
        }

        // A gap: its answer coloured and bold, after it the text goes on in the tags' style.
        FlowText::Style coloured = style;
        coloured.Bold = true;
        // The mark's width includes one word spacing, so the text after the mark starts a space
        // further on.
        const int markWidth = m.MarkWidth + c.WordSpacing;
        const int index = int(&word - Tokens.data());
        // The rectangle is cleared on every layout, so a gap has one only where the current view
        // sets it. In editing, a filled gap gets its words' rectangle and an empty gap gets the
        // field picture's rectangle.
        word.HitRect = QRect();
        switch (view) {
        case View::Editing:
            if (!word.Typed.isEmpty()) {
                coloured.Colour = Ink::Entered;
                word.HitRect = c.PlaceWords(word.Typed, coloured, m.TextWidth, layout);
            } else {
                c.Fit(m.FieldWidth);
                word.HitRect = QRect(c.X, c.Y, m.FieldWidth, fieldHeight);
                layout.Pictures.append({FieldPicture.toString(), word.HitRect});
                c.X += m.FieldWidth + c.WordSpacing;
            }
            break;
        case View::Scored: {
            const bool right = IsRight(index);
            // An empty gap shows underscores in place of text, coloured by its result.
            const QString shown = word.Typed.isEmpty() ? u"______"_s : word.Typed;
            coloured.Colour = right ? Ink::Right : Ink::Wrong;
            // Fit gets the mark and the text together, so that they are handled as one unit on the
            // line.
            c.Fit(markWidth + m.TextWidth(shown, coloured));
            layout.Pictures.append(
                {(right ? RightMark : WrongMark).toString(), QRect(c.X, c.Y - 3, m.MarkWidth, fieldHeight)});
            c.X += markWidth;
            c.PlaceWords(shown, coloured, m.TextWidth, layout);
            break;
        }
        case View::RightAnswers:
            coloured.Colour = Ink::Right;
            // A right gap shows its typed text with no mark. A wrong one shows the info mark
            // followed by the first alternative.
            if (IsRight(index)) {
                c.PlaceWords(word.Typed, coloured, m.TextWidth, layout);
            } else {
                const QString answer = FirstAnswer(word.Answers);
                c.Fit(markWidth + m.TextWidth(answer, coloured));
                layout.Pictures.append({InfoMark.toString(), QRect(c.X, c.Y - 3, markWidth, markWidth)});
                word.HitRect = QRect(c.X, c.Y + 2, markWidth, markWidth);
                c.X += markWidth;
                c.PlaceWords(answer, coloured, m.TextWidth, layout);
            }
            break;
        }
    }
    layout.ContentHeight = c.ContentHeight();
    return layout;
}

namespace {

// The accepted answers of a gap as the check takes them: up to the first empty alternative.
QStringList AcceptedAnswers(const QString &answers)
{
    // This stops at the same empty alternative as IsRightAnswer: "a/b//c" gives "a" and "b".
    QStringList accepted;
    for (const QString &alternative : answers.split(u'/')) {
        if (alternative.isEmpty())
            break;
        accepted << alternative;
    }
    return accepted;
}

// One printed line: its cells, each starting at a tab target (the first at 0).
struct PrintedLine
{
    // A line starts with one empty cell at 0. Each accepted tab adds a cell together with its
    // start.
    QStringList Cells{QString()};
    QList<int> Starts{0};
};

} // namespace

QString TGapText::PrintedText(PrintedGap gaps, const PictureLink &picture, QStringList *key) const
{
    // Open bold and italic carry over. Each cell and each line closes the open tags, and the next
    // one opens them again, so every HTML element stays well nested.
    QString html;
    PrintedLine line;
    bool italic = false;
    bool bold = false;
    bool passage = false;
    bool rightSide = false;
    int gapNumber = 0;
    const auto openTags = [&]() -> QString {
        return QString(italic ? u"<i>"_s : QString()) + (bold ? u"<b>"_s : QString());
    };
    const auto closeTags = [&]() -> QString {
        return QString(bold ? u"</b>"_s : QString()) + (italic ? u"</i>"_s : QString());
    };
    const auto endLine = [&] {
        // A single-cell line becomes a trimmed paragraph, and an empty one prints a non-breaking
        // space.
        if (line.Cells.size() == 1) {
            const QString text = line.Cells.first().trimmed();
            html += u"<p style=\"margin-top: 0; margin-bottom: 0;\">"_s +
                    (text.isEmpty() ? u"&nbsp;"_s : text) + closeTags() + u"</p>"_s;
        } else {
            html += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"_s;
            for (qsizetype i = 0; i < line.Cells.size(); ++i) {
                const int end = i + 1 < line.Starts.size() ? line.Starts.at(i + 1) : TextAreaWidth;
                // A cell's width is the share of TextAreaWidth up to the next start, or to the end
                // for the last cell, and never less than 1 percent. For example, starts 0 and 150
                // in a width of 600 give 25% and 75%.
                const int percent = std::max(1, (end - line.Starts.at(i)) * 100 / TextAreaWidth);
                html += u"<td width=\"%1%\">"_s.arg(percent) + line.Cells.at(i) +
                        (i + 1 == line.Cells.size() ? closeTags() : QString()) + u"</td>"_s;
            }
            html += u"</tr></table>"_s;
        }
        line = PrintedLine();
        line.Cells.first() = openTags();
    };
    const auto append = [&](const QString &text) { line.Cells.last() += text; };

    for (const TWyrazTekstu &word : Tokens) {
        switch (word.TagKind) {
        case TaggedText::LineBreak:
            endLine();
            continue;
        case TaggedText::PictureLeft:
        case TaggedText::PictureRight:
            passage = true;
            rightSide = word.TagKind == TaggedText::PictureRight;
            continue;
        case TaggedText::PictureEnd:
            passage = false;
            continue;
        case TaggedText::ItalicOn:
            italic = true;
            append(u"<i>"_s);
            continue;
        case TaggedText::BoldOn:
            bold = true;
            append(u"<b>"_s);
            continue;
        case TaggedText::ItalicOff:
            italic = false;
            append(u"</i>"_s);
            continue;
        case TaggedText::BoldOff:
            bold = false;
            append(u"</b>"_s);
            continue;
        case TaggedText::Tab: {
            const std::optional<int> target = TaggedText::TabTarget(word.Text);
            // A tab starts a new cell only for a target past the current cell's start and inside
            // the text area. Any other tab becomes four non-breaking spaces.
            if (target && *target > line.Starts.last() && *target < TextAreaWidth) {
                // The styles of a cell end with it and go on in the next one.
                line.Cells.last() += closeTags();
                line.Cells << openTags();
                line.Starts << *target;
            } else {
                append(u"&nbsp;&nbsp;&nbsp;&nbsp;"_s);
            }
            continue;
        }
        default:
            break;
        }
        if (passage) {
            // A picture name becomes an image only when the link function exists and returns a
            // non-empty link.
            const QString link = picture ? picture(word.Text) : QString();
            if (!link.isEmpty())
                append(u"<img src=\""_s + link.toHtmlEscaped() + u"\" align=\""_s +
                       (rightSide ? u"right"_s : u"left"_s) + u"\" />"_s);
            continue;
        }
        if (word.IsGap) {
            switch (gaps) {
            case PrintedGap::Blank:
                append(u" __________"_s);
                break;
            case PrintedGap::FirstAnswer:
                append(u' ' + FirstAnswer(word.Answers).toHtmlEscaped());
                break;
            case PrintedGap::Numbered:
                // Blanks are numbered in reading order. When a key list is given, it gets each
                // gap's accepted answers joined by " / ", so key item n belongs to blank (n).
                append(u' ' + Worksheets::Blank(++gapNumber));
                if (key)
                    *key << AcceptedAnswers(word.Answers).join(u" / "_s).toHtmlEscaped();
                break;
            }
        } else if (FlowText::IsClosingMark(word.Text)) {
            append(word.Text.toHtmlEscaped());
        } else {
            append(u' ' + word.Text.toHtmlEscaped());
        }
    }
    endLine();
    return html;
}

QByteArray TGapText::PrintPage(const QString &heading, const PictureLink &picture) const
{
    QString page =
        u"<HTML><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"
        u"<STYLE type=\"text/css\">H2 {font-size: 20pt;}.kwestia{font-family: Times New Roman;"
        u"font-size: 14pt;}</STYLE></head><body>"_s;
    if (!heading.isEmpty())
        page += u"<H2>"_s + heading.toHtmlEscaped() + u"</H2><hr />"_s;
    // Before any check the page prints blank lines for the gaps. After a check, FreshFlag is
    // false, so the page prints each gap's first alternative instead.
    page += u"<div class=\"kwestia\">"_s +
            PrintedText(FreshFlag ? PrintedGap::Blank : PrintedGap::FirstAnswer, picture) +
            u"</div></body></HTML>"_s;
    return Utils::ToHtmlText(page);
}

Worksheets::TWorksheet TGapText::Worksheet(const QString &title, const QString &instruction,
                                           const PictureLink &picture) const
{
    Worksheets::TWorksheet sheet;
    sheet.Title = title;
    sheet.Instruction = instruction;
    sheet.Body = PrintedText(PrintedGap::Numbered, picture, &sheet.Key);
    return sheet;
}

// A simpler layout for phrases with no gap handling. Line breaks and picture tags start a new
// line, a tab adds 20, and each space-separated piece is placed on its own with the current style.
FlowText::Layout LayOutPhrases(const QList<TWyrazTekstu> &phrases, const FlowText::Measure &measure,
                               int width, int lineHeight, int wordSpacing)
{
    FlowText::Layout layout;
    FlowText::Cursor c(width, lineHeight, wordSpacing);
    FlowText::Style style;
    const auto newLine = [&c] {
        c.Y += c.LineHeight;
        c.X = 0;
    };
    for (const TWyrazTekstu &word : phrases) {
        switch (word.TagKind) {
        case TaggedText::LineBreak:
        case TaggedText::PictureLeft:
        case TaggedText::PictureRight:
            newLine();
            continue;
        case TaggedText::PictureEnd:
            c.X = 0;
            continue;
        case TaggedText::ItalicOn:
            style.Italic = true;
            c.WordSpacing += 4;
            continue;
        case TaggedText::BoldOn:
            style.Bold = true;
            continue;
        case TaggedText::ItalicOff:
            style.Italic = false;
            c.WordSpacing -= 4;
            continue;
        case TaggedText::BoldOff:
            style.Bold = false;
            continue;
        case TaggedText::Tab:
            c.X += 20;
            continue;
        default:
            break;
        }
        for (const QString &piece : word.Text.split(u' ', Qt::SkipEmptyParts)) {
            const int w = measure(piece, style);
            // Wrapped plain text restarts at 20 and bold text at 0. A piece wraps only when it
            // overflows and the cursor is past the line start, so a piece too wide for the line
            // stays and overflows. For example, width 300, X = 280 and w = 40 in plain text move
            // the piece to X = 20 on the next line.
            const int lineStart = style.Bold ? 0 : 20;
            if (c.X + w > width && c.X > lineStart) {
                newLine();
                c.X = lineStart;
            }
            layout.Words.append({piece, QRect(c.X, c.Y, w, lineHeight - 4), style});
            c.X += w + c.WordSpacing;
        }
    }
    layout.ContentHeight = c.ContentHeight();
    return layout;
}

} // namespace GapTyping
