/*
 * Runs a true/false table: each statement row has a box under the left heading and one under the
 * right, and the learner ticks one per row, then checks. Painting, clicks, the cursor and BoxRect
 * each call LayOut, which rebuilds a TableLayout from the statements, headings, font metrics,
 * picture sizes and the current view. Only the top and bottom pictures are cached, in Obrazki.
 * Sprawdzone and PokazPoprawne choose between the open, scored and right-answers views. A right
 * press looks up the word under the pointer in Slowka, which each paint refills.
 */
#include "exercises/words/uFrmTFGr.h"

#include "exercises/frame/ExerciseHost.h"
#include "exercises/frame/PaintArea.h"
#include "exercises/shared/ScreenFonts.h"
#include "exercises/shared/Worksheet.h"
#include "exercises/words/AnswerBox.h"
#include "learner/Struct_Config.h"
#include "reference/uSlownik.h"
#include "skin/AALabel.h"
#include "skin/SkinPictures.h"
#include "skin/VelProgress.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/Utils.h"
#include "utils/UtilsGui.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;
using namespace TrueFalseModel;

namespace {

// The rules of the table: the vertical one between the box columns (stretched to the table's
// height) and the horizontal one under the headings.
QPixmap RulePicture(const QSize &size, Qt::Orientation along, qreal ratio)
{
    // The pixmap is size × ratio device pixels with its ratio set, so it draws at the logical size
    // given.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // The gradient runs along the rule: alpha 20 at both ends, rising to 150 between 12% and 88%
    // of the length.
    QLinearGradient fade(0, 0, along == Qt::Horizontal ? size.width() : 0,
                         along == Qt::Vertical ? size.height() : 0);
    QColor solid = SkinColors::Navy;
    solid.setAlpha(150);
    QColor clear = solid;
    clear.setAlpha(20);
    fade.setColorAt(0, clear);
    fade.setColorAt(0.12, solid);
    fade.setColorAt(0.88, solid);
    fade.setColorAt(1, clear);
    // A vertical rule is one pixel wide at x = 1 of a 3-pixel strip; a horizontal one is the top
    // row of a 2-pixel strip.
    if (along == Qt::Vertical)
        p.fillRect(QRect(1, 0, 1, size.height()), fade);
    else
        p.fillRect(QRect(0, 0, size.width(), 1), fade);
    return pixmap;
}

} // namespace

TfrmTFGr::TfrmTFGr(IExerciseHost &host, QWidget *parent) : TExerciseScreen(KindCode, host, parent)
{
    CreateComponents();
    FinishCreation();
    Reset();
    StartFirstUseNotice();
}

TfrmTFGr::~TfrmTFGr() = default;

void TfrmTFGr::CreateComponents()
{
    btnMedia2 = CreateWordScreenTop();

    // The paint area sends its painting, presses and moves to the Obszar handlers below.
    Obszar = new TPaintArea(this, {.Paint = [this](QPainter &painter) { ObszarPaint(painter); },
                                   .MouseDown = [this](QMouseEvent *event) { ObszarMouseDown(event); },
                                   .MouseMove = [this](QMouseEvent *event) { ObszarMouseMove(event); }});
    Obszar->setGeometry(100, 190, AreaWidth, AreaHeight);

    CreateResultPanel();
    CreateCheckButtons(QRect(808, 670, 200, 50), QRect(808, 614, 200, 50));
    // The worksheet prints the file's title, the instruction's caption (empty when there is no
    // instruction), the statements and both headings.
    CreateWorksheetButton(QRect(808, 252, 200, 50), [this] {
        const QString instruction = Instruction() ? Instruction()->Caption() : QString();
        const QString title = PrintedTitle(PlikCwiczenia);
        PrintPage(Worksheets::Page(Worksheets::TrueFalse(title, instruction, Zdania, Naglowek1, Naglowek2)),
                  title);
    });

    const auto hidden = [this](const QString &name, const QPixmap &picture) {
        auto *label = new QLabel(this);
        label->setObjectName(name);
        label->setPixmap(picture);
        // Labels take the pictures' logical size. For example, a 3×316 rule at ratio 2 is a 6×632
        // pixmap in a 3×316 label, so Pion->width() stays 3 for layout.
        label->resize(picture.deviceIndependentSize().toSize());
        label->hide();
        return label;
    };
    // Drawn at the screen's pixel ratio, so the boxes and rules stay crisp on an enlarged stage.
    const qreal ratio = devicePixelRatioF();
    Stan_0 = hidden(u"Stan_0"_s, AnswerBoxPicture(false, ratio));
    Stan_1 = hidden(u"Stan_1"_s, AnswerBoxPicture(true, ratio));
    Pion = hidden(u"Pion"_s, RulePicture(QSize(3, 316), Qt::Vertical, ratio));
    Poziom = hidden(u"Poziom"_s, RulePicture(QSize(80, 2), Qt::Horizontal, ratio));
}

