/*
 * Runs a matching screen built on the tile screen. Tiles made from the file's pairs are dealt in a
 * grid, and the learner drags them into the slots of rows drawn in the paint area Obszar. TModel
 * holds the tiles, their rows, the check and the marks. LayOutRows gets slots, marks, dashes and
 * words in Obszar coordinates from Laczenie::LayOutRows, and the screen moves them by Obszar's
 * position. Drops, the check button and the right-answers button change the model and then repaint
 * Obszar.
 */
#include "exercises/words/uFrmAntonimy.h"

#include "exercises/frame/ExerciseHost.h"
#include "exercises/frame/PaintArea.h"
#include "exercises/shared/Klocek.h"
#include "exercises/shared/ScreenFonts.h"
#include "exercises/shared/TileScreen.h"
#include "exercises/shared/Worksheet.h"
#include "learner/Struct_Config.h"
#include "reference/uSlownik.h"
#include "skin/AALabel.h"
#include "skin/BoldFont.h"
#include "skin/MyHint.h"
#include "skin/SkinPictures.h"
#include "skin/VelProgress.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/Utils.h"
#include "utils/UtilsGui.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;
using namespace Laczenie;

namespace {

constexpr int InstructionLanguage = 1;

// One colour serves the tile faces and the row words.
const QColor TextColour(52, 52, 52);

} // namespace

// Reset touches Obszar and the model, so it runs after the components exist.
TfrmAntonimy::TfrmAntonimy(IExerciseHost &host, QWidget *parent) : TTileScreen(KindCode, host, parent)
{
    CreateComponents();
    FinishCreation();
    Reset();
    StartFirstUseNotice();
}

TfrmAntonimy::~TfrmAntonimy() = default;

void TfrmAntonimy::CreateComponents()
{
    btnMedia2 = CreateWordScreenTop(64);

    // Obszar's painting and mouse events go through these lambdas to ObszarPaint, ObszarMouseDown
    // and ObszarMouseMove.
    Obszar = new TPaintArea(this, {.Paint = [this](QPainter &painter) { ObszarPaint(painter); },
                                   .MouseDown = [this](QMouseEvent *event) { ObszarMouseDown(event); },
                                   .MouseMove = [this](QMouseEvent *event) { ObszarMouseMove(event); }});
    // Obszar starts 10 pixels high; LayOutRows later sets its top and height from the layout.
    Obszar->setGeometry(AreaLeft, GridTop, AreaWidth, 10);

    CreateTileScreenButtons();
    CreateWorksheetButton(QRect(808, 252, 200, 50), [this] {
        // The printed sheet is built from the current model; its instruction is empty when the
        // screen has no instruction label.
        const QString instruction = Instruction() ? Instruction()->Caption() : QString();
        const QString title = PrintedTitle(PlikCwiczenia);
        PrintPage(Worksheets::Page(Worksheets::MatchingPairs(title, instruction, Model_)), title);
    });

    // These skin pictures are sources: BuildTiles makes the tile face from the three Kostka
    // pictures, and ObszarPaint draws each slot frame from the three Miejsce pictures.
    IMG_Kostka1 = CreateSkinPicture(this, u"IMG_Kostka1"_s, u"IMG_Kostka1"_s);
    IMG_Kostka2 = CreateSkinPicture(this, u"IMG_Kostka2"_s, u"IMG_Kostka2"_s);
    IMG_Kostka3 = CreateSkinPicture(this, u"IMG_Kostka3"_s, u"IMG_Kostka3"_s);
    IMG_Miejsce1 = CreateSkinPicture(this, u"IMG_Miejsce1"_s, u"IMG_Miejsce1"_s);
    IMG_miejsce2 = CreateSkinPicture(this, u"IMG_miejsce2"_s, u"IMG_miejsce2"_s);
    IMG_miejsce3 = CreateSkinPicture(this, u"IMG_miejsce3"_s, u"IMG_miejsce3"_s);

    IMG_Antonimy = new Utils::TPictureLabel(this);
    IMG_Antonimy->setObjectName(u"IMG_Antonimy"_s);
    // IMG_Antonimy stays hidden until LayOutRows finds a picture for the exercise.
    IMG_Antonimy->hide();
}

// The tile width goes back to 0 and Obszar back to its hidden 10-pixel strip, so the next layout
// starts from nothing.
void TfrmAntonimy::Reset()
{
    ClearInstruction();
    StartNewRun();
    ClearTiles();
    Model_ = TModel();
    Rows = TRowsLayout();
    W = 0;
    Obszar->hide();
    Obszar->setGeometry(AreaLeft, GridTop, AreaWidth, 10);
    SetCheckState(CheckState::Checking);
}

