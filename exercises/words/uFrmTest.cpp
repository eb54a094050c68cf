/*
 * Shows a multiple-choice test sheet: groups of answer items are drawn on a paint area with a
 * scroll bar beside it, and each item has a box the learner marks by clicking. LoadFile reads the
 * test file, shuffles its groups and asks for a repaint. Each paint and each click lays the sheet
 * out afresh through LayOut, which also stores the content height that LayOutOnce turns into the
 * scroll bar's range. The check button scores the marks once, after which Sprawdzone blocks
 * further marking; pressed again, it reloads the same file in a new random order. Pictures are
 * cached per path in Obrazki, and the words as last laid out are kept in Slowka for the
 * right-click lookup.
 */
#include "exercises/words/uFrmTest.h"

#include "exercises/frame/ExerciseHost.h"
#include "exercises/frame/PaintArea.h"
#include "exercises/words/AnswerBox.h"
#include "learner/Struct_Config.h"
#include "reference/uSlownik.h"
#include "skin/AALabel.h"
#include "skin/ALScrollBar.h"
#include "skin/SkinPictures.h"
#include "skin/VelProgress.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/Utils.h"
#include "utils/UtilsGui.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

using namespace Qt::StringLiterals;
using namespace TestModel;

namespace {

constexpr int BoxSize = AnswerBoxSize;

// Keeps only the last path component, so a path ending in "\Tests\test1.xml" gives "test1.xml" as
// the key for the picture lookup.
QString FileNameOnly(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

TfrmTest::TfrmTest(IExerciseHost &host, QWidget *parent) : TExerciseScreen(KindCode, host, parent)
{
    CreateComponents();
    FinishCreation();
    // Reset touches ScrollBar and the check buttons, so it must come after CreateComponents and
    // FinishCreation.
    Reset();
    StartFirstUseNotice();
}

TfrmTest::~TfrmTest() = default;

void TfrmTest::CreateComponents()
{
    btnMedia2 = CreateWordScreenTop();

    Obszar = new TPaintArea(this, {.Paint = [this](QPainter &painter) { ObszarPaint(painter); },
                                   .MouseDown = [this](QMouseEvent *event) { ObszarMouseDown(event); },
                                   .MouseMove = [this](QMouseEvent *event) { ObszarMouseMove(event); },
                                   .Wheel = [this](QWheelEvent *event) { ObszarWheel(event); }});
    Obszar->setGeometry(100, 190, 660, 520);

    ScrollBar = CreateScrollBar(QRect(760, 190, 21, 520));
    connect(ScrollBar, &QAbstractSlider::valueChanged, this, [this](int position) {
        // Each scroll step moves the sheet by 10: position 3 gives an offset of 30, which LayOut
        // hands to LayOutSheet.
        Przesuniecie = position * 10;
        Obszar->update();
    });

    CreateResultPanel();
    CreateCheckButtons(QRect(808, 670, 200, 50), QRect(808, 614, 200, 50));

    // Stan_0 and Stan_1 are never shown; they only hold the unmarked and marked box pictures that
    // ObszarPaint reads back.
    Stan_0 = new QLabel(this);
    Stan_0->setObjectName(u"Stan_0"_s);
    Stan_0->setPixmap(AnswerBoxPicture(false, devicePixelRatioF()));
    Stan_0->hide();
    Stan_1 = new QLabel(this);
    Stan_1->setObjectName(u"Stan_1"_s);
    Stan_1->setPixmap(AnswerBoxPicture(true, devicePixelRatioF()));
    Stan_1->hide();
}

void TfrmTest::Reset()
{
    ClearInstruction();
    StartNewRun();
    Sprawdzone = false;
    PokazPoprawne = false;
    Wynik = TestScore();
    Przesuniecie = 0;
    WysokoscTresci = 0;
    // Blocked so the valueChanged handler does not run; Przesuniecie is already zeroed directly
    // above.
    ScrollBar->blockSignals(true);
    ScrollBar->SetPosition(0);
    ScrollBar->blockSignals(false);
    SetCheckState(CheckState::Checking);
}

bool TfrmTest::LoadFile(const QString &path)
{
    PlikCwiczenia = path;
    const int instructionLanguage = 1; // InstructionLanguage: never changed by the program
    TestReadResult read = ReadTestFile(path, instructionLanguage, Host().Settings().TranslationLanguage);
    // A failed read still goes on with an empty test, so no groups from an earlier file stay on
    // the sheet; the caller learns of the failure from the return value.
    if (!read.Ok()) {
        ReportLoadFault(path);
        read.Test = Struct_Test();
    }
    Struct_Test &test = read.Test;
    JedenWybor = test.SingleChoice;

    ShowFileInstruction(test.MediaFile, test.Instruction, test.Hint, read.Ok());

    Grupy = test.Groups;
    // Every load shuffles again, which is what gives the "again" run its new order.
    ShuffleTest(Grupy, Random());
    Obszar->update();
    return read.Ok();
}

void TfrmTest::LayOutOnce()
{
    LayOut();
    const int maximum = ScrollMaximum(WysokoscTresci, Obszar->height());
    ScrollBar->SetMax(maximum);
    // A maximum of 0 means the content fits, so the bar is hidden.
    ScrollBar->setVisible(maximum > 0);
}

QString TfrmTest::HintText() const
{
    return Instruction()->Hint();
}

QRect TfrmTest::AnswerRect(int group, int item) const
{
    // An index out of range gives an empty rectangle instead of failing.
    if (group < 0 || group >= Grupy.size() || item < 0 || item >= Grupy[group].Items.size())
        return {};
    return Grupy[group].Items[item].HitRect;
}

void TfrmTest::ScrollTo(int position)
{
    ScrollBar->SetPosition(position);
}

SheetView TfrmTest::View() const
{
    if (!Sprawdzone)
        return SheetView::Open;
    // Before the check the sheet is open; after it, it is scored until btnPoprawClick sets
    // PokazPoprawne.
    return PokazPoprawne ? SheetView::RightAnswers : SheetView::Scored;
}

SheetLayout TfrmTest::LayOut()
{
    // The same Verdana 9 point as ObszarPaint, so the rectangles measured here match the text
    // drawn there.
    QFont verdana(u"Verdana"_s);
    verdana.setPointSize(9);
    const QFontMetrics metrics(verdana, Obszar);
    SheetMetrics m;
    m.TextWidth = [&metrics](const QString &word) { return metrics.horizontalAdvance(word); };
    m.TextHeight = metrics.height();
    m.StateSize = BoxSize;
    m.Width = Obszar->width();
    SheetLayout layout = LayOutSheet(Grupy, m, View(), Przesuniecie, [this](int n) { return PictureOf(n); });
    // Stored for LayOutOnce, which turns it into the scroll range.
    WysokoscTresci = layout.ContentHeight;
    return layout;
}

const QImage &TfrmTest::Picture(const QString &path)
{
    auto it = Obrazki.find(path);
    if (it == Obrazki.end())
        it = Obrazki.insert(path, Utils::LoadScaledPicture(path));
    return *it;
}

SheetPictureInfo TfrmTest::PictureOf(int position)
{
    const TestPicture found =
        FindTestPicture(Utils::ProgramPath(u"\\Gfx\\Test_gfx"_s), FileNameOnly(PlikCwiczenia), position);
    if (found.Placement == PicturePlacement::None)
        return {};
    const QImage &image = Picture(found.Path);
    // Sizes are taken in device-independent pixels, so a high-DPI image takes its logical size in
    // the layout.
    if (image.isNull())
        return {}; // an unreadable picture is no picture
    return {found.Placement, found.Path, image.deviceIndependentSize().toSize()};
}

void TfrmTest::ObszarPaint(QPainter &painter)
{
    // Laid out on each paint, so the current offset and marks are used.
    const SheetLayout layout = LayOut();
    QFont verdana(u"Verdana"_s);
    verdana.setPointSize(9);
    painter.setFont(verdana);
    painter.setPen(Qt::black);
    const int ascent = painter.fontMetrics().ascent();

    for (const SheetPicture &picture : layout.Pictures)
        painter.drawImage(picture.Rect.topLeft(), Picture(picture.Path));

    const QPixmap unmarked = Stan_0->pixmap();
    const QPixmap marked = Stan_1->pixmap();
    const QPixmap ok = Host().Picture(u"IMG_OK"_s);
    const QPixmap wrong = Host().Picture(u"IMG_Zle"_s);
    for (const SheetBox &box : layout.Boxes) {
        DrawPicture(painter, box.TopLeft, box.Marked ? marked : unmarked);
        if (box.Mark != AnswerMark::None)
            DrawPicture(painter, box.MarkTopLeft, box.Mark == AnswerMark::Right ? ok : wrong);
    }

    // Slowka is refilled with every laid-out word, off-screen ones included; only words meeting
    // rect() are drawn, with the baseline at top plus ascent.
    Slowka.Clear();
    const QRect visible = rect();
    for (const SheetWord &word : layout.Words) {
        Slowka.AddWord(word.Text, word.Rect);
        if (word.Rect.intersects(visible))
            painter.drawText(word.Rect.left(), word.Rect.top() + ascent, word.Text);
    }
}

void TfrmTest::ObszarMouseDown(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // A right click looks a word up even after checking.
    if (event->button() == Qt::RightButton) {
        LookUpWordAt(Slowka, point);
        return;
    }
    if (Sprawdzone)
        return;
    LayOut(); // the rows as they stand now, whatever was painted last
    const AnswerRef hit = AnswerAt(Grupy, point);
    if (!hit.IsValid())
        return;
    // JedenWybor is handed to SelectAnswer to choose between single-choice and multiple-choice
    // marking.
    SelectAnswer(Grupy[hit.Group], hit.Item, JedenWybor);
    Obszar->update();
}

void TfrmTest::ObszarMouseMove(QMouseEvent *event)
{
    // The hit rectangles from the last layout are used without laying out again.
    const bool overRow = AnswerAt(Grupy, event->position().toPoint()).IsValid();
    Obszar->setCursor(overRow ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TfrmTest::ObszarWheel(QWheelEvent *event)
{
    if (!ScrollBar->isVisibleTo(this))
        return;
    // Integer steps: a delta of 120 gives 4 and scrolls up by 4 positions, -240 gives -8 and
    // scrolls down by 8, and any delta below 120 gives 0.
    const int steps = event->angleDelta().y() / 120 * 4;
    ScrollBar->SetPosition(std::clamp(ScrollBar->Position() - steps, 0, ScrollBar->Max()));
    event->accept();
}

void TfrmTest::btnSprClick()
{
    // A second press after checking starts the test over.
    if (CheckButtonState() == CheckState::Checked) {
        // Again: a fresh random order of the same file.
        Grupy.clear();
        Reset();
        LoadFile(PlikCwiczenia);
        LayOutOnce();
        return;
    }
    Sprawdzone = true;
    Wynik = ScoreTest(Grupy, JedenWybor);
    const bool scored = Wynik.HasScore();
    // The second flag is set only for a scored result below 100 percent.
    SetCheckState(CheckState::Checked, scored && Wynik.Percent() < 100);
    if (scored) {
        PlaySkinSound(u"WAV_WYNIK"_s);
        ShowResult(Wynik.Percent()); // recorded by the host at once
    }
    Obszar->update();
}

void TfrmTest::btnPoprawClick()
{
    // This switches View to RightAnswers for the next paint.
    PokazPoprawne = true;
    ResultPanel()->hide();
    SetCheckState(CheckState::Checked, false);
    Obszar->update();
}

void TfrmTest::closeEvent(QCloseEvent *event)
{
    TExerciseScreen::closeEvent(event);
    Grupy.clear();
}
