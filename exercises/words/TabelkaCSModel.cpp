/*
 * Implements the word-ordering model and its column layout. The constructor deals the words in
 * drawn order to places 1..N. Swap exchanges places until Check freezes and scores the column, and
 * ShowRightAnswers, which needs a prior Check, moves the wrong tiles to their right places while
 * keeping what the learner had put there. TileWidth, LayOutColumn and TColumnLayout turn places
 * into rectangles, and SwapTarget maps a release point back to a tile. InspectFit lays out a model
 * without drawing it and reports which marks fall outside Area.
 */
#include "exercises/words/TabelkaCSModel.h"

#include "exercises/shared/AnswerHint.h"

#include <algorithm>

namespace TabelkaCS {

TModel::TModel(const QList<TOrderedWord> &words, const RandomPick &pick)
{
    // order[i] is the word dealt to tile i, which starts at place i + 1.
    const QList<int> order = Exercises::DrawOrder(int(words.size()), pick);
    for (int i = 0; i < order.size(); ++i) {
        TTile tile;
        tile.Text = words[order[i]].Text;
        tile.RightPosition = words[order[i]].Position;
        tile.Position = i + 1;
        Tiles_.append(tile);
    }
}

int TModel::TileAt(int position) const
{
    // A linear search by Position, since swaps change places while tile indices stay fixed.
    for (int i = 0; i < Tiles_.size(); ++i) {
        if (Tiles_[i].Position == position)
            return i;
    }
    return -1;
}

bool TModel::Swap(int a, int b)
{
    if (!CanDrag() || a == b || a < 0 || b < 0 || a >= Tiles_.size() || b >= Tiles_.size())
        return false;
    // Only the places are exchanged, not the list entries, so a tile index keeps naming the same
    // word for marks and drags.
    std::swap(Tiles_[a].Position, Tiles_[b].Position);
    return true;
}

TScore TModel::Check()
{
    // Checking again returns the first score unchanged.
    if (Scored_)
        return Score;
    Scored_ = true;
    Score = TScore();
    for (TTile &tile : Tiles_) {
        // WasRight records the check's verdict; later moves in ShowRightAnswers do not change it.
        tile.WasRight = tile.Right();
        ++(tile.WasRight ? Score.Good : Score.Bad);
    }
    return Score;
}

void TModel::ShowRightAnswers()
{
    if (!Scored_ || RightAnswers)
        return;
    RightAnswers = true;
    const int n = Count();
    // One entry per place, all empty at first, so places that were right keep an empty learner
    // word.
    LearnerWords = QList<QString>(n);
    // n + 1 entries let a 1-based place index the list directly; entry 0 is never used.
    QList<bool> taken(n + 1, false);
    for (const TTile &tile : std::as_const(Tiles_)) {
        if (tile.WasRight)
            taken[tile.Position] = true;
    }
    QList<int> homeless;
    for (int i = 0; i < n; ++i) {
        TTile &tile = Tiles_[i];
        if (tile.WasRight)
            continue;
        // The learner's word is recorded under the tile's place before the tile leaves it.
        LearnerWords[tile.Position - 1] = tile.Text;
        const int target = tile.RightPosition;
        // For example, with n = 3: A (right place 2) stands at 1, B (right place 2) stands at 2
        // and was right, and C (right place 5) stands at 3. Place 2 is taken by B, so A is
        // homeless; 5 is out of range, so C is homeless too. They then fill places 1 and 3 in
        // turn.
        if (target >= 1 && target <= n && !taken[target]) {
            tile.Position = target;
            taken[target] = true;
        } else {
            homeless.append(i);
        }
    }
    int free = 1;
    for (int i : std::as_const(homeless)) {
        // Each of the n tiles claims exactly one of the n places, so there are as many free places
        // as homeless tiles, and free never passes n.
        while (taken[free])
            ++free;
        Tiles_[i].Position = free;
        taken[free] = true;
    }
}

Mark TModel::TileMark(int tile) const
{
    if (!Scored_ || tile < 0 || tile >= Tiles_.size())
        return Mark::None;
    // In the right-answers view, tiles that were right stay unmarked, and the ones that were moved
    // get the Info mark.
    if (RightAnswers)
        return Tiles_[tile].WasRight ? Mark::None : Mark::Info;
    return Tiles_[tile].WasRight ? Mark::Right : Mark::Wrong;
}

QString TModel::LearnerWordAt(int position) const
{
    // value gives an empty word for a place outside the list, and for every place before
    // ShowRightAnswers has filled it.
    return LearnerWords.value(position - 1);
}

QString TModel::PlaceHint(int position) const
{
    const QString word = LearnerWordAt(position);
    // A place that was right has no learner word and so gets no hint.
    return word.isEmpty() ? QString() : AnswerHint(word);
}

int TileWidth(const QList<TTile> &tiles, const TextMeasure &measure)
{
    int widest = 0;
    for (const TTile &tile : tiles)
        widest = std::max(widest, measure(tile.Text));
    // For example, a widest word of 130 pixels makes every tile 200 wide.
    return widest + 70;
}

QPoint TColumnLayout::Place(int position) const
{
    // Tiles stand 8 pixels in from the column's left. Place 3's top is Column.top() + 80, since
    // Pitch is 40 and a tile is 30 high, leaving 10 pixels between tiles.
    return {Column.left() + 8, Column.top() + Pitch * (position - 1)};
}

QRect TColumnLayout::TileRect(int position) const
{
    return QRect(Place(position), QSize(TileWidth, TileHeight));
}

QRect TColumnLayout::MarkRect(int position) const
{
    const QPoint at = Place(position);
    // The mark sits in the 24 pixels before the tile's left edge, centred in its height: (30 - 24)
    // / 2 = 3 pixels down.
    return QRect(at.x() - 24, at.y() + (TileHeight - 24) / 2, 24, 24);
}

QStringList InspectFit(const QList<TOrderedWord> &words, const TextMeasure &measure)
{
    using namespace Qt::StringLiterals;
    // A fixed pick is enough here, because the layout depends only on the number of tiles and the
    // widest word, not on their order.
    const TModel model(words, [](int) { return 0; });
    const TColumnLayout layout = LayOutColumn(model.Count(), TileWidth(model.Tiles(), measure));
    QStringList cut;
    for (int place = 1; place <= model.Count(); ++place) {
        // A mark starts 16 pixels left of the column. For example, 13 words make a column 536
        // high, which is centred 12 pixels above Area's top, so place 1's mark is cut.
        if (!Area.contains(layout.MarkRect(place)))
            cut << QString::number(place);
    }
    if (cut.isEmpty())
        return {};
    return {
        u"%1 words make a column of %2 x %3 pixels in an area of %4 x %5: the marks of place(s) %6 are cut"_s
            .arg(model.Count())
            .arg(layout.Column.width())
            .arg(layout.Column.height())
            .arg(Area.width())
            .arg(Area.height())
            .arg(cut.join(u", "_s))};
}

TColumnLayout LayOutColumn(int count, int tileWidth, const QRect &area)
{
    TColumnLayout layout;
    layout.TileWidth = tileWidth;
    const int width = tileWidth + 16;
    // The height is 40 per tile plus 16 of margin: 12 tiles give 496 and still fit in Area's 512.
    const int height = Pitch * count + 16;
    // The column is centred in the area; a column larger than the area starts before the area's
    // edge.
    layout.Column = QRect(area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 2,
                          width, height);
    return layout;
}

int SwapTarget(const TModel &model, const TColumnLayout &layout, int dragged, QPoint point)
{
    // A release outside the column sends the dragged tile back.
    if (!layout.Column.contains(point))
        return -1;
    for (int i = 0; i < model.Count(); ++i) {
        if (i == dragged)
            continue;
        // Each tile is found at its current place. Widened by 5 pixels, neighbouring rectangles
        // exactly meet across the 10-pixel gap, so a point between two other tiles always finds
        // one. A point over the dragged tile's own place finds nothing.
        if (layout.TileRect(model.Tiles()[i].Position).adjusted(-5, -5, 5, 5).contains(point))
            return i;
    }
    return -1;
}

} // namespace TabelkaCS
