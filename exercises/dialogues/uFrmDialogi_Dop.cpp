/*
 * Runs a dialogue gap-fill exercise. The dialogue file is read with its gap marks kept, and a
 * TCompletionRun turns its lines into tokens with slots plus one word tile per answer. The tiles
 * lie on a drawn notebook and, if they overflow it, in a strip under the text. Dropping a tile on
 * a slot goes through m_run.Drop, and pressing a filled slot lifts the word back onto its tile
 * through m_run.Lift. Slot places are recomputed by LayOutCompletion whenever painting, hovering
 * or a drop needs them, so they always follow the current scroll. The check button scores and
 * freezes the tiles, and its next press restarts the same file; the correct button reveals the
 * answers and hides the tiles.
 */
#include "exercises/dialogues/uFrmDialogi_Dop.h"

#include "exercises/frame/ExerciseHost.h"
#include "exercises/shared/Klocek.h"
#include "exercises/shared/TileScreen.h"
#include "exercises/shared/Worksheet.h"
#include "learner/Struct_Config.h"
#include "media/uMedia.h"
#include "skin/AALabel.h"
#include "skin/MyHint.h"
#include "skin/SkinPictures.h"
#include "skin/VelProgress.h"
#include "skin/uSkin.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;
using namespace Completion;

namespace {

// The notebook's place on the form. NotebookPicture is drawn at this exact size so the label shows
// it unscaled.
const QRect NotebookRect(720, 310, 304, 458);
// Where the tiles lie: on the notebook from (760, 374), and when they do not all fit there,
// in the strip under the text as well.
const QRect NotebookTiles(760, 374, 264, 394);
// Starts at x 35, the dialogue area's left edge. Like NotebookTiles (374 + 394), it ends at y 768,
// the notebook's bottom edge (310 + 458).
const QRect StripTiles(35, 712, 677, 56);
// Used for loose tiles' captions and for words drawn in filled slots, so a placed word looks like
// the tile it came from.
const QColor WordColour(52, 52, 52);

// Tile widths are measured in CreateTiles with this same font that PaintArea draws placed words
// in; the centring in PaintArea depends on the two matching.
QFont TileFont()
{
    QFont font(u"Verdana"_s);
    font.setPointSize(8);
    return font;
}

// The notebook the tiles lie on: ruled paper with a margin, held by rings along its top.
QPixmap NotebookPicture()
{
    QPixmap picture(NotebookRect.size());
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The paper is inset 6.5 on the left to leave room for its shadow, shifted 3 to the left, and
    // 14.5 at the top for the rings drawn from y 2. The half-pixel offsets put the 1-pixel outline
    // on pixel centres.
    const QRectF paper(6.5, 14.5, picture.width() - 8.0, picture.height() - 16.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // The shadow is drawn first so the paper covers all of it except the part shifted down and to
    // the left.
    p.drawRoundedRect(paper.translated(-3, 4), 8, 8);
    p.setBrush(QColor(252, 250, 240));
    p.setPen(QPen(QColor(196, 186, 160), 1));
    p.drawRoundedRect(paper, 8, 8);
    p.setPen(QPen(QColor(170, 204, 232), 1));
    // The first rule is at y 92 (64 + 24 + 4), 64 being how far NotebookTiles starts below
    // NotebookRect's top (374 - 310). The rules repeat every 29 pixels and stop 6 pixels above the
    // paper's bottom.
    for (int y = 64 + 24 + 4; y < paper.bottom() - 6; y += 29)
        p.drawLine(QPointF(paper.left() + 4, y + 0.5), QPointF(paper.right() - 4, y + 0.5));
    p.setPen(QPen(QColor(232, 130, 130), 1.2));
    p.drawLine(QPointF(32.5, paper.top() + 2), QPointF(32.5, paper.bottom() - 2));
    // Qt arc angles are in sixteenths of a degree: each ring spans 300 degrees from 30, leaving a
    // 60-degree opening on its right side. With x running from 24 in steps of 22 while below 294,
    // thirteen rings are drawn (24 to 288).
    for (int x = 24; x < picture.width() - 10; x += 22) {
        p.setPen(QPen(QColor(120, 124, 132), 2.4));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(x - 5, 2, 10, 22), 30 * 16, 300 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 70, 76));
        p.drawEllipse(QPointF(x, 21), 2.2, 2.2);
    }
    return picture;
}

} // namespace

