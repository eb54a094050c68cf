/*
 * Runs a gap-typing exercise: a text held by TGapText is laid out on a paint area, and one
 * QLineEdit floats over whichever gap is being edited. LoadFile reads the text and the phrase
 * list. LayOutOnce fits the area under the instruction and puts the edit position on the first
 * empty gap. Each paint lays the text out again, storing the content height for the scroll bar and
 * the painted gap rectangles that clicks are matched against. Opening a gap goes through
 * EndEditing then StartEditing, so the one box serves every gap; losing focus, clicks on the
 * scroll bar or background, Enter and Tab all commit what was typed.
 */
#include "exercises/words/uFrmWpisywanie.h"

#include "course/Catalogue.h"
#include "exercises/frame/ExerciseHost.h"
#include "exercises/frame/PaintArea.h"
#include "exercises/shared/FlowPainter.h"
#include "exercises/words/Struct_Wpisywanie.h"
#include "exercises/words/ufrmMiniSlownik.h"
#include "learner/Struct_Config.h"
#include "reference/uFrmPomoc.h"
#include "reference/uSlownik.h"
#include "skin/AALabel.h"
#include "skin/ALScrollBar.h"
#include "skin/MyHint.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/Utils.h"
#include "utils/UtilsGui.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QWheelEvent>

using namespace Qt::StringLiterals;
using namespace GapTyping;

namespace {

constexpr QRect ObszarPlace(100, 190, 660, 520);
// The edit box is placed with FieldWidth and is one pixel taller than the field picture.
constexpr int FieldWidth = 93;
constexpr int FieldHeight = 21;
constexpr int EditHeight = 22;

// The empty answer field drawn in every gap that has no answer yet.
QPixmap EmptyFieldPicture()
{
    QPixmap pixmap(FieldWidth, FieldHeight);
    // A transparent fill lets the background show at the rounded corners.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 160, 200), 1));
    p.setBrush(Qt::white);
    // The half-pixel offsets put the 1-pixel pen on pixel centres, so the outline stays sharp
    // under antialiasing.
    p.drawRoundedRect(QRectF(0.5, 0.5, FieldWidth - 1, FieldHeight - 1), 3, 3);
    p.setPen(QPen(QColor(225, 234, 244), 1));
    p.drawLine(QPointF(3, 2.5), QPointF(FieldWidth - 4, 2.5));
    return pixmap;
}

} // namespace

TfrmWpisywanie::TfrmWpisywanie(IExerciseHost &host, QWidget *parent) : TExerciseScreen(KindCode, host, parent)
{
    // All text measures come from this one font and are set before CreateComponents, since the
    // scroll handler and the layout read them.
    Czcionka = QFont(u"Tahoma"_s);
    Czcionka.setPixelSize(15);
    const QFontMetrics metrics(Czcionka);
    WysokoscLinii = metrics.height() + 8; // the text height of "XXX" + 8
    Odstep = metrics.horizontalAdvance(u' ');
    Miara = FlowText::MeasureWith(Czcionka);
    CreateComponents();
    FinishCreation();
    Host().SetButtonGlyph(btnDrukuj, u"IMG_Drukuj"_s, 1);
    Host().SetButtonGlyph(btnZwroty, u"IMG_Slownik"_s, 1);
    Reset();
    StartFirstUseNotice();
}

TfrmWpisywanie::~TfrmWpisywanie() = default;

