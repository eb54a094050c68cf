/*
 * Runs an uncovering exercise: a definition is played, the learner clicks the matching word strip,
 * and a right answer replaces that strip's face with a slice of a hidden picture. LoadFile resets
 * the screen, reads the file, picks a layout by the number of definitions, loads the hidden
 * picture, and starts a TUncoveringRun. It then builds one strip button per word in the run's
 * column order. WordClick passes each click to the run, updates the score and plays the next
 * definition; when the run finishes, the result is shown and btnSpr reloads the same file. The
 * translation bubble is found by its name, IMG_Dymek, and is raised above the strips whenever they
 * are built or moved.
 */
#include "exercises/words/uFrmOdkrywanka.h"

#include "exercises/frame/ExerciseHost.h"
#include "exercises/words/OdkrywankaImage.h"
#include "learner/Struct_Config.h"
#include "skin/AALabel.h"
#include "skin/VelDymek.h"
#include "skin/VelProgress.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/SystemMessage.h"
#include "utils/Utils.h"
#include "utils/UtilsGui.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

using namespace Qt::StringLiterals;
using namespace UncoveringModel;

namespace {

// Loads the named background from the program's Gfx folder. If that gives a null image, it paints
// a 1024×718 vertical gradient from light blue to near white, the size of IMG_Tlo, so the screen
// always has a background.
QPixmap LayoutBackground(const QString &name)
{
    QImage picture = Utils::LoadScaledPicture(Utils::ProgramPath(u"\\Gfx\\"_s + name));
    if (picture.isNull()) {
        picture = QImage(1024, 718, QImage::Format_RGB32);
        QPainter p(&picture);
        QLinearGradient sky(0, 0, 0, 718);
        sky.setColorAt(0, QColor(214, 236, 248));
        sky.setColorAt(1, QColor(246, 251, 254));
        p.fillRect(picture.rect(), sky);
    }
    return QPixmap::fromImage(picture);
}

} // namespace

// Order matters: Reset needs btnSpr, btnMedia and the result panel built by CreateComponents, and
// ApplyLayout needs IMG_Tlo.
TfrmOdkrywanka::TfrmOdkrywanka(IExerciseHost &host, QWidget *parent) : TExerciseScreen(KindCode, host, parent)
{
    CreateComponents();
    FinishCreation();
    Reset();
    ApplyLayout();
}

TfrmOdkrywanka::~TfrmOdkrywanka() = default;

void TfrmOdkrywanka::CreateComponents()
{
    IMG_Tlo = new Utils::TPictureLabel(this);
    IMG_Tlo->setObjectName(u"IMG_Tlo"_s);
    IMG_Tlo->setGeometry(0, 50, 1024, 718);
    IMG_Tlo->setScaledContents(true);

    CreateTitleBar();
    CreateInstruction(QRect(56, 95, 531, 27))->SetFontColor(Qt::white);

    btnMedia = CreateListenButton(u"btnMedia"_s, QRect(764, 112, 200, 50));
    btnMedia->SetCaption(Utils::GetInterfaceText(42));
    btnSpr = CreateButton(u"btnSpr"_s, QRect(764, 675, 200, 50));
    btnSpr->SetCaption(Utils::GetInterfaceText(3));
    connect(btnSpr, &QAbstractButton::clicked, this, [this] { btnSprClick(); });
    CreateResultPanel(QRect(749, 56, 259, 90));

    // Builds a hidden label sized to its picture, so the picture is held by a child of the form
    // without being shown.
    const auto hidden = [this](const QString &name, const QImage &picture) {
        auto *label = new QLabel(this);
        label->setObjectName(name);
        label->setPixmap(QPixmap::fromImage(picture));
        label->resize(picture.size());
        label->hide();
        return label;
    };
    Panel_Up = hidden(u"Panel_Up"_s, TOdkrywankaImage::PanelUp());
    Panel_Hover = hidden(u"Panel_Hover"_s, TOdkrywankaImage::PanelHover());
    Panel_Full = hidden(u"Panel_Full"_s, TOdkrywankaImage::PanelFull());
    // Hidden label that only carries a 16-pixel Verdana font.
    BtnFont = new QLabel(this);
    BtnFont->setObjectName(u"BtnFont"_s);
    QFont verdana(u"Verdana"_s);
    verdana.setPixelSize(16);
    BtnFont->setFont(verdana);
    BtnFont->hide();
}