void TfrmTFGr::Reset()
{
    // Obrazki is not cleared here; LoadFile clears it before reading.
    ClearInstruction();
    StartNewRun();
    Zdania.clear();
    Sprawdzone = false;
    PokazPoprawne = false;
    Wynik = TrueFalseScore();
    SetCheckState(CheckState::Checking);
}

bool TfrmTFGr::LoadFile(const QString &path)
{
    PlikCwiczenia = path;
    // The pictures are named after the exercise file, so the cache must not carry over from
    // another file.
    Obrazki.clear();
    const int instructionLanguage = 1; // InstructionLanguage: never changed by the program
    TF2ReadResult read = ReadTF2File(path, instructionLanguage, Host().Settings().TranslationLanguage);
    if (!read.Ok()) {
        ReportLoadFault(path);
        // A failed read leaves an empty exercise, so the table below paints nothing.
        read.Exercise = Struct_TF2();
    }
    const Struct_TF2 &exercise = read.Exercise;

    ShowFileInstruction(exercise.MediaFile, exercise.Instruction, exercise.Hint, read.Ok());

    Naglowek1 = exercise.LeftHeading;
    Naglowek2 = exercise.RightHeading;
    Zdania = exercise.Items;
    // Shuffled on every load, so Again gives the same statements in a new order.
    ShuffleStatements(Zdania, Random());
    Obszar->update();
    return read.Ok();
}

void TfrmTFGr::LayOutOnce()
{
    LayOut();
    Obszar->update();
}

TableView TfrmTFGr::View() const
{
    // Open until checked; after the check, RightAnswers once btnPoprawClick has set PokazPoprawne,
    // Scored otherwise.
    if (!Sprawdzone)
        return TableView::Open;
    return PokazPoprawne ? TableView::RightAnswers : TableView::Scored;
}

const QImage &TfrmTFGr::Picture(QChar placement)
{
    // Loads each placement's picture once, on first use. A null image is cached too when there is
    // no file, no statement or no readable picture, so the lookup is not repeated on every paint.
    auto it = Obrazki.find(placement);
    if (it == Obrazki.end()) {
        QImage picture;
        if (!PlikCwiczenia.isEmpty() && !Zdania.isEmpty()) {
            const QString path = Utils::ResolvePath(Utils::ProgramPath(u"\\Gfx\\Tf_gfx"_s),
                                                    TrueFalsePictureName(PlikCwiczenia, placement));
            if (QFileInfo(path).isFile())
                picture = Utils::LoadScaledPicture(path); // an unreadable picture is no picture
        }
        it = Obrazki.insert(placement, picture);
    }
    return *it;
}

TableLayout TfrmTFGr::LayOut()
{
    const QFontMetrics regular(ScreenFonts::TrueFalseTable(), Obszar);
    const QFontMetrics bold(ScreenFonts::TrueFalseTable(true), Obszar);
    TableMetrics m;
    // The width functions capture the local font metrics by reference, so m is only valid during
    // this call.
    m.TextWidth = [&regular](const QString &word) { return regular.horizontalAdvance(word); };
    m.BoldWidth = [&bold](const QString &text) { return bold.horizontalAdvance(text); };
    m.TextHeight = regular.height();
    m.BoxSize = Stan_1->width();
    m.MarkWidth = Host().Picture(u"IMG_OK"_s).width();
    m.RuleWidth = Pion->width();
    m.Width = Obszar->width();
    // With no statements the layout is empty and nothing is painted or hit.
    if (Zdania.isEmpty())
        return {};
    // The top ('T') and bottom ('B') picture sizes are given to the table layout.
    return LayOutTable(Zdania, Naglowek1, Naglowek2, m, View(),
                       Picture(u'T').deviceIndependentSize().toSize(),
                       Picture(u'B').deviceIndependentSize().toSize());
}

QRect TfrmTFGr::BoxRect(int row, bool left)
{
    // Lays out the table again for each call; a row out of range gives an empty rect.
    const TableLayout layout = LayOut();
    if (row < 0 || row >= layout.Rows.size())
        return {};
    const TableRow &r = layout.Rows[row];
    return QRect(left ? r.LeftBox : r.RightBox, Stan_1->size());
}