void TfrmWpisywanie::CreateComponents()
{
    btnMedia2 = CreateWordScreenTop();
    // Filtered so that a click on the background commits the open gap (see eventFilter).
    if (auto *background = findChild<QLabel *>(u"IMG_Tlo"_s, Qt::FindDirectChildrenOnly))
        background->installEventFilter(this);

    Obszar = new TPaintArea(this, {.Paint = [this](QPainter &painter) { ObszarPaint(painter); },
                                   .MouseDown = [this](QMouseEvent *event) { ObszarMouseDown(event); },
                                   .MouseMove = [this](QMouseEvent *event) { ObszarMouseMove(event); },
                                   .Wheel = [this](QWheelEvent *event) { ObszarWheel(event); }});
    Obszar->setGeometry(ObszarPlace);

    ScrollBar = CreateScrollBar(QRect(760, 190, 21, 522));
    ScrollBar->installEventFilter(this);
    connect(ScrollBar, &QAbstractSlider::valueChanged, this, [this](int position) {
        // The bar counts whole lines: position 2 with a line height of 25 gives an offset of 50,
        // and the edit box moves with the text.
        Przesuniecie = position * WysokoscLinii;
        PlaceEditBox();
        Obszar->update();
    });

    CreateResultPanel();
    btnDrukuj = CreateButton(u"btnDrukuj"_s, QRect(808, 252, 200, 50));
    btnDrukuj->SetCaption(Utils::GetInterfaceText(47));
    CreatePrintChoice(
        btnDrukuj, [this] { btnDrukujClick(); }, [this] { btnKartaPracyClick(); });
    btnZwroty = CreateButton(u"btnZwroty"_s, QRect(808, 338, 200, 50));
    btnZwroty->SetCaption(Utils::GetInterfaceText(113));
    btnZwroty->hide();
    connect(btnZwroty, &QAbstractButton::clicked, this, &TfrmWpisywanie::btnZwrotyClick);
    CreateCheckButtons(QRect(808, 670, 200, 50), QRect(808, 614, 200, 50));

    // Never shown; it only holds the field picture that PictureNamed hands out for FieldPicture.
    IMG_Pole = new QLabel(this);
    IMG_Pole->setObjectName(u"IMG_Pole"_s);
    IMG_Pole->setPixmap(EmptyFieldPicture());
    IMG_Pole->resize(FieldWidth, FieldHeight);
    IMG_Pole->hide();

    // The edit box lies over the gap's field inside the text area, so it scrolls and is cut
    // off with the text.
    Edit1 = new QLineEdit(Obszar);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->resize(75, EditHeight);
    QFont verdana(u"Verdana"_s);
    verdana.setPixelSize(12);
    Edit1->setFont(verdana);
    Edit1->setFrame(false);
    // A transparent background lets the field picture drawn beneath show through the box.
    Edit1->setStyleSheet(
        u"QLineEdit { background: transparent; color: rgb(7,108,255); padding-left: 3px; }"_s);
    Edit1->hide();
    // Filtered to catch the box losing focus, which commits its answer.
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::returnPressed, this, &TfrmWpisywanie::MoveOn);
}

void TfrmWpisywanie::Reset()
{
    ClearInstruction();
    StartNewRun();
    Tekst = TGapText();
    Zwroty.clear();
    Przesuniecie = 0;
    WysokoscTresci = 0;
    // Blocked so zeroing does not fire the handler's PlaceEditBox and repaint mid-reset.
    ScrollBar->blockSignals(true);
    ScrollBar->SetPosition(0);
    ScrollBar->SetMax(0);
    ScrollBar->blockSignals(false);
    ScrollBar->hide();
    Edit1->hide();
    Edit1->clear();
    btnZwroty->hide();
    SetCheckState(CheckState::Checking);
}

bool TfrmWpisywanie::LoadFile(const QString &path)
{
    PlikCwiczenia = path;
    const int instructionLanguage = 1; // InstructionLanguage: never changed by the program
    WpisywanieReadResult read =
        ReadWpisywanieFile(path, instructionLanguage, Host().Settings().TranslationLanguage);
    // On a failed read the screen goes on with an empty exercise; the caller gets false.
    if (!read.Ok()) {
        ReportLoadFault(path);
        read.Exercise = Struct_Wpisywanie();
    }
    const Struct_Wpisywanie &exercise = read.Exercise;

    ShowFileInstruction(exercise.MediaFile, exercise.Instruction, exercise.Hint, read.Ok());

    // The package's title heads the printed page, or the exercise's own outside a package.
    NaglowekWydruku = PrintedTitle(path);

    Zwroty = exercise.PhraseList;
    // The phrase button appears only when the file has phrases.
    btnZwroty->setVisible(!Zwroty.isEmpty());
    Tekst.Load(exercise.Text);
    Obszar->show();
    Obszar->update();
    return read.Ok();
}

