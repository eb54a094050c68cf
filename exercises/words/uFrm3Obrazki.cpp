/*
 * Drives the three-pictures screen. The constructor builds the background, three picture labels
 * under three clickable frames, the two sentence labels, the notebook and the buttons; Reset then
 * clears them and replaces the run with an empty one. LoadFile reads the turns into a
 * TThreePicturesRun, and LayOutOnce starts the first turn while the run has not started. Each turn
 * shows the run's pictures and plays its recording. A pick comes by click through the event filter
 * or by key, and goes through PickFrame, which asks the run for the outcome, marks the frames,
 * shows the sentence and translation and updates the score. btnSpr or Enter moves to the next turn
 * until the run reports it is finished.
 */
#include "exercises/words/uFrm3Obrazki.h"

#include "exercises/frame/ExerciseHost.h"
#include "learner/LearnerExtras.h"
#include "learner/Struct_Config.h"
#include "learner/TUser.h"
#include "media/uFrmAnalizator.h"
#include "skin/AALabel.h"
#include "skin/Vel3ObrazkiFrame.h"
#include "skin/VelProgress.h"
#include "skin/VelResButton.h"
#include "skin/VelZeszytStatystyki.h"
#include "skin/uSkin.h"
#include "utils/Utils.h"
#include "utils/UtilsGui.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;
using ThreePicturesModel::TThreePicturesRun;

