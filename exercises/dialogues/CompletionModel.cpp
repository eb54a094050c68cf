/*
 * Holds the state and geometry of a dialogue gap-filling exercise, in which word tiles are dropped
 * into slots. TCompletionRun cuts each dialogue line into word and gap tokens, then tracks which
 * tile sits in which slot through Lift and Drop until Check marks the run. After that,
 * ShowCorrections and HintAt reveal the answers. LayOutCompletion flows the tokens into scrolled
 * rows and stores each visible slot's rectangle on its token, and SlotAt hit-tests those
 * rectangles, so layout has to run before hit-testing. LayOutTiles finds home positions for the
 * tiles in the free areas.
 */
#include "exercises/dialogues/CompletionModel.h"

#include "exercises/dialogues/DialogueGaps.h"
#include "exercises/shared/AnswerHint.h"
#include "exercises/shared/ExerciseRules.h"
#include "utils/Utils.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Completion {

QString TileName(int slot)
{
    // A tile is named by the token index of its own slot; e.g. slot 5 gives AF5. A slot stores
    // this name to tell which tile it holds.
    return u"AF"_s + QString::number(slot);
}

void TCompletionRun::Start(const QList<TLineText> &lines, int gapMode, const Utils::RandomPick &pick,
                           const TextMeasure &answerWidth)
{
    *this = TCompletionRun();
    m_gapMode = gapMode;
    for (const TLineText &line : lines) {
        TSlowo start;
        start.Speaker = line.Speaker;
        // Each line opens with a marker token that carries the speaker, and the layout starts a
        // new row at it.
        start.Word = u"END"_s;
        start.StartsLine = true;
        m_tokens << start;
        for (const DialogueGaps::TGapPiece &piece :
             DialogueGaps::CutGappedLine(DialogueGaps::MakeGaps(line.Text, gapMode, pick))) {
            TSlowo token;
            token.Speaker = line.Speaker;
            token.IsGap = piece.IsGap;
            if (piece.IsGap) {
                token.Answer = piece.Text;
                // The slot width is the widest answer, so any slot can hold any tile; e.g. answers
                // 40 and 55 wide give 75 after the margin below. Without a measure it stays 0
                // until that margin is added.
                m_slotWidth = std::max(m_slotWidth, answerWidth ? answerWidth(piece.Text) : 0);
                // The slot is recorded as its index into m_tokens, taken before the token is
                // appended.
                m_slots << int(m_tokens.size());
            } else {
                token.Word = piece.Text;
            }
            m_tokens << token;
        }
    }
    m_slotWidth += 20;
    for (int slot : std::as_const(m_slots))
        m_tiles << TTile{slot, m_tokens[slot].Answer, -1};
    // The order in which the tiles are shown is drawn from pick separately, so tile indices stay
    // tied to slot order.
    m_tileOrder = Utils::DrawOrder(int(m_tiles.size()), pick);
}

int TCompletionRun::TileOf(const QString &name) const
{
    for (int i = 0; i < m_tiles.size(); ++i) {
        if (TileName(m_tiles[i].Slot) == name)
            return i;
    }
    return -1;
}

bool TCompletionRun::IsSlot(int token) const
{
    return token >= 0 && token < m_tokens.size() && m_tokens[token].IsGap;
}

int TCompletionRun::Lift(int slot)
{
    // Nothing can be lifted after marking, and an empty slot has nothing to lift.
    if (m_marked || !IsSlot(slot) || m_tokens[slot].IsEmpty)
        return -1;
    const int tile = TileOf(m_tokens[slot].TileName);
    // Only the shown caption is cleared. The slot stays occupied and keeps the tile's name until
    // Drop moves that tile and frees the slot.
    if (tile >= 0)
        m_tokens[slot].Placed.clear();
    return tile;
}

bool TCompletionRun::Drop(int tile, int slot)
{
    if (m_marked || tile < 0 || tile >= m_tiles.size())
        return false;
    TTile &dropped = m_tiles[tile];
    // The tile leaves its previous slot before the target is checked. A refused drop therefore
    // still sends the tile back to the pool and leaves that slot empty.
    if (IsSlot(dropped.OstatnieSlowo)) {
        TSlowo &left = m_tokens[dropped.OstatnieSlowo];
        left.Placed.clear();
        left.TileName.clear();
        left.IsEmpty = true;
    }
    dropped.OstatnieSlowo = -1;
    // An occupied target refuses the drop. Dropping back onto the slot just left works, because
    // that slot was emptied above.
    if (!IsSlot(slot) || !m_tokens[slot].IsEmpty)
        return false;
    TSlowo &target = m_tokens[slot];
    dropped.OstatnieSlowo = slot;
    target.TileName = TileName(dropped.Slot);
    target.Placed = dropped.Caption;
    target.IsEmpty = false;
    return true;
}