void TfrmWpisywanie::LayOutOnce()
{
    // The area is fitted first, so the layout and the scroll range use its final size.
    FitObszarUnderInstruction();
    Tekst.PlaceEditPosition(Tekst.FirstEmptyGap());
    LayOut();
    UpdateScrollBar();
    Obszar->update();
}

void TfrmWpisywanie::FitObszarUnderInstruction()
{
    // An instruction of more than one line pushes the text down, once per screen.
    if (ObszarDopasowany || Instruction()->isHidden())
        return;
    // The caption is measured with word wrap at the label's width; a height of up to 27 leaves the
    // area where it is.
    const QFontMetrics metrics(Instruction()->font());
    const int textHeight = metrics
                               .boundingRect(QRect(0, 0, Instruction()->width(), 1000), Qt::TextWordWrap,
                                             Instruction()->Caption())
                               .height();
    if (textHeight <= 27)
        return;
    // Set before the move check, so the instruction is measured at most once even when nothing
    // moves.
    ObszarDopasowany = true;
    const int top = Instruction()->y() + textHeight + 20;
    const int moved = top - Obszar->y();
    if (moved <= 0)
        return;
    // For an instruction at y 150 with text height 45, top becomes 215 and moved is 25, so a
    // 520-high area shrinks to 475 and the bar gets 477, two more than the area as at creation.
    Obszar->setGeometry(Obszar->x(), top, Obszar->width(), Obszar->height() - moved - 20);
    ScrollBar->setGeometry(ScrollBar->x(), top, ScrollBar->width(), Obszar->height() + 2);
}

GapTyping::Metrics TfrmWpisywanie::Measures()
{
    Metrics m;
    m.TextWidth = Miara;
    m.LineHeight = WysokoscLinii;
    m.WordSpacing = Odstep;
    m.Width = Obszar->width();
    m.FieldWidth = FieldWidth;
    const QImage ok = PictureNamed(RightMark.toString());
    // Falls back to a width of 24 when the mark picture is missing.
    m.MarkWidth = ok.isNull() ? 24 : ok.width();
    m.PictureSize = [this](const QString &name) {
        const QImage image = PictureNamed(name);
        return image.isNull() ? QSize() : image.deviceIndependentSize().toSize();
    };
    return m;
}

FlowText::Layout TfrmWpisywanie::LayOut()
{
    FlowText::Layout layout = Tekst.LayOut(Measures());
    WysokoscTresci = layout.ContentHeight;
    return layout;
}

QImage TfrmWpisywanie::PictureNamed(const QString &name)
{
    // Field pictures come from IMG_Pole, marks from the host, and all other names from the
    // Wpis_gfx folder; each result, null included, is cached once per name.
    auto it = Obrazki.find(name);
    if (it != Obrazki.end())
        return *it;
    QImage image;
    if (name == FieldPicture)
        image = IMG_Pole->pixmap().toImage();
    else if (name == RightMark || name == WrongMark || name == InfoMark)
        image = Host().Picture(name).toImage();
    else
        image =
            Utils::LoadScaledPicture(Utils::ProgramPath(u"\\Gfx\\Wpis_gfx\\"_s + name)); // null when missing
    return *Obrazki.insert(name, image);
}

QRect TfrmWpisywanie::GapRect(int index) const
{
    if (index < 0 || index >= Tekst.Words().size())
        return {};
    // HitRect is in content coordinates: a top of 300 at offset 100 becomes 200 on Obszar.
    return Tekst.Words()[index].HitRect.translated(0, -Przesuniecie);
}

void TfrmWpisywanie::ScrollTo(int position)
{
    // Setting the position fires the valueChanged handler, which moves the offset and the edit
    // box.
    ScrollBar->SetPosition(std::clamp(position, 0, ScrollBar->Max()));
}

void TfrmWpisywanie::UpdateScrollBar()
{
    const int lines = FlowText::ScrollLines(WysokoscTresci, Obszar->height(), WysokoscLinii);
    ScrollBar->SetMax(lines);
    ScrollBar->setVisible(lines > 0);
}