namespace {

// Every picture place has this logical size: the labels are created with it and TurnPicture fits
// pictures into it.
constexpr QSize PictureSize(160, 200);

// The screen's fixed background; a soft sky when the installation lacks it.
QPixmap FixedBackground()
{
    QImage picture = Utils::LoadScaledPicture(Utils::ProgramPath(u"\\Gfx\\bg_3obrazki.bmp"_s));
    // A null image means the file could not be loaded. The drawn sky has the same 1024 x 718 size
    // as IMG_Tlo, so the scaled label shows it undistorted.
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

// A picture of the turn, fitted into its 160 x 200 place; a file that is missing or does not
// decode leaves the place empty and the turn goes on.
QPixmap TurnPicture(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QImage picture =
        Utils::LoadScaledPicture(Utils::ResolvePath(Utils::MediaPath(u"\\Media\\3Obrazki"_s), name));
    if (picture.isNull())
        return {};
    // A picture that already measures 160 x 200 logical pixels is used as it stands. For example,
    // a 320 x 400 image with device pixel ratio 2 has that logical size and is not scaled.
    if (picture.deviceIndependentSize().toSize() == PictureSize)
        return QPixmap::fromImage(picture);
    // Fitted in device pixels, so a variant drawn for the screen keeps its detail.
    const qreal scale = picture.devicePixelRatio();
    // With ratio 2 the target is 320 x 400 device pixels. KeepAspectRatio turns a 400 x 400 source
    // into 320 x 320, which shows as 160 x 160 in the centred label.
    QImage fitted = picture.scaled(PictureSize * scale, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Setting the ratio again makes the device-pixel result count as at most 160 x 200 logical
    // pixels.
    fitted.setDevicePixelRatio(scale);
    return QPixmap::fromImage(fitted);
}

// Makes a hidden, transparent, word-wrapping label in 17-pixel Trebuchet MS for the sentence or
// its translation; PickFrame shows it after a pick.
TAALabel *SentenceLabel(QWidget *parent, const QString &name, const QRect &place)
{
    auto *label = new TAALabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    QFont trebuchet(u"Trebuchet MS"_s);
    trebuchet.setPixelSize(17);
    label->SetFont(trebuchet);
    label->SetFontColor(Qt::black);
    label->SetWordWrap(true);
    label->SetTransparent(true);
    label->hide();
    return label;
}

} // namespace

// Reset touches the labels, frames and buttons that CreateComponents makes, so it has to run after
// it.
Tfrm3Obrazki::Tfrm3Obrazki(IExerciseHost &host, QWidget *parent) : TExerciseScreen(KindCode, host, parent)
{
    CreateComponents();
    FinishCreation();
    Reset();
}

Tfrm3Obrazki::~Tfrm3Obrazki() = default;

void Tfrm3Obrazki::CreateComponents()
{
    IMG_Tlo = new Utils::TPictureLabel(this);
    IMG_Tlo->setObjectName(u"IMG_Tlo"_s);
    IMG_Tlo->setGeometry(0, 50, 1024, 718);
    IMG_Tlo->setScaledContents(true);
    IMG_Tlo->setPixmap(FixedBackground());

    CreateTitleBar();
    CreateInstruction(QRect(76, 87, 443, 27))->SetFontColor(Qt::white);

    // The pictures first: each frame stands over its picture and takes the clicks.
    const int frameLeft[3] = {76, 387, 695};
    // The pictures sit inside their frames: frame tops are at 178 and picture tops at 227, and
    // each picture's left edge is 43 to 45 pixels right of its frame's left edge.
    const int pictureLeft[3] = {120, 430, 740};
    const TStylRamki styles[3] = {ft3obA, ft3obB, ft3obC};
    for (int n = 0; n < 3; ++n) {
        Obrazki[n] = new Utils::TPictureLabel(this);
        Obrazki[n]->setObjectName(u"B%1"_s.arg(n + 1));
        Obrazki[n]->setGeometry(QRect(QPoint(pictureLeft[n], 227), PictureSize));
        Obrazki[n]->setAlignment(Qt::AlignCenter);
    }
    for (int n = 0; n < 3; ++n) {
        Ramki[n] = new TVel3ObrazkiFrame(this);
        Ramki[n]->setObjectName(u"R%1"_s.arg(n + 1));
        Ramki[n]->setGeometry(frameLeft[n], 178, 248, 296);
        Ramki[n]->SetStylRamki(styles[n]);
        Ramki[n]->setCursor(Qt::PointingHandCursor);
        // The screen filters each frame's events; eventFilter turns enter, leave and left presses
        // into hover states and picks.
        Ramki[n]->installEventFilter(this);
    }

    ZD1 = SentenceLabel(this, u"ZD1"_s, QRect(195, 536, 534, 65));
    ZD2 = SentenceLabel(this, u"ZD2"_s, QRect(195, 617, 534, 65));

    Statystyki = new TVelZeszytStatystyki(this);
    Statystyki->setObjectName(u"Statystyki"_s);
    Statystyki->setGeometry(0, 515, 155, 200);
    Statystyki->SetShowPowtorki(false);
    Statystyki->SetTextPoprawnie(Utils::GetInterfaceText(104));
    Statystyki->SetTextBlednie(Utils::GetInterfaceText(105));
    Statystyki->SetTextOgolnie(Utils::GetInterfaceText(106));
    Statystyki->SetTextStatystyka(Utils::GetInterfaceText(107));

    btnMedia = CreateListenButton(u"btnMedia"_s, QRect(790, 520, 200, 50));
    btnMedia->SetCaption(Utils::GetInterfaceText(42));

    // The voice analyser compares the learner's voice with the turn's recording: its button
    // is shown to a learner who asked for it in the settings, F5 opens it whatever the setting.
    btnAnalizator = CreateButton(u"btnAnalizator"_s, QRect(790, 592, 200, 50));
    btnAnalizator->SetCaption(Utils::GetInterfaceText(95));
    btnAnalizator->SetHint(Utils::GetInterfaceText(345));
    btnAnalizator->setVisible(Host().Extras().ShowAnalyser != 0);
    connect(btnAnalizator, &QAbstractButton::clicked, this, [this] { OpenAnalyser(); });

    btnSpr = CreateButton(u"btnSpr"_s, QRect(790, 665, 200, 50));
    connect(btnSpr, &QAbstractButton::clicked, this, [this] { btnSprClick(); });

    CreateResultPanel(QRect(723, 64, 259, 90));
}

// Hides the sentences, clears the frame marks and pictures, zeroes the notebook, and puts btnSpr
// back to hidden with its check caption and glyph.
void Tfrm3Obrazki::Reset()
{
    ZD1->hide();
    ZD2->hide();
    for (TVel3ObrazkiFrame *frame : Ramki)
        frame->SetStanRamki(fsNone);
    for (QLabel *picture : Obrazki)
        picture->clear();
    StartNewRun();
    Statystyki->SetPoprawnie(0);
    Statystyki->SetBlednie(0);
    Statystyki->SetXFactor(0);
    btnSpr->hide();
    btnSpr->SetTag(0);
    btnSpr->SetCaption(Utils::GetInterfaceText(43));
    Host().SetButtonGlyph(btnSpr, u"IMG_Sprawdz"_s, 1);
    btnMedia->SetCaption(Utils::GetInterfaceText(42));
    Przebieg = TThreePicturesRun();
}

bool Tfrm3Obrazki::LoadFile(const QString &path)
{
    // Reset comes first, so a file read into a screen that already played starts from blank frames
    // and a zero notebook.
    Reset();
    const int instructionLanguage = 1; // InstructionLanguage: never changed by the program
    ThreePicturesReadResult read =
        Read3ObrazkiFile(path, instructionLanguage, Host().Settings().TranslationLanguage);
    // On a read fault the exercise is replaced by an empty one, so the run gets no groups, and the
    // instruction, frames and listen button are hidden below.
    if (!read.Ok()) {
        ReportLoadFault(path);
        read.Exercise = Struct_3Obrazki();
    }
    SetInstruction(read.Exercise.Instruction, read.Exercise.Hint);
    Instruction()->setVisible(read.Ok());
    // The run takes the groups and the screen's random source; its first turn waits for
    // LayOutOnce.
    Przebieg = TThreePicturesRun(read.Exercise.Groups, Random());
    // Without turns nothing plays: the frames and the listen button stay away.
    for (TVel3ObrazkiFrame *frame : Ramki)
        frame->setVisible(read.Ok());
    btnMedia->setVisible(read.Ok());
    return read.Ok();
}

void Tfrm3Obrazki::LayOutOnce()
{
    // Only a run that has not started gets its first turn here, so a later layout pass does not
    // skip a turn.
    if (Przebieg.State() == TThreePicturesRun::Phase::NotStarted)
        StartTurn();
}

void Tfrm3Obrazki::StartTurn()
{
    // When the run starts no further turn, the screen stays as it is.
    if (!Przebieg.StartNextTurn())
        return;
    for (int n = 0; n < 3; ++n) {
        // Frames stay hidden while the new pictures are set and their marks cleared, then the
        // second loop shows all three.
        Ramki[n]->hide();
        // The run numbers frames 1 to 3, the arrays 0 to 2.
        Obrazki[n]->setPixmap(TurnPicture(Przebieg.PictureInFrame(n + 1)));
        Ramki[n]->SetStanRamki(fsNone);
    }
    for (int n = 0; n < 3; ++n) {
        Ramki[n]->show();
        // A frame the pointer already stands over shows it at once.
        if (Ramki[n]->underMouse())
            Ramki[n]->SetStanRamki(fsHover);
    }
    // The turn's recording plays on its own, as a press on the listen button does.
    btnMediaClick();
}

bool Tfrm3Obrazki::Answering() const
{
    return Przebieg.State() == TThreePicturesRun::Phase::Answering;
}

void Tfrm3Obrazki::btnMediaClick()
{
    const TGrupaObrazkow *turn = Przebieg.Current();
    // Without a current turn nothing plays.
    if (turn)
        PlayExerciseMedia(turn->Recording, false);
}

void Tfrm3Obrazki::PickFrame(int frame)
{
    // Picks count only while a turn waits for its answer, so the marks of a judged turn stay until
    // btnSpr moves on.
    if (!Answering())
        return;
    const TThreePicturesRun::PickOutcome outcome = Przebieg.Pick(frame);
    // The run may still refuse a pick, and then nothing on screen changes.
    if (!outcome.Accepted)
        return;
    if (outcome.Right) {
        Ramki[frame - 1]->SetStanRamki(fsDobrze);
        PlaySkinSound(u"WAV_OK"_s);
    } else {
        // A wrong pick marks two frames: the picked one wrong and the one the run names as right.
        Ramki[frame - 1]->SetStanRamki(fsZle);
        Ramki[outcome.RightFrame - 1]->SetStanRamki(fsDobrze);
        PlaySkinSound(u"WAV_ZLE"_s);
    }
    const TGrupaObrazkow &turn = *Przebieg.Current();
    ZD1->SetCaption(turn.Sentence + u"   "_s);
    ZD2->SetCaption(turn.Translation + u"   "_s);
    ZD1->show();
    ZD2->show();

    // A run without picks has no percent, and 0 is shown then. The same value goes to the result
    // panel and to the notebook's factor.
    const int percent = Przebieg.Percent().value_or(0);
    ResultPanel()->SetWynik(percent);
    Statystyki->SetBlednie(unsigned(Przebieg.Bad()));
    Statystyki->SetPoprawnie(unsigned(Przebieg.Good()));
    Statystyki->SetXFactor(unsigned(percent));

    // Before the last turn btnSpr appears to move on; after it btnSpr stays hidden and the final
    // result shows.
    if (!outcome.Finished) {
        btnSpr->show();
        return;
    }
    btnSpr->hide();
    ShowResult(percent); // the host records it when the learner leaves
    PlaySkinSound(u"WAV_WYNIK"_s);
}

void Tfrm3Obrazki::btnSprClick()
{
    // Enter calls this at any time, so it acts only on a judged turn; Enter pressed while
    // answering does nothing.
    if (Przebieg.State() != TThreePicturesRun::Phase::Judged)
        return;
    btnSpr->hide();
    ZD1->hide();
    ZD2->hide();
    StartTurn();
}

void Tfrm3Obrazki::OpenAnalyser()
{
    // Nothing opens without a current turn. The analyser gets the recording's path, the logged-in
    // user's id and the sentence.
    if (const TGrupaObrazkow *turn = Przebieg.Current())
        OpenVoiceAnalyser({Utils::ProgramPath(u"\\Media\\3Obrazki\\"_s + turn->Recording),
                           Host().LoggedInUser().Id,
                           turn->Sentence,
                           {}},
                          this);
}

void Tfrm3Obrazki::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        btnSprClick();
        event->accept();
        return;
    }
    // Keys 1 to 3 without Ctrl pick frames 1 to 3; for example Key_2 gives 2 - 1 + 1 = 2.
    if (key >= Qt::Key_1 && key <= Qt::Key_3 && !(event->modifiers() & Qt::ControlModifier)) {
        PickFrame(key - Qt::Key_1 + 1);
        event->accept();
        return;
    }
    if (key == Qt::Key_F5) {
        // A held F5 opens the analyser once, not once for each repeat.
        if (!event->isAutoRepeat())
            OpenAnalyser();
        event->accept();
        return;
    }
    if (key == Qt::Key_W && (event->modifiers() & Qt::ControlModifier)) {
        // Ctrl+W replays the recording only while the listen button shows, which LoadFile allows
        // only after a read without fault.
        if (!btnMedia->isHidden())
            btnMedia->click();
        event->accept();
        return;
    }
    TExerciseScreen::keyPressEvent(event);
}

bool Tfrm3Obrazki::eventFilter(QObject *watched, QEvent *event)
{
    // Only events on the three frames are handled here; the loop finds which frame got the event.
    for (int n = 0; n < 3; ++n) {
        if (watched != Ramki[n])
            continue;
        switch (event->type()) {
        case QEvent::Enter:
            // Hover changes only while answering, so a frame marked right or wrong keeps its mark
            // when the pointer crosses it.
            if (Answering())
                Ramki[n]->SetStanRamki(fsHover);
            break;
        case QEvent::Leave:
            if (Answering())
                Ramki[n]->SetStanRamki(fsNone);
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                PickFrame(n + 1);
            // Every press on a frame is consumed, including presses other than left, so the frame
            // itself never receives it.
            return true;
        default:
            break;
        }
    }
    return TExerciseScreen::eventFilter(watched, event);
}

void Tfrm3Obrazki::closeEvent(QCloseEvent *event)
{
    TExerciseScreen::closeEvent(event);
    // The run is emptied after the base close handling, so nothing of the previous run stays for
    // the next use of the screen.
    Przebieg = TThreePicturesRun();
}
