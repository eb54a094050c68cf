/*
 * Keeps the matching exercise in two lists built from the same pairs, rows and tiles, linked both
 * ways: a row's Tile and that tile's Row must name each other, and Drop, Check and
 * ShowRightAnswers each keep the link. Check sets Scored_, which freezes the model: after it, Drop
 * only reports where a tile lies, and ShowRightAnswers may then run once. The free functions turn
 * the tile width and the rows into pixel positions, and InspectFit runs that same layout to report
 * what would fall below the screen.
 */
#include "exercises/words/LaczenieModel.h"

#include "exercises/shared/AnswerHint.h"

#include <algorithm>

namespace Laczenie {

TModel::TModel(const QList<TPara> &pairs, const RandomPick &pick)
{
    for (const TPara &pair : pairs) {
        TRow row;
        row.Prompt = pair.Second;
        row.Expected = pair.First;
        Rows_.append(row);
        TTile tile;
        tile.Text = pair.First;
        Tiles_.append(tile);
    }
    // Only the grid places are shuffled; rows and tiles stay in pair order, so row i expects tile
    // i's text.
    Grid = Exercises::DrawOrder(int(pairs.size()), pick);
}

int TModel::Drop(int tile, int row)
{
    if (tile < 0 || tile >= Tiles_.size())
        return -1;
    TTile &t = Tiles_[tile];
    if (Scored_)
        return t.Row;
    // The tile leaves its old slot before the target is tested. Dropped back on the row it came
    // from, it finds that row empty and takes it again. After a rejected drop it goes home, not
    // back where it was.
    if (t.Row >= 0) {
        Rows_[t.Row].Tile = -1;
        Rows_[t.Row].State = RowState::Empty;
        t.Row = -1;
    }
    t.OnCorrect = false;
    if (row < 0 || row >= Rows_.size() || Rows_[row].State != RowState::Empty)
        return -1;
    Rows_[row].Tile = tile;
    Rows_[row].State = RowState::Occupied;
    t.Row = row;
    // Judged by text, not by index: a tile whose text equals another pair's first part counts as
    // correct in either row.
    t.OnCorrect = t.Text == Rows_[row].Expected;
    return row;
}

TScore TModel::Check()
{
    if (Scored_)
        return Score;
    Scored_ = true;
    Score = TScore();
    for (TRow &row : Rows_) {
        row.LearnerText = row.Tile >= 0 ? Tiles_[row.Tile].Text : QString();
        // A row with no tile is wrong, so Good + Bad is the row count; texts are compared as in
        // Drop.
        const bool right = row.Tile >= 0 && Tiles_[row.Tile].Text == row.Expected;
        row.State = right ? RowState::Right : RowState::Wrong;
        ++(right ? Score.Good : Score.Bad);
    }
    return Score;
}

void TModel::ShowRightAnswers()
{
    if (!Scored_ || RightAnswers)
        return;
    RightAnswers = true;
    // Relies on there being as many rows as tiles, as the constructor makes them. The rows' State
    // is left alone, so RowMark and SlotFrameShown still show what the check found.
    for (int n = 0; n < Tiles_.size(); ++n) {
        Rows_[n].Tile = n;
        Tiles_[n].Row = n;
        Tiles_[n].OnCorrect = true;
    }
}

Mark TModel::RowMark(int row) const
{
    if (!Scored_ || row < 0 || row >= Rows_.size())
        return Mark::None;
    const bool wrong = Rows_[row].State == RowState::Wrong;
    if (RightAnswers)
        return wrong ? Mark::Info : Mark::None;
    return wrong ? Mark::Wrong : Mark::Right;
}

bool TModel::SlotFrameShown(int row) const
{
    if (row < 0 || row >= Rows_.size())
        return false;
    return Rows_[row].State == RowState::Empty || Rows_[row].State == RowState::Wrong;
}

QString TModel::RowHint(int row) const
{
    if (!RightAnswers || row < 0 || row >= Rows_.size() || Rows_[row].State != RowState::Wrong)
        return {};
    return AnswerHint(Rows_[row].LearnerText);
}

int TileWidth(const QList<TTile> &tiles, const TextMeasure &measure)
{
    int widest = 0;
    for (const TTile &tile : tiles)
        widest = std::max(widest, measure(tile.Text));
    return widest + 30;
}

int TilesPerGridRow(int tileWidth)
{
    // Each tile takes 6 pixels of gap; e.g. tiles 100 wide give 660 / 106 = 6 per grid row.
    return std::max(1, AreaWidth / (tileWidth + 6));
}

QPoint GridHome(int k, int tileWidth)
{
    const int perRow = TilesPerGridRow(tileWidth);
    // c is 1-based so that 6 * c puts a 6-pixel gap before every tile, plus 2; e.g. k = 7 with
    // width 100: six per row, so c = 2, r = 1, and the home is (214, 228).
    const int c = k % perRow + 1;
    const int r = k / perRow;
    return {AreaLeft + (c - 1) * tileWidth + 6 * c + 2, GridTop + 30 * r};
}

int AreaTop(int tileCount, int tileWidth)
{
    if (tileCount <= 0)
        return GridTop;
    // E.g. seven tiles 100 wide: the last, k = 6, lies in grid row 1 at y 228, so the area starts
    // at 228 + 24 + 20 = 272.
    return GridHome(tileCount - 1, tileWidth).y() + TileHeight + 20;
}

TRowsLayout LayOutRows(const TModel &model, const TRowsMetrics &m)
{
    TRowsLayout layout;
    const int M = m.MarkWidth;
    const int W = m.TileWidth;
    // Across a row come the mark, 4 pixels, the slot, a dash from 12 to 27 pixels after the slot,
    // and then the prompt 31 pixels after it; e.g. mark 24 and tiles 100 put the slot at 28 and
    // the prompt at 155.
    const int promptLeft = M + W + 31;
    int y = 0;
    for (const TRow &row : model.Rows()) {
        layout.Slots.append(QRect(M + 4, y, W, TileHeight));
        layout.Marks.append(QPoint(0, y + 2));
        layout.Dashes.append(QLine(M + W + 12, y + 12, M + W + 27, y + 12));
        int x = promptLeft;
        int lineTop = y;
        for (const QString &word : row.Prompt.split(u' ', Qt::SkipEmptyParts)) {
            const int w = m.Measure(word);
            // The first word of a line never moves on, so a word wider than the space keeps a line
            // to itself and runs past the area width.
            if (x > promptLeft && x + w > m.AreaWidth) {
                x = promptLeft;
                lineTop += RowHeight;
            }
            layout.Words.append({word, QRect(x, lineTop + 4, w, m.TextHeight)});
            x += w + 4;
        }
        const int bottom = lineTop + RowHeight;
        // The mark area spans every line of the row from 3 pixels below its top, so the hint
        // answers beside any line of a wrapped prompt.
        layout.MarkAreas.append(QRect(0, y + 3, M, bottom - y - 3));
        y = bottom;
    }
    layout.Height = y;
    return layout;
}

int SlotAt(const TRowsLayout &layout, QPoint point)
{
    for (int i = 0; i < layout.Slots.size(); ++i) {
        if (layout.Slots[i].contains(point))
            return i;
    }
    return -1;
}

int MarkAt(const TRowsLayout &layout, QPoint point)
{
    for (int i = 0; i < layout.MarkAreas.size(); ++i) {
        if (layout.MarkAreas[i].contains(point))
            return i;
    }
    return -1;
}

QStringList InspectFit(const QList<TPara> &pairs, const TextMeasure &tileMeasure, TRowsMetrics rowMetrics)
{
    using namespace Qt::StringLiterals;
    // The grid order plays no part in the sizes measured here, so any pick does.
    const TModel model(pairs, [](int) { return 0; });
    if (model.Count() == 0)
        return {};
    QStringList problems;
    rowMetrics.TileWidth = TileWidth(model.Tiles(), tileMeasure);
    if (rowMetrics.TileWidth + 6 > rowMetrics.AreaWidth)
        problems << u"the tiles are %1 pixels wide, wider than the area (%2)"_s.arg(rowMetrics.TileWidth)
                        .arg(rowMetrics.AreaWidth);
    const int top = AreaTop(model.Count(), rowMetrics.TileWidth);
    const TRowsLayout rows = LayOutRows(model, rowMetrics);
    int hidden = 0;
    for (const QRect &slot : rows.Slots) {
        // bottom() is the slot's last pixel row; the slot counts as hidden when that row lies on
        // ScreenBottom or below it.
        if (top + slot.bottom() >= ScreenBottom)
            ++hidden;
    }
    if (top + rows.Height > ScreenBottom)
        problems
            << u"the rows run below the screen (down to %1 of %2 pixels): %3 of %4 pair(s) cannot be seen"_s
                   .arg(top + rows.Height)
                   .arg(ScreenBottom)
                   .arg(hidden)
                   .arg(model.Count());
    return problems;
}

} // namespace Laczenie