TfrmDialogi_Dop::TfrmDialogi_Dop(IExerciseHost &host, QWidget *parent)
    : TDialogueScreen(KindCode, host, parent)
{
    CreateDialogueFrame(DialogueLayout::InstructionRect(KindCode), QRect(35, 160, AreaWidth, AreaHeight));
    CreateResultPanel();
    CreateCheckButtons(QRect(816, 165, 200, 50), QRect(816, 221, 200, 50));
    // The notebook is created after the check buttons and before any tile; tiles, created later
    // and raised in CreateTiles, lie above it.
    IMG_Zeszyt = new QLabel(this);
    IMG_Zeszyt->setObjectName(u"IMG_Zeszyt"_s);
    IMG_Zeszyt->setGeometry(NotebookRect);
    IMG_Zeszyt->setPixmap(NotebookPicture());
    // These six pictures serve only as pixmap sources. The tile's three parts and the slot's three
    // parts are read from them in CreateTiles, Metrics, PaintArea and AreaMousePress.
    IMG_Kostka1 = CreateSkinPicture(this, u"IMG_Kostka1"_s, u"IMG_Kostka1"_s);
    IMG_Kostka2 = CreateSkinPicture(this, u"IMG_Kostka2"_s, u"IMG_Kostka2"_s);
    IMG_Kostka3 = CreateSkinPicture(this, u"IMG_Kostka3"_s, u"IMG_Kostka3"_s);
    IMG_Miejsce1 = CreateSkinPicture(this, u"IMG_Miejsce1"_s, u"IMG_Miejsce1"_s);
    IMG_miejsce2 = CreateSkinPicture(this, u"IMG_miejsce2"_s, u"IMG_miejsce2"_s);
    IMG_miejsce3 = CreateSkinPicture(this, u"IMG_miejsce3"_s, u"IMG_miejsce3"_s);
    // Above the instruction, beside the score: the column under the check buttons belongs to
    // the notebook.
    CreateWorksheetButton(QRect(536, 64, 200, 50), [this] {
        // Runs at click time, so the sheet shows the current run. The word bank follows TileOrder,
        // the order the tiles are laid on the notebook.
        const QString title = PrintedTitle(m_path);
        const QString instruction = Instruction() ? Instruction()->Caption() : QString();
        QStringList bank;
        for (const int tile : m_run.TileOrder())
            bank << m_run.Tiles().at(tile).Caption;
        PrintPage(Worksheets::Page(Worksheets::DialogueCompletion(title, instruction, m_run.Tokens(), bank)),
                  title);
    });
    FinishCreation();
    StartFirstUseNotice();
}

TfrmDialogi_Dop::~TfrmDialogi_Dop() = default;

bool TfrmDialogi_Dop::LoadFile(const QString &path)
{
    return StartRun(path);
}

// Media is closed and the old tiles are deleted before the new run starts, so m_tiles is refilled
// from scratch and its indexes match the new run's tiles. The tiles are built even when reading
// fails, and the read result is returned afterwards.
bool TfrmDialogi_Dop::StartRun(const QString &path)
{
    m_path = path;
    CloseMedia();
    DeleteTiles();
    StartNewRun();
    SetCheckState(CheckState::Checking);
    // Drops a hint left over from hovering the previous run.
    Area()->setToolTip(QString());

    // The lines keep their gap marks: the run makes its gaps from them.
    TDialogueReadOptions options = DialogueReadOptions(KindCode, Host().Settings().TranslationLanguage);
    // The identity treatment leaves each line's text, gap marks included, as read.
    options.TreatText = [](const QString &tresc, const QList<int> &) { return tresc; };
    const bool read = LoadDialogue(path, options);
    QList<TLineText> texts;
    for (const TKwestia &line : Lines())
        texts << TLineText{line.Speaker, line.Text};
    const QFontMetrics metrics(AreaFont());
    // The run measures answers with the area's font, captured by value, so slot widths fit the
    // words as they will be drawn. The mode is the dialogue's second entry, or 0 when there is
    // none.
    m_run.Start(texts, Dialogue().Modes.value(1, 0), Random(),
                [metrics](const QString &answer) { return metrics.horizontalAdvance(answer); });
    CreateTiles();
    LayOutOnce();
    return read;
}