void TfrmOdkrywanka::Reset()
{
    // Hides the bubble and frees the old strips before the run is cleared, so no strip stays on
    // screen for the empty run.
    HideBubble();
    FreeButtons();
    StartNewRun();
    ResultPanel()->SetWynik(0);
    btnSpr->hide();
    btnSpr->SetTag(1); // the button only ever starts again
    Host().SetButtonGlyph(btnSpr, u"IMG_JeszczeRaz"_s, 1);
    btnMedia->show();
    Gra = TUncoveringRun();
    Ukryty = QImage();
}

bool TfrmOdkrywanka::LoadFile(const QString &path)
{
    // Reset comes first, so a reload, including the again button, starts from no strips and a zero
    // score.
    Reset();
    PlikCwiczenia = path;
    const int instructionLanguage = 1; // InstructionLanguage: never changed by the program
    OdkrywankaReadResult read =
        ReadOdkrywankaFile(path, instructionLanguage, Host().Settings().TranslationLanguage);
    // On a failed read the exercise is emptied, so the code below builds an empty run and no
    // strips instead of using partial data.
    if (!read.Ok()) {
        ReportLoadFault(path);
        read.Exercise = Struct_Odkrywanka();
    }
    SetInstruction(read.Exercise.Instruction, read.Exercise.Hint);
    Instruction()->setVisible(read.Ok());

    // The layout is chosen from the definition count; the current Uklad.Index is passed on to the
    // next choice.
    Uklad = LayoutFor(int(read.Exercise.Definitions.size()), Uklad.Index);
    ApplyLayout();
    if (read.Ok()) {
        const QString picture =
            Utils::ResolvePath(Utils::ProgramPath(u"\\Gfx\\Odkrywanki_gfx"_s), UncoveringPictureName(path));
        Ukryty = QFileInfo(picture).isFile() ? Utils::LoadScaledPicture(picture) : QImage();
        // A missing or unreadable hidden picture also empties the exercise, so no strip can be
        // uncovered without a picture.
        if (Ukryty.isNull()) {
            Utils::ShowSystemError(u"Brak pliku z grafiką! ("_s + QFileInfo(path).fileName() + u")"_s);
            read.Exercise = Struct_Odkrywanka();
        }
    }
    // The run is built from whatever definitions are left, possibly none, with the screen's random
    // source.
    Gra = TUncoveringRun(read.Exercise.Definitions, Random());
    BuildButtons();
    // Without words nothing plays.
    btnMedia->setVisible(!Przyciski.isEmpty());
    return read.Ok();
}

void TfrmOdkrywanka::LayOutOnce()
{
    // Plays the first definition once the screen is laid out.
    btnMediaClick();
}

void TfrmOdkrywanka::ApplyLayout()
{
    IMG_Tlo->setPixmap(LayoutBackground(Uklad.Background));
    btnMedia->move(btnMedia->x(), Uklad.MediaTop);
    btnSpr->move(btnSpr->x(), Uklad.AgainTop);
}

void TfrmOdkrywanka::BuildButtons()
{
    const QList<TDefinicja> &words = Gra.Definitions();
    // place is the strip's position in the column; index is the definition it shows. For example,
    // with column order {2, 0, 1}, place 0 shows word 2 and a click on it reports index 2.
    for (int place = 0; place < Gra.ColumnOrder().size(); ++place) {
        const int index = Gra.ColumnOrder()[place];
        auto *button = new TOdkrywankaImage(index, place, words[index].Word, this);
        button->move(ButtonLeft, ButtonTop(Uklad, place));
        connect(button, &QAbstractButton::clicked, this, [this, index] { WordClick(index); });
        connect(button, &TOdkrywankaImage::LeftPressed, this,
                [this, button](QPoint at) { StripLeftPressed(button, at); });
        connect(button, &TOdkrywankaImage::RightPressed, this,
                [this, button](QPoint at) { StripRightPressed(button, at); });
        // Moving off the word's hover area inside a strip hides the translation bubble.
        connect(button, &TOdkrywankaImage::PointerMoved, this, [this](QPoint at) {
            if (!TOdkrywankaImage::WordHoverArea.contains(at))
                HideBubble();
        });
        connect(button, &TOdkrywankaImage::PointerLeft, this, [this] { HideBubble(); });
        button->show();
        Przyciski.append(button);
    }
    // The bubble stands above the strips.
    if (auto *bubble = findChild<TVelDymek *>(u"IMG_Dymek"_s))
        bubble->raise();
}

void TfrmOdkrywanka::FreeButtons()
{
    for (TOdkrywankaImage *button : std::as_const(Przyciski)) {
        // The buttons leave the screen at once; they are freed when the event loop is back,
        // in case one of them is handling an event now.
        button->hide();
        // Clearing the name and the parent takes the strip out of the form's children at once,
        // before deferred deletion frees it.
        button->setObjectName(QString());
        button->setParent(nullptr);
        button->deleteLater();
    }
    Przyciski.clear();
}