void TfrmWpisywanie::ObszarPaint(QPainter &painter)
{
    painter.setRenderHint(QPainter::TextAntialiasing);
    const FlowText::Layout layout = LayOut();
    FlowText::Paint(painter, layout, Czcionka, FlowText::Palette(), Przesuniecie, Obszar->height(),
                    [this](const QString &name) { return PictureNamed(name); });
    // Slowka and GapsPainted are rebuilt on each paint, in area coordinates, so clicks hit what
    // was drawn.
    FlowText::FillWordPositions(Slowka, layout, Przesuniecie, Obszar->height());
    GapsPainted.clear();
    for (int index : Tekst.Gaps())
        GapsPainted.append({index, Tekst.Words()[index].HitRect.translated(0, -Przesuniecie)});
}

int TfrmWpisywanie::PaintedGapAt(QPoint point) const
{
    // The first rectangle that holds the point wins.
    for (const auto &[index, rect] : GapsPainted) {
        if (rect.contains(point))
            return index;
    }
    return -1;
}

void TfrmWpisywanie::ObszarMouseDown(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        LookUpWordAt(Slowka, point);
        return;
    }
    // Once the text is no longer editable, left clicks do nothing.
    if (!Tekst.Editable())
        return;
    // The learner clicked what he sees: the gaps as last painted. Committing the open gap (here,
    // or already when the box lost the focus to this click) may move the text after it.
    const int gap = PaintedGapAt(point);
    EndEditing();
    if (gap >= 0)
        StartEditing(gap);
    else
        Obszar->update();
}