bool TfrmAntonimy::LoadFile(const QString &path)
{
    // The path names the printed sheet and is used to find the picture under the rows.
    PlikCwiczenia = path;
    LaczenieReadResult read =
        ReadLaczenieFile(path, InstructionLanguage, Host().Settings().TranslationLanguage);
    // On a fault the empty exercise gives a model without pairs, and LayOutRows then hides Obszar.
    if (!read.Ok()) {
        ReportLoadFault(path);
        read.Exercise = Struct_Laczenie();
    }
    const Struct_Laczenie &exercise = read.Exercise;
    ShowFileInstruction(exercise.MediaFile, exercise.Instruction, exercise.Hint, read.Ok());

    Model_ = TModel(exercise.Pairs, Random());
    BuildTiles();
    LayOutRows();
    return read.Ok();
}

void TfrmAntonimy::LayOutOnce()
{
    LayOutRows();
}

void TfrmAntonimy::BuildTiles()
{
    ClearTiles();
    const TKlocek::TFace face =
        ThreePartFace(IMG_Kostka1, IMG_Kostka2, IMG_Kostka3, ScreenFonts::MatchingTile(), TextColour, 4);
    const QFontMetrics metrics(face.Font, this);
    // All tiles share the one width W, measured from every tile text in the face font, so the grid
    // places and the slots line up.
    W = Laczenie::TileWidth(Model_.Tiles(),
                            [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
    // Tile i comes from pair i.
    for (int i = 0; i < Model_.Count(); ++i)
        AddTile(face, Model_.Tiles()[i].Text)->resize(W, TileHeight);
    // GridOrder maps grid place k to a tile index; for example the order {2, 0, 1} puts tile 2 at
    // place 0.
    const QList<int> &grid = Model_.GridOrder();
    for (int k = 0; k < grid.size(); ++k) {
        TKlocek *tile = Kostki[grid[k]];
        tile->SetHome(GridHome(k, W));
        tile->MoveTo(tile->Home());
        tile->show();
    }
}

QFont TfrmAntonimy::PromptFont() const
{
    return ScreenFonts::MatchingPrompt();
}

void TfrmAntonimy::LayOutRows()
{
    const QFontMetrics metrics(PromptFont(), this);
    TRowsMetrics m;
    // The mark width falls back to 24 pixels when the skin has no IMG_OK.
    const QPixmap ok = Host().Picture(u"IMG_OK"_s);
    m.MarkWidth = ok.isNull() ? 24 : ok.width();
    m.TileWidth = W;
    m.AreaWidth = AreaWidth;
    m.Measure = [&metrics](const QString &text) { return metrics.horizontalAdvance(text); };
    m.TextHeight = metrics.height();
    Rows = Laczenie::LayOutRows(Model_, m);

    // Obszar's top depends on the tile count and width through AreaTop, and its height never goes
    // below 10.
    Obszar->setGeometry(AreaLeft, AreaTop(Model_.Count(), W), AreaWidth, std::max(10, Rows.Height));
    Obszar->setVisible(Model_.Count() > 0);
    Obszar->update();

    // The picture under the rows, once found it stays for the screen's life.
    if (IMG_Antonimy->isHidden()) {
        const QString file =
            Exercises::FindExercisePicture(Utils::ProgramPath(u"\\Gfx\\Antonimy_gfx"_s), PlikCwiczenia);
        const QImage picture = file.isEmpty() ? QImage() : Utils::LoadScaledPicture(file);
        if (!picture.isNull()) {
            IMG_Antonimy->setPixmap(QPixmap::fromImage(picture));
            IMG_Antonimy->resize(picture.deviceIndependentSize().toSize());
            IMG_Antonimy->show();
        }
    }
    // The picture is centred in a 700-pixel band starting at x 80, 20 pixels under Obszar. For
    // example, a 300-wide picture goes to (700 - 300) / 2 + 80 = 280.
    if (!IMG_Antonimy->isHidden())
        IMG_Antonimy->move((700 - IMG_Antonimy->width()) / 2 + 80, Obszar->geometry().bottom() + 1 + 20);

    // Tiles that already hold a row follow their slot when the layout changes; a negative row
    // leaves the tile where it is.
    for (int i = 0; i < Kostki.size(); ++i) {
        const int row = Model_.Tiles()[i].Row;
        if (row >= 0)
            Kostki[i]->MoveTo(SlotRect(row).topLeft());
    }
}

QRect TfrmAntonimy::SlotRect(int row) const
{
    // A row outside the layout gives an empty rectangle.
    if (row < 0 || row >= Rows.Slots.size())
        return {};
    // The layout is in Obszar coordinates and is moved into the form's.
    return Rows.Slots[row].translated(Obszar->pos());
}

QRect TfrmAntonimy::MarkRect(int row) const
{
    if (row < 0 || row >= Rows.MarkAreas.size())
        return {};
    return Rows.MarkAreas[row].translated(Obszar->pos());
}

TKlocek::TDrop TfrmAntonimy::DropTile(int tile, QPoint formPoint)
{
    // The form point is moved into Obszar's coordinates for the slot lookup. The model returns the
    // row the tile now holds, or a negative value, and then the tile goes home.
    const int row = Model_.Drop(tile, SlotAt(Rows, formPoint - Obszar->pos()));
    Obszar->update();
    if (row < 0)
        return TKlocek::TDrop::ToHome();
    return TKlocek::TDrop::Into(SlotRect(row).topLeft());
}

void TfrmAntonimy::ObszarPaint(QPainter &painter)
{
    const QPixmap left = IMG_Miejsce1->pixmap();
    const QPixmap middle = IMG_miejsce2->pixmap();
    const QPixmap right = IMG_miejsce3->pixmap();
    for (int row = 0; row < Rows.Slots.size(); ++row) {
        const QRect slot = Rows.Slots[row];
        if (Model_.SlotFrameShown(row)) {
            DrawPicture(painter, slot.topLeft(), left);
            // The middle piece stretches across what the two ends leave, but never below zero
            // width; for example, a 200-wide slot with 10-wide ends gives a 180-wide middle.
            DrawPicture(painter,
                        QRect(slot.left() + left.width(), slot.top(),
                              std::max(0, slot.width() - left.width() - right.width()), slot.height()),
                        middle);
            // The right piece is aligned to the slot's right edge, since QRect::right() is one
            // pixel inside it.
            DrawPicture(painter, QPointF(slot.right() + 1 - right.width(), slot.top()), right);
        }
        const QPixmap mark = MarkPicture(Model_.RowMark(row));
        if (!mark.isNull())
            DrawPicture(painter, Rows.Marks[row], mark);
        painter.setPen(Qt::black);
        painter.drawLine(Rows.Dashes[row]);
    }

    const QFont font = PromptFont();
    painter.setFont(font);
    painter.setPen(TextColour);
    const int ascent = QFontMetrics(font, this).ascent();
    // The word list is rebuilt on each paint, so right-click lookups match the words just drawn.
    Slowka.Clear();
    for (const TWordBox &word : std::as_const(Rows.Words)) {
        Slowka.AddWord(word.Text, word.Rect);
        // drawText takes the baseline, so the ascent is added to the box's top.
        painter.drawText(word.Rect.left(), word.Rect.top() + ascent, word.Text);
    }
}

void TfrmAntonimy::ObszarMouseDown(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        LookUpWordAt(Slowka, event->position().toPoint());
}

void TfrmAntonimy::ObszarMouseMove(QMouseEvent *event)
{
    // Only the right-answers view explains a row; before it the pointer changes nothing.
    const QString hint = Model_.RowHint(MarkAt(Rows, event->position().toPoint()));
    Obszar->setCursor(hint.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // The tooltip and the shown hint are refreshed only when the hint text changes, not on every
    // move.
    if (hint != Obszar->toolTip()) {
        Obszar->setToolTip(hint);
        TMyHint::RefreshHint(Obszar);
    }
}

void TfrmAntonimy::btnSprClick()
{
    // A press after the check starts the run again instead of checking.
    if (CheckButtonState() == CheckState::Checked) {
        RunAgain();
        return;
    }
    FinishCheck(Model_.Check());
    Obszar->update();
}

void TfrmAntonimy::btnPoprawClick()
{
    // The right answers come only after a check has scored the model.
    if (!Model_.Scored())
        return;
    ResultPanel()->hide();
    Model_.ShowRightAnswers();
    for (int i = 0; i < Kostki.size(); ++i) {
        TKlocek *tile = Kostki[i];
        tile->raise();
        // Each tile flies to the slot of the row the model now gives it, and tile i takes the hint
        // of row i.
        tile->FlyTo(SlotRect(Model_.Tiles()[i].Row).topLeft());
        tile->SetHint(Model_.RowHint(i));
    }
    SetCheckState(CheckState::Checked, false);
    Obszar->update();
}

void TfrmAntonimy::closeEvent(QCloseEvent *event)
{
    TExerciseScreen::closeEvent(event);
    // The model is emptied after the base close handling, so nothing of the run stays.
    Model_ = TModel();
}