// The screen owns its tiles and deletes them here; clearing the list afterwards keeps indexes from
// reaching freed tiles.
void TfrmDialogi_Dop::DeleteTiles()
{
    for (TKlocek *tile : std::as_const(m_tiles))
        delete tile;
    m_tiles.clear();
}

void TfrmDialogi_Dop::CreateTiles()
{
    const TKlocek::TFace face = ThreePartFace(IMG_Kostka1, IMG_Kostka2, IMG_Kostka3, TileFont(), WordColour);
    // 21 pixels stands in for the height when the skin has no middle tile picture; Metrics falls
    // back the same way for slots.
    const int tileHeight = IMG_Kostka2->pixmap().isNull() ? 21 : IMG_Kostka2->pixmap().height();
    const QFontMetrics metrics(TileFont());
    int widest = 0;
    for (const TTile &tile : m_run.Tiles())
        widest = std::max(widest, metrics.horizontalAdvance(tile.Caption));
    const int ends = IMG_Kostka1->pixmap().width() + IMG_Kostka3->pixmap().width();
    // The width asked for is the widest caption plus both end pieces plus 4. For example, a widest
    // caption of 60 with ends of 8 and 8 asks for 80. The grid may settle on another width, and
    // every tile takes grid.TileWidth.
    const TTileGrid grid = LayOutTiles(int(m_run.Tiles().size()), m_run.SlotWidth(), widest + ends + 4,
                                       {NotebookTiles, StripTiles}, tileHeight);
    m_tileWidth = grid.TileWidth;

    for (const TTile &made : m_run.Tiles()) {
        TKlocek *tile = CreateTile(this, TileName(made.Slot), face, made.Caption);
        tile->resize(m_tileWidth, tileHeight);
        // The tile's index in m_tiles equals its index in m_run.Tiles(), because both are filled
        // in the same order below. A drop outside the area gives slot -1. A placed word hides its
        // tile, because PaintArea now draws the word in the slot; otherwise the tile returns home.
        tile->SetDropHandler([this](TKlocek &dropped, QPoint formPoint) {
            const int index = int(m_tiles.indexOf(&dropped));
            const bool placed = m_run.Drop(index, SlotUnder(formPoint));
            UpdateArea();
            return placed ? TKlocek::TDrop::Hidden() : TKlocek::TDrop::ToHome();
        });
        m_tiles << tile;
    }
    // The notebook's rows take the tiles in the drawn order.
    for (int place = 0; place < m_run.TileOrder().size(); ++place) {
        TKlocek *tile = m_tiles[m_run.TileOrder()[place]];
        tile->SetHome(grid.Homes.value(place));
        tile->MoveTo(tile->Home());
        tile->show();
        tile->raise();
    }
}

void TfrmDialogi_Dop::LayOutOnce()
{
    const TCompletionLayout layout = LayOut();
    // One extra line height below the last row keeps that row fully scrollable into view.
    SetContentHeight(layout.LastRow + LineHeight);
    UpdateArea();
}

TCompletionMetrics TfrmDialogi_Dop::Metrics() const
{
    const DialogueLayout::TFlowMetrics flow = FlowMetrics();
    TCompletionMetrics m;
    m.WordWidth = flow.TextWidth;
    m.Blank = flow.Blank;
    m.Width = Area()->width();
    m.Height = Area()->height();
    m.ScrollOffset = ScrollOffset();
    // Speaker picture 3's width is used for every speaker.
    m.SpeakerWidth = SpeakerPicture(3).width();
    m.SlotLeft = IMG_Miejsce1->pixmap().width();
    m.SlotRight = IMG_miejsce3->pixmap().width();
    m.SlotHeight = IMG_miejsce2->pixmap().isNull() ? 21 : IMG_miejsce2->pixmap().height();
    const QPixmap ok = Host().Picture(u"IMG_OK"_s);
    m.MarkWidth = ok.width();
    m.MarkHeight = ok.height();
    return m;
}