void TfrmWpisywanie::ObszarMouseMove(QMouseEvent *event)
{
    // Hints are looked up in content coordinates, gaps in area coordinates.
    const QPoint content = event->position().toPoint() + QPoint(0, Przesuniecie);
    Obszar->setCursor(PaintedGapAt(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor
                                                                     : Qt::ArrowCursor);
    const QString hint = Tekst.HintAt(content);
    // The tooltip is touched only when the hint changes, not on every move.
    if (hint != Obszar->toolTip()) {
        Obszar->setToolTip(hint);
        if (!hint.isEmpty())
            TMyHint::RefreshHint(Obszar);
    }
}

void TfrmWpisywanie::ObszarWheel(QWheelEvent *event)
{
    if (!ScrollBar->isVisibleTo(this))
        return;
    const int delta = event->angleDelta().y();
    // One line per wheel event, whatever the delta; turning down moves forward.
    if (delta != 0)
        ScrollTo(ScrollBar->Position() + (delta < 0 ? 1 : -1));
    event->accept();
}

void TfrmWpisywanie::EditGap(int index)
{
    if (!Tekst.Editable())
        return;
    EndEditing();
    StartEditing(index);
}

void TfrmWpisywanie::StartEditing(int index)
{
    // BeginEdit may leave the editor closed, for example when the gap cannot be edited; then the
    // box stays hidden.
    const QString answer = Tekst.BeginEdit(index);
    if (!Tekst.EditorOpen())
        return;
    // The box must be seen whole: the text scrolls a line at a time until it is.
    LayOut();
    UpdateScrollBar();
    const QRect field = Tekst.Words()[index].HitRect;
    // With an area height of 400, a line of 25 and a field top of 390 at offset 0, 390 + 22 > 400
    // scrolls one line, and 365 + 22 then fits.
    while (field.top() + EditHeight - Przesuniecie > Obszar->height() &&
           ScrollBar->Position() < ScrollBar->Max())
        ScrollTo(ScrollBar->Position() + 1);
    while (field.top() - Przesuniecie < 0 && ScrollBar->Position() > 0)
        ScrollTo(ScrollBar->Position() - 1);
    Edit1->setText(answer);
    // Selected so typing replaces the stored answer.
    Edit1->selectAll();
    PlaceEditBox();
    Edit1->show();
    Edit1->setFocus(Qt::OtherFocusReason);
    Obszar->update();
}

void TfrmWpisywanie::PlaceEditBox()
{
    if (!Tekst.EditorOpen()) {
        Edit1->hide();
        return;
    }
    const QRect field = Tekst.Words()[Tekst.EditIndex()].HitRect;
    Edit1->setGeometry(field.left(), field.top() - Przesuniecie, FieldWidth, EditHeight);
}

void TfrmWpisywanie::EndEditing()
{
    if (!Tekst.EditorOpen())
        return;
    // Committing may change the gap's width and move the text after it, hence the new layout.
    Tekst.Commit(Edit1->text());
    Edit1->hide();
    LayOut();
    UpdateScrollBar();
    Obszar->update();
}

QString TfrmWpisywanie::EditText() const
{
    // Empty when no gap is open, so a hidden box's stale text is never used.
    return Tekst.EditorOpen() ? Edit1->text() : QString();
}

void TfrmWpisywanie::MoveOn()
{
    if (!Tekst.Editable())
        return;
    // MoveOn commits the text and returns the next gap to open, or a negative value when there is
    // none.
    const int next = Tekst.MoveOn(EditText());
    Edit1->hide();
    LayOut();
    UpdateScrollBar();
    Obszar->update();
    if (next >= 0)
        StartEditing(next);
    else
        setFocus(Qt::OtherFocusReason);
}

bool TfrmWpisywanie::focusNextPrevChild(bool)
{
    // Tab anywhere on the screen keeps the gap and goes on to the next empty one.
    MoveOn();
    // Returning true stops Qt from moving focus itself.
    return true;
}

void TfrmWpisywanie::btnSprClick()
{
    if (CheckButtonState() == CheckState::Checked) {
        // Again: the same text afresh.
        Reset();
        LoadFile(PlikCwiczenia);
        LayOutOnce();
        return;
    }
    const LearnerSettings &settings = Host().Settings();
    const CheckResult result =
        Tekst.Check(EditText(), {settings.UsePunctuation != 0, settings.MatchCase != 0});
    Edit1->hide();
    // A text without gaps has nothing to score: no score is shown or stored.
    SetCheckState(CheckState::Checked, result.Percent && *result.Percent < 100);
    if (result.Percent) {
        PlaySkinSound(u"WAV_WYNIK"_s);
        ShowResult(*result.Percent); // recorded by the host at once
    }
    LayOut();
    UpdateScrollBar();
    Obszar->update();
}

void TfrmWpisywanie::btnPoprawClick()
{
    Tekst.ShowRightAnswers();
    SetCheckState(CheckState::Checked, false);
    LayOut();
    UpdateScrollBar();
    Obszar->update();
}

GapTyping::PictureLink TfrmWpisywanie::PrintedPictures()
{
    // A name with no file behind it links to an empty string.
    return [](const QString &name) {
        const QString file = Utils::ProgramPath(u"\\Gfx\\Wpis_gfx\\"_s + name);
        return QFileInfo(file).isFile() ? QUrl::fromLocalFile(file).toString() : QString();
    };
}

void TfrmWpisywanie::btnDrukujClick()
{
    // Committed first so an answer still in the box is printed.
    EndEditing();
    PrintPage(Tekst.PrintPage(NaglowekWydruku, PrintedPictures()), NaglowekWydruku);
}

void TfrmWpisywanie::btnKartaPracyClick()
{
    EndEditing();
    // Without an instruction the worksheet gets an empty one.
    const QString instruction = Instruction() ? Instruction()->Caption() : QString();
    PrintPage(Worksheets::Page(Tekst.Worksheet(NaglowekWydruku, instruction, PrintedPictures())),
              NaglowekWydruku);
}

void TfrmWpisywanie::btnZwrotyClick()
{
    EndEditing();
    OpenMiniDictionary(Zwroty, this);
}

bool TfrmWpisywanie::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::FocusOut) {
        // Leaving the box keeps its answer; a window that only lost its activation (minimised,
        // a message over it) comes back with the box as it was.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            EndEditing();
    } else if ((watched == ScrollBar || watched->objectName() == u"IMG_Tlo"_s) &&
               event->type() == QEvent::MouseButtonPress) {
        // A press on the scroll bar or background commits before it takes effect.
        EndEditing();
    }
    // Events are always passed on, never consumed here.
    return TExerciseScreen::eventFilter(watched, event);
}

void TfrmWpisywanie::closeEvent(QCloseEvent *event)
{
    TExerciseScreen::closeEvent(event);
    Edit1->hide();
    // The text is emptied after the base close has run.
    Tekst = TGapText();
}