TOdkrywankaImage *TfrmOdkrywanka::WordButton(int index) const
{
    // Linear search by the definition index stored in the tag. It returns nullptr when no strip
    // has that index, which Uncover ignores.
    for (TOdkrywankaImage *button : Przyciski) {
        if (button->Tag() == index)
            return button;
    }
    return nullptr;
}

void TfrmOdkrywanka::btnMediaClick()
{
    const int current = Gra.Current();
    // Plays only while a definition is current (index 0 or more) and the run has not finished.
    if (current >= 0 && !Gra.IsFinished())
        PlayExerciseMedia(Gra.Definitions()[current].DefinitionRecording, false);
}

void TfrmOdkrywanka::WordClick(int index)
{
    const TUncoveringRun::ClickOutcome outcome = Gra.Click(index);
    // Clicks the run does not accept change nothing on screen.
    if (!outcome.Accepted)
        return;
    // The percent is read after the click, so it already counts this answer; it is 0 when the run
    // has no percent yet.
    const int percent = Gra.Percent().value_or(0);
    if (outcome.Right) {
        PlaySkinSound(u"WAV_OK"_s);
        Uncover(WordButton(index));
    } else {
        PlaySkinSound(u"WAV_ZLE"_s);
    }
    // When the run finishes, the media button goes and the again button appears; otherwise the
    // score is updated and play moves on.
    if (outcome.Finished) {
        btnMedia->hide();
        ShowResult(percent); // recorded at once
        PlaySkinSound(u"WAV_WYNIK"_s);
        btnSpr->show();
        return;
    }
    ResultPanel()->SetWynik(percent);
    btnMediaClick(); // the next definition at once
}

void TfrmOdkrywanka::Uncover(TOdkrywankaImage *button)
{
    if (!button)
        return;
    // The tag is the definition index and Place() is the strip's position in the column. Together
    // they choose the word, the definition and the slice of the hidden picture.
    const TDefinicja &word = Gra.Definitions()[button->Tag()];
    button->Uncover(TOdkrywankaImage::UncoveredStrip(Ukryty, button->Place(), word.Word, word.Definition,
                                                     button->devicePixelRatioF()));
    // Moves the strip from the button column to the strip column, at the same place.
    button->move(StripLeft, StripTop(Uklad, button->Place()));
    // A strip lower in the column stands over the button above it, as a stack of cards.
    button->raise();
    if (auto *bubble = findChild<TVelDymek *>(u"IMG_Dymek"_s))
        bubble->raise();
}

void TfrmOdkrywanka::StripLeftPressed(TOdkrywankaImage *button, QPoint at)
{
    HideBubble();
    // Only a press inside the definition area replays the recording; any left press hides the
    // bubble.
    if (TOdkrywankaImage::DefinitionArea.contains(at))
        PlayExerciseMedia(Gra.Definitions()[button->Tag()].DefinitionRecording, false);
}

void TfrmOdkrywanka::StripRightPressed(TOdkrywankaImage *button, QPoint at)
{
    // With translation language 255, right presses do nothing.
    if (Host().Settings().TranslationLanguage == 255)
        return;
    auto *bubble = findChild<TVelDymek *>(u"IMG_Dymek"_s);
    if (!bubble)
        return;
    // A right press while the bubble is showing only hides it, wherever it lands.
    if (!bubble->isHidden()) {
        bubble->hide();
        return;
    }
    if (!TOdkrywankaImage::WordArea.contains(at))
        return;
    // The press point is in strip coordinates; adding the strip's position turns it into form
    // coordinates for the bubble.
    const QPoint point = at + button->pos();
    bubble->ShowBubble(point.x(), point.y(), Gra.Definitions()[button->Tag()].Translation);
    bubble->raise();
}

void TfrmOdkrywanka::HideBubble()
{
    if (auto *bubble = findChild<TVelDymek *>(u"IMG_Dymek"_s))
        bubble->hide();
}

void TfrmOdkrywanka::btnSprClick()
{
    // Again: the score of the run just ended is already recorded; the new run's will be too.
    LoadFile(PlikCwiczenia);
    LayOutOnce();
}

void TfrmOdkrywanka::showEvent(QShowEvent *event)
{
    TExerciseScreen::showEvent(event);
    // The title bar hands btnSpr the check picture; here it is the again button.
    Host().SetButtonGlyph(btnSpr, u"IMG_JeszczeRaz"_s, 1);
}

void TfrmOdkrywanka::closeEvent(QCloseEvent *event)
{
    TExerciseScreen::closeEvent(event);
    // The bubble is hidden after the base class has handled the close.
    HideBubble();
}
