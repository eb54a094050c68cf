/*
 * Holds the true/false exercise apart from drawing. It shuffles statements, ticks a row's left or
 * right box, scores the answers, and lays out the table's headings, boxes, wrapped statement
 * words, rules and optional pictures in pixels from the given text measures. BoxAt maps a point
 * back to a row and a box. EstimatedMetrics and InspectTableFit run the same layout with rough
 * character widths, to warn when the rows or the bottom picture pass the area's height.
 */
#include "exercises/words/TrueFalseModel.h"

#include "exercises/shared/ScorePercent.h"

#include <algorithm>

namespace TrueFalseModel {

void ShuffleStatements(QList<TTrueFalseItem> &items, const RandomPick &pick)
{
    Utils::Shuffle(items, pick);
}

void Tick(QList<TTrueFalseItem> &items, int row, bool left)
{
    if (row < 0 || row >= items.size())
        return;
    // A tick replaces the other box's tick; there is no way back to unticked here.
    items[row].Answer = left ? TTrueFalseItem::LeftTicked : TTrueFalseItem::RightTicked;
}

std::optional<int> TrueFalseScore::Percent() const
{
    // Good + Bad counts every statement, since ScoreTrueFalse puts each one on one side or the
    // other.
    return Exercises::ScorePercent(Good, Good + Bad);
}

TrueFalseScore ScoreTrueFalse(const QList<TTrueFalseItem> &items)
{
    TrueFalseScore score;
    for (const TTrueFalseItem &item : items) {
        if (item.IsRight())
            ++score.Good;
        else
            ++score.Bad;
    }
    return score;
}

TableMetrics EstimatedMetrics(int width)
{
    // Verdana at 9 points: about 7 pixels a character, 8 in bold, lines 15 high. Generous
    // rather than exact: the course checker warns, it does not refuse.
    TableMetrics metrics;
    // For example, "Prawda" (6 characters) measures 42 pixels, or 48 in bold.
    metrics.TextWidth = [](const QString &text) { return int(text.size()) * 7; };
    metrics.BoldWidth = [](const QString &text) { return int(text.size()) * 8; };
    metrics.TextHeight = 15;
    metrics.MarkWidth = 23;
    metrics.Width = width;
    return metrics;
}

TableLayout LayOutTable(const QList<TTrueFalseItem> &items, const QString &leftHeading,
                        const QString &rightHeading, const TableMetrics &m, TableView view, QSize topPicture,
                        QSize bottomPicture)
{
    TableLayout layout;
    const int S = m.BoxSize;
    const int L = m.TextHeight;
    int y = 0;

    if (!topPicture.isEmpty()) {
        // Centred across the width, with 20 pixels below it before the headings.
        layout.TopPicture = QRect(QPoint((m.Width - topPicture.width()) / 2, y), topPicture);
        y += topPicture.height() + 20;
    }
    const int y0 = y;

    // Each box column stands centred under its heading; the columns are as far apart as the
    // wider heading is wide.
    const int a = m.BoldWidth(leftHeading);
    const int b = m.BoldWidth(rightHeading);
    // With headings measuring 48 and 40, c is 48, D is 66 and E is 33. The right box then stands D
    // to the right of the left box.
    const int c = std::max({a, b, 0});
    const int D = c + 18;
    const int E = D / 2;
    const int firstBox = E - S / 2 + 6;
    // indent shifts everything right just enough that the mark, drawn MarkWidth + 2 left of the
    // first box, never starts before x 0.
    const int indent = std::max(0, m.MarkWidth + 2 - firstBox);
    layout.LeftHeading = {leftHeading, QRect(indent + E - a / 2 + 6, y, a, L)};
    // Each heading's centre matches its box's centre: the right heading's centre, indent + c + E +
    // 24, equals x1 + D + S / 2.
    layout.RightHeading = {rightHeading, QRect(indent + c + E - b / 2 + 24, y, b, L)};
    y += L + 12;

    const int x1 = indent + firstBox;
    // Statements start to the right of both box columns, at 2c + 46 plus the indent.
    const int textLeft = indent + 2 * c + 46;
    for (const TTrueFalseItem &item : items) {
        TableRow row;
        row.LeftBox = QPoint(x1, y);
        row.RightBox = QPoint(x1 + D, y);
        row.Rect = QRect(x1, y, D + S, S);
        // Open shows the learner's ticks. RightAnswers ticks the left box for a true statement and
        // the right box otherwise. Scored shows the learner's ticks plus a mark to the left of the
        // boxes.
        switch (view) {
        case TableView::Open:
            row.LeftTicked = item.Answer == TTrueFalseItem::LeftTicked;
            row.RightTicked = item.Answer == TTrueFalseItem::RightTicked;
            break;
        case TableView::RightAnswers:
            row.LeftTicked = item.Truth;
            row.RightTicked = !item.Truth;
            break;
        case TableView::Scored:
            row.LeftTicked = item.Answer == TTrueFalseItem::LeftTicked;
            row.RightTicked = item.Answer == TTrueFalseItem::RightTicked;
            row.Mark = item.IsRight() ? RowMark::Right : RowMark::Wrong;
            row.MarkTopLeft = QPoint(x1 - m.MarkWidth - 2, y);
            break;
        }
        layout.Rows.append(row);

        // The statement word by word; a word that would pass the area's right edge starts a
        // new line, unless it already starts one (then it simply overflows).
        int x = textLeft;
        int lineTop = y + 5;
        int lines = 1;
        for (const QString &word : item.Text.split(u' ', Qt::SkipEmptyParts)) {
            const int w = m.TextWidth(word);
            // The x > textLeft test keeps an overlong first word on its own line instead of
            // leaving an empty line before it.
            if (x > textLeft && x + w > m.Width) {
                x = textLeft;
                // Wrapped lines step by S + 4, the same step as rows.
                lineTop += S + 4;
                ++lines;
            }
            layout.Words.append({word, QRect(x, lineTop, w, L)});
            x += w + 4;
        }
        // A wrapped statement pushes the next row down rather than running into it.
        y += lines * (S + 4);
    }
    // The last row's 4-pixel gap is left out of the rows' bottom.
    layout.RowsBottom = items.isEmpty() ? y : y - 4;

    // The vertical rule stands between the box columns, from the headings down to the last row.
    // The horizontal one starts just under the headings.
    layout.Pion = QRect(indent + c + 22, y0, m.RuleWidth, y - y0);
    layout.Poziom = QPoint(indent + 18, y0 + L + 4);
    y += 20;
    if (!bottomPicture.isEmpty()) {
        layout.BottomPicture = QRect(QPoint((m.Width - bottomPicture.width()) / 2, y), bottomPicture);
        y += bottomPicture.height();
    }
    // ContentHeight runs from the top picture down to the bottom picture's end, or to 20 pixels
    // below the rows when there is no bottom picture.
    layout.ContentHeight = y;
    return layout;
}

BoxRef BoxAt(const TableLayout &layout, int boxSize, QPoint point)
{
    for (int r = 0; r < layout.Rows.size(); ++r) {
        const TableRow &row = layout.Rows[r];
        // The left box is tried first, then the right; the first row whose box holds the point
        // wins.
        if (QRect(row.LeftBox, QSize(boxSize, boxSize)).contains(point))
            return {r, true};
        if (QRect(row.RightBox, QSize(boxSize, boxSize)).contains(point))
            return {r, false};
    }
    return {};
}

QStringList InspectTableFit(const Struct_TF2 &exercise, QSize topPicture, QSize bottomPicture)
{
    // The estimate uses rough character widths across the whole AreaWidth.
    return InspectTableFit(exercise, EstimatedMetrics(AreaWidth), topPicture, bottomPicture);
}

QStringList InspectTableFit(const Struct_TF2 &exercise, const TableMetrics &metrics, QSize topPicture,
                            QSize bottomPicture)
{
    using namespace Qt::StringLiterals;
    // The Scored view is used, although the view changes only ticks and marks, not any position.
    const TableLayout layout = LayOutTable(exercise.Items, exercise.LeftHeading, exercise.RightHeading,
                                           metrics, TableView::Scored, topPicture, bottomPicture);
    QStringList problems;
    if (layout.RowsBottom > AreaHeight) {
        int hidden = 0;
        for (const TableRow &row : layout.Rows) {
            // A row's Rect covers only the first line of its statement. Wrapped lines can pass the
            // area while no Rect does, so at least one hidden statement is reported.
            if (row.Rect.bottom() >= AreaHeight)
                ++hidden;
        }
        problems << u"the table is about %1 pixels high, the area %2: about %3 statement(s) fall below it"_s
                        .arg(layout.RowsBottom)
                        .arg(AreaHeight)
                        .arg(std::max(hidden, 1));
    } else if (layout.ContentHeight > AreaHeight) {
        problems << u"the bottom picture does not fit below the table (about %1 pixels of %2)"_s
                        .arg(layout.ContentHeight)
                        .arg(AreaHeight);
    }
    return problems;
}

} // namespace TrueFalseModel
