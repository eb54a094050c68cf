/*
 * Runs a table-filling exercise: word tiles are dragged into the cells under column headings. A
 * TModel built from the file data and the random source gives the headings, the row count, the
 * tiles and each tile's cell. Build creates the header shapes, the empty cell shapes and one tile
 * per model tile, then LayOut places them all from a TTableLayout. LayOut and ShowMarks pair
 * Kostki[k] with Model_.Tiles()[k] by index, so tiles must be added in model order, as Build does.
 * Drops go through DropTile, the check marks each tile, and the right-answers view flies wrong
 * tiles to their cells.
 */
#include "exercises/words/uFrmTabelka.h"

#include "exercises/frame/ExerciseHost.h"
#include "exercises/shared/Klocek.h"
#include "exercises/shared/ScreenFonts.h"
#include "exercises/shared/TileScreen.h"
#include "learner/Struct_Config.h"
#include "skin/AALabel.h"
#include "skin/SkinPictures.h"
#include "skin/VelProgress.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/Utils.h"
#include "utils/UtilsGui.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;
using namespace Tabelka;

namespace {

constexpr int InstructionLanguage = 1;
// Grey border shared by the cell shapes and the tile face, so tiles match the cells they sit in.
const QColor CellBorder(188, 188, 188);

} // namespace