void TfrmTFGr::ObszarPaint(QPainter &painter)
{
    // Slowka is rebuilt from what is drawn, so word lookup matches the last paint.
    Slowka.Clear();
    const TableLayout layout = LayOut();
    if (layout.Rows.isEmpty())
        return;
    painter.setRenderHint(QPainter::TextAntialiasing);

    if (!layout.TopPicture.isEmpty())
        painter.drawImage(layout.TopPicture, Picture(u'T'));
    if (!layout.BottomPicture.isEmpty())
        painter.drawImage(layout.BottomPicture, Picture(u'B'));

    DrawPicture(painter, layout.Pion, Pion->pixmap());
    DrawPicture(painter, layout.Poziom, Poziom->pixmap());

    painter.setPen(Qt::black);
    painter.setFont(ScreenFonts::TrueFalseTable(true));
    for (const TableWord &heading : {layout.LeftHeading, layout.RightHeading}) {
        // Text is placed by its top-left, so the baseline is the rect's top plus the font's
        // ascent.
        painter.drawText(heading.Rect.left(), heading.Rect.top() + painter.fontMetrics().ascent(),
                         heading.Text);
        Slowka.AddWord(heading.Text, heading.Rect);
    }

    const QPixmap empty = Stan_0->pixmap();
    const QPixmap ticked = Stan_1->pixmap();
    const QPixmap ok = Host().Picture(u"IMG_OK"_s);
    const QPixmap wrong = Host().Picture(u"IMG_Zle"_s);
    for (const TableRow &row : layout.Rows) {
        DrawPicture(painter, row.LeftBox, row.LeftTicked ? ticked : empty);
        DrawPicture(painter, row.RightBox, row.RightTicked ? ticked : empty);
        if (row.Mark != RowMark::None)
            DrawPicture(painter, row.MarkTopLeft, row.Mark == RowMark::Right ? ok : wrong);
    }

    painter.setFont(ScreenFonts::TrueFalseTable());
    const int ascent = painter.fontMetrics().ascent();
    for (const TableWord &word : layout.Words) {
        Slowka.AddWord(word.Text, word.Rect);
        painter.drawText(word.Rect.left(), word.Rect.top() + ascent, word.Text);
    }
}

void TfrmTFGr::ObszarMouseDown(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // Right presses look up words at any time, even after the check; ticking is only allowed
    // before it.
    if (event->button() == Qt::RightButton) {
        LookUpWordAt(Slowka, point);
        return;
    }
    if (Sprawdzone)
        return;
    const BoxRef hit = BoxAt(LayOut(), Stan_1->width(), point);
    if (!hit.IsValid())
        return;
    // Tick sets the row's left or right box, as the hit reports.
    Tick(Zdania, hit.Row, hit.Left);
    Obszar->update();
}

void TfrmTFGr::ObszarMouseMove(QMouseEvent *event)
{
    // The hand over every box, scored or not.
    const bool overBox = BoxAt(LayOut(), Stan_1->width(), event->position().toPoint()).IsValid();
    Obszar->setCursor(overBox ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TfrmTFGr::btnSprClick()
{
    // A second press, once checked, is Again: Reset, the same file reshuffled, and a fresh layout.
    if (CheckButtonState() == CheckState::Checked) {
        // Again: the same file in a new order.
        Reset();
        LoadFile(PlikCwiczenia);
        LayOutOnce();
        return;
    }
    Sprawdzone = true;
    Wynik = ScoreTrueFalse(Zdania);
    const std::optional<int> percent = Wynik.Percent();
    // The second argument is true only for a percent under 100. With no percent, no sound plays
    // and no result is recorded.
    SetCheckState(CheckState::Checked, percent && *percent < 100);
    if (percent) {
        PlaySkinSound(u"WAV_WYNIK"_s);
        ShowResult(*percent); // recorded by the host at once
    }
    Obszar->update();
}

void TfrmTFGr::btnPoprawClick()
{
    // Switches the view to RightAnswers and hides the score, then repaints.
    PokazPoprawne = true;
    ResultPanel()->hide();
    SetCheckState(CheckState::Checked, false);
    Obszar->update();
}

void TfrmTFGr::closeEvent(QCloseEvent *event)
{
    TExerciseScreen::closeEvent(event);
    // With no statements the table paints empty.
    Zdania.clear();
}