void TCompletionRun::Check()
{
    m_marked = true;
    m_right = 0;
    m_wrong = 0;
    for (int slot : std::as_const(m_slots)) {
        TSlowo &token = m_tokens[slot];
        // An empty slot has empty Placed, so it counts as wrong.
        token.IsRight = token.Answer == token.Placed;
        ++(token.IsRight ? m_right : m_wrong);
    }
}

int TCompletionRun::Percent() const
{
    return Utils::Percent(m_right, m_right + m_wrong);
}

void TCompletionRun::ShowCorrections()
{
    if (!m_marked)
        return;
    m_correctionsShown = true;
    for (int slot : std::as_const(m_slots)) {
        TSlowo &token = m_tokens[slot];
        // The learner's word is saved before the answer replaces it, so HintAt can still build a
        // hint from what was placed.
        token.LearnerWord = token.Placed;
        token.Placed = token.Answer;
    }
}

QString TCompletionRun::HintAt(int slot) const
{
    // Hints exist only for wrong slots, and only once the corrections are shown.
    if (!m_correctionsShown || !IsSlot(slot) || m_tokens[slot].IsRight)
        return QString();
    return ::AnswerHint(m_tokens[slot].LearnerWord);
}

namespace {

bool IsPunctuationOnly(const QString &word)
{
    // An empty word is not counted as punctuation, so it is never pulled against a slot.
    return !word.isEmpty() &&
           std::all_of(word.cbegin(), word.cend(), [](QChar c) { return u"!,.:;?"_s.contains(c); });
}

} // namespace

TCompletionLayout LayOutCompletion(TCompletionRun &run, const TCompletionMetrics &m)
{
    TCompletionLayout layout;
    const int a = m.Blank;
    const int slotWidth = run.SlotWidth();
    const int slotExtent = m.SlotLeft + slotWidth;
    const int markRoom = run.Marked() ? m.MarkWidth + 4 : 0;
    // Continuation rows indent past the speaker column, so wrapped text lines up with the line's
    // first word.
    const int continuation = m.SpeakerWidth + 8 + 2 * a;
    // Starting one row above zero puts the first line-start marker on row 0.
    int y = -LineHeight;
    int x = 8;
    // Only rows inside the visible band after scrolling are emitted; e.g. with height 300 and
    // offset 60, y runs from 60 to 359.
    const auto drawn = [&] { return y - m.ScrollOffset >= 0 && y - m.ScrollOffset < m.Height; };
    const auto newRow = [&] {
        y += LineHeight;
        x = continuation;
    };

    QList<TSlowo> &tokens = run.Tokens();
    for (int i = 0; i < tokens.size(); ++i) {
        TSlowo &token = tokens[i];
        if (token.StartsLine) {
            y += LineHeight;
            x = 8;
            if (drawn())
                layout.Speakers << TLaidPiece{i, QPoint(x, y - m.ScrollOffset + 2), {}, TMark::None, {}};
            x += m.SpeakerWidth + 2 * a;
            continue;
        }
        if (!token.IsGap) {
            const int w = m.WordWidth ? m.WordWidth(token.Word) : 0;
            // A mark written right after a gap ("<help>?") stands against the slot's end.
            const bool previousIsSlot = i > 0 && tokens[i - 1].IsGap;
            // The pull-back happens only if the mark still fits on the row at its shifted place.
            if (previousIsSlot && IsPunctuationOnly(token.Word) && x - a + 1 + w <= m.Width)
                x -= a - 1;
            if (x + w > m.Width)
                newRow();
            if (drawn())
                layout.Words << TLaidPiece{i, QPoint(x, y - m.ScrollOffset), {}, TMark::None, {}};
            x += w + a;
            continue;
        }
        // A slot: after the check its mark stands before it, so the room for it counts too. Its
        // left end is drawn before the slot width, so the slot takes both, and a blank after it
        // keeps the next word clear of its right end.
        if (x + markRoom + slotExtent > m.Width)
            newRow();
        x += markRoom;
        const int row = y - m.ScrollOffset;
        TLaidPiece piece{i,
                         QPoint(x, row),
                         QRect(x + m.SlotLeft, row, slotWidth - m.SlotRight, m.SlotHeight),
                         TMark::None,
                         {}};
        // The token keeps the slot rectangle for SlotAt. Below, it is replaced or cleared for
        // marked or hidden slots.
        token.Rect = piece.Slot;
        if (run.Marked()) {
            // The mark stands on the text line, centred on the slot beside it.
            const QPoint markAt(x - m.MarkWidth - 4, row + (m.SlotHeight - m.MarkHeight) / 2);
            piece.MarkAt = markAt;
            if (token.IsRight) {
                piece.Mark = TMark::Right;
                // After the check, a right slot has no hit area.
                token.Rect = QRect();
            } else {
                piece.Mark = TMark::Wrong;
                // A wrong slot's hit area becomes its mark once the corrections are shown, and it
                // has none before that.
                token.Rect =
                    run.CorrectionsShown() ? QRect(markAt, QSize(m.MarkWidth, m.MarkHeight)) : QRect();
            }
        }
        if (drawn())
            layout.Slots << piece;
        else
            token.Rect = QRect();
        x += slotExtent + a;
    }
    layout.LastRow = y;
    const int bottom = y + LineHeight;
    // Counts the overflowing rows, rounded up; e.g. with LineHeight 20, a bottom of 430 and a
    // height of 300 give (130 + 19) / 20 = 7.
    layout.ScrollMaximum = bottom > m.Height ? (bottom - m.Height + LineHeight - 1) / LineHeight : 0;
    return layout;
}