TCompletionLayout TfrmDialogi_Dop::LayOut()
{
    return LayOutCompletion(m_run, Metrics());
}

QRect TfrmDialogi_Dop::SlotRect(int slot) const
{
    // Works on a copy because LayOutCompletion writes slot rectangles into the run it is given,
    // and this const method must leave m_run as it is.
    TCompletionRun run = m_run; // the layout writes where the slots are; this asks only
    LayOutCompletion(run, Metrics());
    // Returns an empty rectangle when the index is not a slot or when that slot has no laid-out
    // rectangle; otherwise it returns the rectangle in form coordinates.
    if (!run.IsSlot(slot) || run.Tokens()[slot].Rect.isEmpty())
        return {};
    return run.Tokens()[slot].Rect.translated(Area()->pos());
}

// Takes form coordinates, matching the tile drop handler and AreaMousePress. It returns -1 for
// points outside the area, else whatever SlotAt finds in the freshly laid-out run.
int TfrmDialogi_Dop::SlotUnder(QPoint formPoint)
{
    LayOut(); // the slots as they stand now, whatever was painted last
    const QPoint point = formPoint - Area()->pos();
    if (!Area()->rect().contains(point))
        return -1;
    return SlotAt(m_run, point);
}

// Speakers and words are drawn first and slots over them. The painter's font and pen are saved and
// restored so that what draws after this sees the area's own settings.
void TfrmDialogi_Dop::PaintArea(QPainter &painter)
{
    const TCompletionLayout layout = LayOut();
    const QPixmap left = IMG_Miejsce1->pixmap();
    const QPixmap middle = IMG_miejsce2->pixmap();
    const QPixmap right = IMG_miejsce3->pixmap();
    const QPixmap ok = Host().Picture(u"IMG_OK"_s);
    const QPixmap wrong = Host().Picture(u"IMG_Zle"_s);
    const QList<TSlowo> &tokens = m_run.Tokens();

    for (const TLaidPiece &piece : layout.Speakers)
        DrawPicture(painter, piece.At, SpeakerPicture(tokens[piece.Token].Speaker));
    for (const TLaidPiece &piece : layout.Words)
        DrawWord(painter, piece.At.x(), piece.At.y(), tokens[piece.Token].Word);

    const QFont areaFont = painter.font();
    const QPen areaPen = painter.pen();
    const QFont tileFont = TileFont();
    const QFontMetrics tileMetrics(tileFont);
    painter.setFont(tileFont);
    painter.setPen(WordColour);
    const QPixmap tileLeft = IMG_Kostka1->pixmap();
    const QPixmap tileMiddle = IMG_Kostka2->pixmap();
    const QPixmap tileRight = IMG_Kostka3->pixmap();
    for (const TLaidPiece &piece : layout.Slots) {
        const QString &placed = tokens[piece.Token].Placed;
        // A placed word keeps the light face of its tile, so its dark caption stays legible
        // over the dark dialogue; an empty slot shows the slot's picture.
        const bool onTile = !placed.isEmpty() && !tileMiddle.isNull();
        DrawPicture(painter, piece.At, onTile ? tileLeft : left);
        DrawPicture(painter, piece.Slot, onTile ? tileMiddle : middle);
        // The right end piece starts just past the middle's last pixel, because QRect::right() is
        // one less than left + width.
        DrawPicture(painter, QPointF(piece.Slot.right() + 1, piece.At.y()), onTile ? tileRight : right);
        if (!placed.isEmpty()) {
            // Centres the word over the slot width, not the drawn middle. For example, a slot
            // width of 80 and a word 50 wide give x = 15 + At.x + 1.
            const int x = (m_run.SlotWidth() - tileMetrics.horizontalAdvance(placed)) / 2 + piece.At.x() + 1;
            const int top = piece.At.y() + (piece.Slot.height() - tileMetrics.height()) / 2;
            painter.drawText(x, top + tileMetrics.ascent(), placed);
        }
        if (piece.Mark != TMark::None)
            DrawPicture(painter, piece.MarkAt, piece.Mark == TMark::Right ? ok : wrong);
    }
    painter.setFont(areaFont);
    painter.setPen(areaPen);
    // The content height is refreshed on every paint because the layout can change as words fill
    // the slots.
    SetContentHeight(layout.LastRow + LineHeight);
}