// A header cell or a table cell: its strip stretched over it, a one-pixel border and, for a
// header, the heading centred in bold white.
class TfrmTabelka::TCellShape : public QWidget
{
public:
    TCellShape(QWidget *form, const QPixmap &strip, const QString &text, const QFont &font)
        : QWidget(form), m_strip(strip), m_text(text), m_font(font)
    {
        // The font copy is made bold, so header text is bold while the shared font stays regular.
        m_font.setBold(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The strip is stretched over the whole shape, whatever its size.
        DrawPicture(p, QRectF(rect()), m_strip);
        if (!m_text.isEmpty()) {
            p.setFont(m_font);
            p.setPen(Qt::white);
            p.drawText(rect(), Qt::AlignCenter, m_text);
        }
        p.setPen(CellBorder);
        // Shrinking the rect by one pixel keeps the right and bottom border lines inside the
        // widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QPixmap m_strip;
    QString m_text;
    QFont m_font;
};

TfrmTabelka::TfrmTabelka(IExerciseHost &host, QWidget *parent) : TTileScreen(KindCode, host, parent)
{
    // Set before CreateComponents and Build, which use it for measuring and for tile faces.
    SlowkoFont = ScreenFonts::TableWord();
    CreateComponents();
    FinishCreation();
    Reset();
    StartFirstUseNotice();
}

TfrmTabelka::~TfrmTabelka() = default;

void TfrmTabelka::CreateComponents()
{
    btnMedia2 = CreateWordScreenTop();
    CreateTileScreenButtons();
    // These two skin pictures supply the strips for cells and headers.
    IMG_GradCell = CreateSkinPicture(this, u"IMG_GradCell"_s, u"IMG_GradCell"_s);
    IMG_GradHeader = CreateSkinPicture(this, u"IMG_GradHeader"_s, u"IMG_GradHeader"_s);
    IMG_Table = new Utils::TPictureLabel(this);
    IMG_Table->setObjectName(u"IMG_Table"_s);
    IMG_Table->hide();
}

void TfrmTabelka::Reset()
{
    StartNewRun();
    IMG_Table->hide();
    ClearTable();
    Model_ = TModel();
    Tabela = TTableLayout();
    Dane = Struct_Tabelka();
    W = 0;
    ClearInstruction();
    SetCheckState(CheckState::Checking);
}

void TfrmTabelka::ClearTable()
{
    ClearTiles();
    // Header and cell shapes are deleted at once, not deferred.
    qDeleteAll(Naglowki);
    Naglowki.clear();
    qDeleteAll(Komorki);
    Komorki.clear();
}

bool TfrmTabelka::LoadFile(const QString &path)
{
    PlikCwiczenia = path;
    TabelkaReadResult read =
        ReadTabelkaFile(path, InstructionLanguage, Host().Settings().TranslationLanguage);
    if (!read.Ok()) {
        ReportLoadFault(path);
        read.Exercise = Struct_Tabelka();
    }
    Dane = read.Exercise;
    ShowFileInstruction(Dane.MediaFile, Dane.Instruction, Dane.Hint, read.Ok());
    const QFontMetrics metrics(SlowkoFont, this);
    // The cell width comes from the data measured in SlowkoFont. It must be known before Build,
    // since LayOut sizes tiles and cells with W.
    W = CellWidth(Dane, [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
    Build();
    return read.Ok();
}

void TfrmTabelka::LayOutOnce()
{
    LayOut();
}

void TfrmTabelka::Build()
{
    ClearTable();
    Model_ = TModel(Dane, Random());

    for (int i = 0; i < Model_.Columns(); ++i) {
        // One header per model column, showing that column's heading.
        auto *header = new TCellShape(this, IMG_GradHeader->pixmap(), Model_.Headings()[i], SlowkoFont);
        header->setObjectName(u"Nag%1"_s.arg(i));
        Naglowki.append(header);
    }
    // Cells keep the design's names; the screen finds them by their place, never by name.
    for (int r = 1; r <= Model_.RowCount(); ++r) {
        for (int c = 1; c <= Model_.Columns(); ++c) {
            auto *cell = new TCellShape(this, IMG_GradCell->pixmap(), QString(), SlowkoFont);
            cell->setObjectName(u"Row%1%2"_s.arg(r).arg(c));
            Komorki.append(cell);
        }
    }

    TKlocek::TFace face;
    // The tile face uses the cell strip at the screen's ratio, so a placed tile looks like its
    // cell.
    face.Middle = PixmapForRatio(IMG_GradCell->pixmap(), devicePixelRatioF());
    face.Border = CellBorder;
    face.Font = SlowkoFont;
    face.Colour = Qt::black;
    for (const TTile &tile : Model_.Tiles())
        AddTile(face, tile.Text);
    LayOut();
}

void TfrmTabelka::LayOut()
{
    Tabela = LayOutTable(Model_.Columns(), Model_.RowCount(), W, int(Kostki.size()));
    for (int k = 0; k < Kostki.size(); ++k) {
        TKlocek *tile = Kostki[k];
        tile->resize(W, TileHeight);
        // Each tile's home is its place in a grid of tiles, by index and width; a tile with a cell
        // sits on it, others sit at home.
        tile->SetHome(GridHome(k, W));
        const TCell cell = Model_.Tiles()[k].Cell;
        tile->MoveTo(cell.IsCell() ? Tabela.Cell(cell).topLeft() : tile->Home());
        tile->show();
    }
    for (int i = 0; i < Naglowki.size(); ++i) {
        Naglowki[i]->setGeometry(Tabela.Header(i));
        Naglowki[i]->show();
    }
    for (int r = 1; r <= Model_.RowCount(); ++r) {
        for (int c = 1; c <= Model_.Columns(); ++c) {
            // Cells are stored row by row. With 3 columns, row 2, column 1 is index (2 − 1) × 3 +
            // 0 = 3.
            TCellShape *cell = Komorki[(r - 1) * Model_.Columns() + (c - 1)];
            cell->setGeometry(Tabela.Cell({r, c}));
            cell->show();
        }
    }
    const QString file =
        Exercises::FindExercisePicture(Utils::ProgramPath(u"\\Gfx\\Table_gfx"_s), PlikCwiczenia);
    // The picture is looked up and loaded again on every layout; with no file or no readable
    // picture the label is hidden.
    const QImage picture = file.isEmpty() ? QImage() : Utils::LoadScaledPicture(file);
    IMG_Table->setVisible(!picture.isNull());
    if (!picture.isNull()) {
        const QRect table = Tabela.Cells();
        const QSize size = picture.deviceIndependentSize().toSize();
        IMG_Table->setPixmap(QPixmap::fromImage(picture));
        // Centred under the cells, 20 pixels below their bottom edge; +1 because QRect::bottom()
        // is the last row inside. For example, cells from x = 100, 600 wide, and a 200-wide
        // picture give x = 300.
        IMG_Table->setGeometry(table.left() + (table.width() - size.width()) / 2, table.bottom() + 1 + 20,
                               size.width(), size.height());
    }
}

TKlocek::TDrop TfrmTabelka::DropTile(int tile, QPoint formPoint)
{
    const TCell cell = Tabela.CellAt(formPoint);
    // Placed goes to the cell's top-left, Back returns to where the drag began, and Home sends the
    // tile home.
    switch (Model_.Drop(tile, cell)) {
    case DropResult::Placed:
        return TKlocek::TDrop::Into(Tabela.Cell(cell).topLeft());
    case DropResult::Back:
        return TKlocek::TDrop::ToDragStart();
    case DropResult::Home:
        break;
    }
    return TKlocek::TDrop::ToHome();
}

void TfrmTabelka::ShowMarks()
{
    for (int k = 0; k < Kostki.size(); ++k) {
        // The mark sits inside the tile's own cell, clear of the table's lines.
        // Drawn for the tile's screen: measured in the stage's units, scaled in its own pixels.
        QPixmap mark = PixmapForRatio(MarkPicture(Model_.TileMark(k)), Kostki[k]->devicePixelRatioF());
        const qreal scale = mark.devicePixelRatio();
        // The mark may be at most the tile's height less 6. For example, a 30-high tile gives room
        // 24; a 32-high mark at ratio 2 is scaled to 48 device pixels and its ratio restored, so
        // it shows 24 high.
        const int room = Kostki[k]->height() - 6;
        if (!mark.isNull() && mark.deviceIndependentSize().height() > room) {
            mark = mark.scaledToHeight(qRound(room * scale), Qt::SmoothTransformation);
            mark.setDevicePixelRatio(scale);
        }
        const int height = qRound(mark.deviceIndependentSize().height());
        // 4 pixels from the tile's left edge, centred vertically; a null mark has height 0.
        Kostki[k]->SetMark(mark, QPoint(4, (Kostki[k]->height() - height) / 2));
        Kostki[k]->SetHint(Model_.Tiles()[k].Hint);
    }
}

void TfrmTabelka::btnSprClick()
{
    if (CheckButtonState() == CheckState::Checked) {
        // Again on a new background.
        RunAgain(true);
        return;
    }
    // The check comes first, so ShowMarks and FinishCheck use the model's marks.
    const Exercises::TScore score = Model_.Check();
    ShowMarks();
    FinishCheck(score);
}

void TfrmTabelka::btnPoprawClick()
{
    // Only after a check has scored the tiles.
    if (!Model_.Scored())
        return;
    ResultPanel()->hide();
    Model_.ShowRightAnswers();
    for (int k = 0; k < Kostki.size(); ++k) {
        TKlocek *tile = Kostki[k];
        // Tiles already right stay put; the others are raised so they fly above the rest, to their
        // right cell or home.
        if (Model_.Tiles()[k].WasRight)
            continue;
        tile->raise();
        const TCell cell = Model_.Tiles()[k].Cell;
        tile->FlyTo(cell.IsCell() ? Tabela.Cell(cell).topLeft() : tile->Home());
    }
    ShowMarks();
    SetCheckState(CheckState::Checked, false);
}

void TfrmTabelka::closeEvent(QCloseEvent *event)
{
    TExerciseScreen::closeEvent(event);
    Model_ = TModel();
}