int SlotAt(const TCompletionRun &run, QPoint point)
{
    const QList<TSlowo> &tokens = run.Tokens();
    for (int i = 0; i < tokens.size(); ++i) {
        // Relies on the rects left by the last LayOutCompletion, and skips empty rects.
        if (tokens[i].IsGap && !tokens[i].Rect.isEmpty() && tokens[i].Rect.contains(point))
            return i;
    }
    return -1;
}

namespace {

constexpr int TileGap = 8;

int Columns(const QRect &area, int width)
{
    // Each tile takes its width plus the gap; e.g. an area 200 wide fits 200 / (60 + 8) = 2 tiles
    // of width 60.
    return std::max(0, area.width() / (width + TileGap));
}

int Rows(const QRect &area, int height)
{
    // The last row needs no gap after it; e.g. height 100 with tiles 30 high gives (100 - 30) / 38
    // + 1 = 2 rows.
    return area.height() >= height ? (area.height() - height) / (height + TileGap) + 1 : 0;
}

int Capacity(const QList<QRect> &areas, int width, int height)
{
    int capacity = 0;
    for (const QRect &area : areas)
        capacity += Columns(area, width) * Rows(area, height);
    return capacity;
}

QList<QPoint> Fill(int count, const QList<QRect> &areas, int width, int height)
{
    QList<QPoint> homes;
    for (const QRect &area : areas) {
        const int columns = Columns(area, width);
        const int rows = Rows(area, height);
        // Fills the areas row by row in list order, and stops as soon as count homes exist.
        for (int r = 0; r < rows && homes.size() < count; ++r) {
            for (int c = 0; c < columns && homes.size() < count; ++c)
                homes << QPoint(area.left() + c * (width + TileGap), area.top() + r * (height + TileGap));
        }
    }
    return homes;
}

} // namespace

TTileGrid LayOutTiles(int count, int slotWidth, int minWidth, const QList<QRect> &areas, int tileHeight)
{
    TTileGrid grid;
    grid.TileWidth = slotWidth;
    // No tiles or no area gives no homes, and the tile width stays at the slot width.
    if (count <= 0 || areas.isEmpty())
        return grid;
    // Keeps minWidth between 1 and slotWidth, so the narrowing loops below always end.
    minWidth = std::clamp(minWidth, 1, std::max(1, slotWidth));

    // The notebook alone, the tiles narrowing as far as their words allow; then the other
    // areas as well.
    for (const QList<QRect> &used : {areas.mid(0, 1), areas}) {
        // Tries every width from the slot width downward and stops at the first one, the widest,
        // that fits all tiles.
        for (int width = slotWidth; width >= minWidth; --width) {
            if (Capacity(used, width, tileHeight) >= count) {
                grid.TileWidth = width;
                grid.Homes = Fill(count, used, width, tileHeight);
                return grid;
            }
        }
    }

    // Too many even at the narrowest: the rows of the roomiest area close up.
    const QRect *roomiest = &areas.first();
    for (const QRect &area : areas) {
        // Judges each area by its columns times its height at the narrowest width.
        if (Columns(area, minWidth) * area.height() > Columns(*roomiest, minWidth) * roomiest->height())
            roomiest = &area;
    }
    const QRect area = *roomiest;
    grid.TileWidth = std::min(minWidth, std::max(1, area.width()));
    const int columns = std::max(1, Columns(area, grid.TileWidth));
    const int rows = (count + columns - 1) / columns;
    // Spreads the rows evenly down the area, and they may overlap; e.g. 10 tiles in 3 columns make
    // 4 rows, and an area 100 high with tiles 30 high gives a pitch of 70 / 3 = 23.
    const int pitch = rows > 1 ? std::max(0, area.height() - tileHeight) / (rows - 1) : 0;
    for (int i = 0; i < count; ++i)
        grid.Homes << QPoint(area.left() + (i % columns) * (grid.TileWidth + TileGap),
                             area.top() + (i / columns) * pitch);
    return grid;
}

} // namespace Completion