void TfrmDialogi_Dop::AreaMousePress(QMouseEvent *event)
{
    // After a check the words stay where they are.
    if (m_run.Marked())
        return;
    const QPoint point = event->position().toPoint();
    // SlotUnder lays out the run again, so the slot rectangle read below is current.
    const int slot = SlotUnder(point + Area()->pos());
    // Lift empties the slot and returns the index of the tile its word came from, or a negative
    // value when nothing can be lifted.
    const int index = m_run.Lift(slot);
    if (index < 0)
        return;
    // The word leaves the slot on its tile, held where the slot was pressed.
    const QRect rect = m_run.Tokens()[slot].Rect;
    TKlocek *tile = m_tiles[index];
    // The slot rectangle begins after the left end piece, so moving left by that piece's width
    // gives where the tile's own left edge must go.
    const QPoint slotLeft = rect.topLeft() - QPoint(IMG_Miejsce1->pixmap().width(), 0);
    tile->MoveTo(slotLeft + Area()->pos());
    // The grab offset is the pressed point relative to the tile's corner, so the tile does not
    // jump under the pointer.
    tile->BeginDrag(point - slotLeft);
    UpdateArea();
}

void TfrmDialogi_Dop::AreaMouseMove(QMouseEvent *event)
{
    // Before the check a filled slot can be taken; once the right words show, a wrong slot's
    // mark tells what the learner had put there.
    LayOut();
    const int slot = SlotAt(m_run, event->position().toPoint());
    const bool canTake = slot >= 0 && !m_run.Marked() && !m_run.Tokens()[slot].IsEmpty;
    const QString hint = m_run.HintAt(slot);
    Area()->setCursor(canTake || !hint.isEmpty() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The tooltip is replaced only when its text changes, so moving within one slot does not
    // refresh the hint again.
    if (hint != Area()->toolTip()) {
        Area()->setToolTip(hint);
        TMyHint::RefreshHint(Area());
    }
}

void TfrmDialogi_Dop::AreaLeave()
{
    Area()->setToolTip(QString());
}

void TfrmDialogi_Dop::btnSprClick()
{
    if (CheckButtonState() == CheckState::Checked) {
        // Again: the same file, new gaps where they are drawn and a new order of tiles.
        StartRun(m_path);
        return;
    }
    // Frozen tiles can no longer be dragged, so the marked answers stay as checked.
    m_run.Check();
    for (TKlocek *tile : std::as_const(m_tiles))
        tile->SetFrozen(true);
    const bool scored = m_run.HasScore();
    // The second argument is true only when there is a score below 100.
    SetCheckState(CheckState::Checked, scored && m_run.Percent() < 100);
    if (scored) {
        PlaySkinSound(u"WAV_WYNIK"_s);
        ShowResult(m_run.Percent()); // recorded by the host at once
    }
    UpdateArea();
}

void TfrmDialogi_Dop::btnPoprawClick()
{
    // Corrections need a marked run and are shown only once.
    if (!m_run.Marked() || m_run.CorrectionsShown())
        return;
    m_run.ShowCorrections();
    for (TKlocek *tile : std::as_const(m_tiles)) {
        // The tiles are hidden because the run now shows the right words in the slots, and nothing
        // is left to drag.
        tile->hide();
        tile->setCursor(Qt::ArrowCursor);
    }
    SetCheckState(CheckState::Checked, false);
    UpdateArea();
}

void TfrmDialogi_Dop::closeEvent(QCloseEvent *event)
{
    TDialogueScreen::closeEvent(event);
    // The base closes first; then the tiles are freed and the lines and run are reset so nothing
    // of this file outlives the screen.
    DeleteTiles();
    EditLines().clear();
    m_run = TCompletionRun();
}
