/*
 * Implements table sorting. The constructor deals the words in drawn order as tiles lying in no
 * cell. Drop moves tiles between the grid and the cells, keeping one tile per cell, and Check
 * scores each tile by its column and gives wrong ones a hint built from the heading they lie
 * under. ShowRightAnswers, after Check, relocates the wrong tiles. The free functions compute the
 * cell width, the tiles' home grid, and the table's layout, whose Top depends on how many grid
 * rows the tiles take. InspectFit uses that layout to report a table reaching into the right panel
 * or below the screen.
 */
#include "exercises/words/TabelkaModel.h"

#include "exercises/shared/AnswerHint.h"

#include <algorithm>

namespace Tabelka {

TModel::TModel(const Struct_Tabelka &table, const RandomPick &pick)
    : Headings_(table.Headings), Rows_(std::max(0, table.Rows))
{
    // Tile k gets the word at from; it lies in no cell until a drop places it.
    for (int from : Exercises::DrawOrder(int(table.Words.size()), pick)) {
        TTile tile;
        tile.Text = table.Words[from].Text;
        tile.Column = table.Words[from].Column;
        Tiles_.append(tile);
    }
}

int TModel::TileIn(TCell cell) const
{
    // Occupancy is found by scanning the tiles' cells, so "no cell" must never match a tile lying
    // on the grid.
    if (!cell.IsCell())
        return -1;
    for (int k = 0; k < Tiles_.size(); ++k) {
        if (Tiles_[k].Cell == cell)
            return k;
    }
    return -1;
}

DropResult TModel::Drop(int tile, TCell cell)
{
    if (tile < 0 || tile >= Tiles_.size())
        return DropResult::Back;
    TTile &t = Tiles_[tile];
    if (Scored_)
        return t.Cell.IsCell() ? DropResult::Back : DropResult::Home;
    // Both coordinates must fall in 1..Rows and 1..Columns; a no-cell release (row 0) counts as
    // outside.
    const bool inTable = cell.Row >= 1 && cell.Row <= Rows_ && cell.Column >= 1 && cell.Column <= Columns();
    if (!inTable) {
        t.Cell = TCell();
        // A tile sent home loses any right standing it had.
        t.Right = false;
        return DropResult::Home;
    }
    // A tile dropped on its own cell finds itself there and goes back, which leaves it where it
    // was.
    if (TileIn(cell) >= 0)
        return DropResult::Back;
    // No cell is freed explicitly: the old cell becomes free because no tile's Cell names it any
    // more.
    t.Cell = cell;
    t.Right = cell.Column == t.Column;
    return DropResult::Placed;
}

TScore TModel::Check()
{
    if (Scored_)
        return Score;
    Scored_ = true;
    Score = TScore();
    for (TTile &tile : Tiles_) {
        // The verdict is recomputed from where the tile lies, not taken from the last drop.
        tile.Right = tile.Cell.IsCell() && tile.Cell.Column == tile.Column;
        tile.WasRight = tile.Right;
        if (tile.Right) {
            tile.Hint.clear();
            ++Score.Good;
        } else {
            // The hint is built from the heading of the column the tile wrongly lies in; a tile in
            // no cell gets AnswerHint of an empty string. Columns are 1-based, so heading index =
            // column - 1.
            tile.Hint = AnswerHint(tile.Cell.IsCell() ? Headings_.value(tile.Cell.Column - 1) : QString());
            ++Score.Bad;
        }
    }
    return Score;
}

void TModel::ShowRightAnswers()
{
    if (!Scored_ || RightAnswers)
        return;
    RightAnswers = true;
    // All wrong tiles are lifted out first, so they cannot block cells of their own column. left
    // records each tile's old cell, parallel to wrong.
    QList<int> wrong;
    QList<TCell> left;
    for (int k = 0; k < Tiles_.size(); ++k) {
        if (!Tiles_[k].WasRight) {
            wrong.append(k);
            left.append(Tiles_[k].Cell);
            Tiles_[k].Cell = TCell();
        }
    }
    QList<int> stuck;
    for (int k : std::as_const(wrong)) {
        TTile &tile = Tiles_[k];
        bool placed = false;
        // A column number outside the headings has no cell to go to, so that tile is stuck.
        if (tile.Column >= 1 && tile.Column <= Columns()) {
            // The first free row from the top wins; right tiles stay put and block their cells.
            for (int r = 1; r <= Rows_ && !placed; ++r) {
                const TCell cell{r, tile.Column};
                if (TileIn(cell) < 0) {
                    tile.Cell = cell;
                    tile.Right = true;
                    placed = true;
                }
            }
        }
        if (!placed)
            stuck.append(k);
    }
    for (int k : std::as_const(stuck)) {
        // A stuck tile gets its old cell back only if no relocated tile took it. Otherwise it
        // keeps no cell and shows on the grid again.
        const TCell before = left[wrong.indexOf(k)];
        if (before.IsCell() && TileIn(before) < 0)
            Tiles_[k].Cell = before;
    }
}

Mark TModel::TileMark(int tile) const
{
    if (!Scored_ || tile < 0 || tile >= Tiles_.size())
        return Mark::None;
    if (RightAnswers)
        return Tiles_[tile].WasRight ? Mark::None : Mark::Info;
    return Tiles_[tile].WasRight ? Mark::Right : Mark::Wrong;
}

int CellWidth(const Struct_Tabelka &table, const TextMeasure &measure)
{
    int widest = 0;
    for (const QString &heading : table.Headings)
        widest = std::max(widest, measure(heading));
    for (const TTabelkaWord &word : table.Words)
        widest = std::max(widest, measure(word.Text));
    // For example, a widest text of 100 pixels makes cells 152 wide.
    return widest + 52;
}

int TilesPerGridRow(int cellWidth)
{
    // The grid is 660 pixels wide, with 6 pixels between tiles: a width of 154 fits 660 / 160 = 4
    // per row. Above 654 the division gives 0, so at least one tile per row is kept.
    return std::max(1, 660 / (cellWidth + 6));
}

int GridRows(int tileCount, int cellWidth)
{
    const int perRow = TilesPerGridRow(cellWidth);
    // Rounds up: 10 tiles at 4 per row take 3 rows, and no tiles still count as one row.
    return std::max(1, (tileCount + perRow - 1) / perRow);
}

QPoint GridHome(int k, int cellWidth)
{
    const int perRow = TilesPerGridRow(cellWidth);
    // The grid is centred on x 430: for cells 154 wide, (160 * 4 + 10) / 2 = 325, so it starts at
    // 105.
    const int left = 430 - ((cellWidth + 6) * perRow + 10) / 2;
    const int c = k % perRow + 1;
    const int g = k / perRow;
    // c is the 1-based column within the grid row, and g the grid row. With 4 per row, tile 5
    // stands in column 2 of row 1, 30 pixels below GridTop.
    return {left + (c - 1) * cellWidth + 6 * c + 2, GridTop + 30 * g};
}

QRect TTableLayout::Header(int column) const
{
    // Header columns are 0-based and step by CellWidth - 1, so neighbours share their border
    // pixel.
    return QRect(Left + 8 + column * (CellWidth - 1), Top + 8, CellWidth, TileHeight);
}

QRect TTableLayout::Cell(TCell cell) const
{
    // The first row starts 33 pixels under the frame's top, below the headers. Rows step by 23
    // while cells are 24 high, so neighbouring rows share a border line.
    return QRect(Left + 8 + (cell.Column - 1) * (CellWidth - 1), Top + 33 + (cell.Row - 1) * CellStep,
                 CellWidth, TileHeight);
}

QRect TTableLayout::Cells() const
{
    if (Columns < 1 || Rows < 1)
        return {};
    // The bounding rectangle of the first and last cell covers every drawn cell.
    return Cell({1, 1}).united(Cell({Rows, Columns}));
}

TCell TTableLayout::CellAt(QPoint point) const
{
    const QRect all = Cells();
    if (!all.contains(point))
        return {};
    // Because cells overlap by a pixel, the last pixel can divide to one past the last column; min
    // keeps it in range. With CellWidth 101 and 2 columns, an offset of 200 gives 2, clamped to
    // column 2. max(1, ...) avoids dividing by zero for tiny widths.
    const int column = std::min((point.x() - all.left()) / std::max(1, CellWidth - 1), Columns - 1) + 1;
    const int row = std::min((point.y() - all.top()) / CellStep, Rows - 1) + 1;
    return {row, column};
}

QStringList InspectFit(const Struct_Tabelka &table, const TextMeasure &measure)
{
    using namespace Qt::StringLiterals;
    const TModel model(table, [](int) { return 0; });
    // A table with no column or row lays out no cells and so has nothing to report.
    if (model.Columns() == 0 || model.RowCount() == 0)
        return {};
    const int cellWidth = CellWidth(table, measure);
    const TTableLayout layout =
        LayOutTable(model.Columns(), model.RowCount(), cellWidth, int(model.Tiles().size()));
    // The frame adds 8 pixels on each side.
    const QRect cells = layout.Cells().adjusted(-8, 0, 8, 0); // with the frame
    QStringList problems;
    // For example, 5 columns of 154 give Left 37 and cells from 45 to 810; with the frame they
    // reach 818, which is 59 pixels past AreaRight. Being centred, the table is off by as much on
    // the left.
    if (cells.right() >= AreaRight)
        problems
            << u"the table is %1 pixels wide (%2 columns of %3): it reaches %4 pixels into the right panel"_s
                   .arg(cells.width())
                   .arg(model.Columns())
                   .arg(cellWidth)
                   .arg(cells.right() + 1 - AreaRight);
    if (cells.bottom() >= ScreenBottom)
        problems << u"the table runs below the screen (down to %1 of %2 pixels)"_s.arg(cells.bottom() + 1)
                        .arg(ScreenBottom);
    return problems;
}

TTableLayout LayOutTable(int columns, int rows, int cellWidth, int tileCount)
{
    TTableLayout layout;
    layout.Columns = std::max(0, columns);
    layout.Rows = std::max(0, rows);
    layout.CellWidth = cellWidth;
    // The table starts 60 pixels below the last grid row: 10 tiles in 3 grid rows give 190 + 60 +
    // 60 = 310.
    layout.Top = 190 + (GridRows(tileCount, cellWidth) - 1) * 30 + 40 + 20;
    // The table is centred on x 430, the same centre as the grid.
    layout.Left = 430 - (layout.Columns * cellWidth + 16) / 2;
    return layout;
}

} // namespace Tabelka
