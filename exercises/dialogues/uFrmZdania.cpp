/*
 * Common ground of the sentence screens: it builds their shared widgets and holds the
 * TSentenceRun, the statistics notebook and the check button's flow. LoadFile resets the screen
 * and puts the file's sentences into m_run. LayOutOnce picks the first sentence and calls the
 * subclass's PrepareSentence. The check button runs the subclass's CheckAction, guarded by m_busy,
 * and subclasses report answers through CountAnswer and move on with PickNext. btnSpr's tag holds
 * the answer state, and F4, F5 and Ctrl+W are handled here for every sentence screen.
 */
#include "exercises/dialogues/uFrmZdania.h"

#include "exercises/frame/ExerciseHost.h"
#include "exercises/frame/PaintArea.h"
#include "exercises/shared/ScreenFonts.h"
#include "learner/LearnerExtras.h"
#include "learner/Struct_Config.h"
#include "learner/TUser.h"
#include "media/uFrmAnalizator.h"
#include "media/uMedia.h"
#include "skin/AALabel.h"
#include "skin/SkinPictureLabel.h"
#include "skin/SkinPictures.h"
#include "skin/VelProgress.h"
#include "skin/VelResButton.h"
#include "skin/VelZeszytStatystyki.h"
#include "skin/uSkin.h"
#include "utils/Utils.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// The language every instruction is shown in; the program never changes it.
constexpr int InstructionLanguage = 1;

} // namespace

TfrmZdania::TfrmZdania(int kind, IExerciseHost &host, QWidget *parent) : TExerciseScreen(kind, host, parent)
{
}

TfrmZdania::~TfrmZdania() = default;

void TfrmZdania::CreateSentenceFrame(const QRect &obszar, int obszarFontPixels, const QRect &check)
{
    CreateBackground();
    CreateTitleBar();
    CreateInstruction(QRect(282, 130, 447, 50));
    // A small second listen button beside the instruction, with the same hint as the main one.
    btnMedia2 = CreateListenButton(u"btnMedia2"_s, QRect(204, 130, 63, 50), false);
    btnMedia2->SetHint(Utils::GetInterfaceText(42));

    Statystyki = new TVelZeszytStatystyki(this);
    Statystyki->setObjectName(u"Statystyki"_s);
    Statystyki->setGeometry(0, 130, 155, 200);
    // The notebook shows right, wrong, overall and score, without repetitions.
    Statystyki->SetShowPowtorki(false);
    Statystyki->SetTextPoprawnie(Utils::GetInterfaceText(104));
    Statystyki->SetTextBlednie(Utils::GetInterfaceText(105));
    Statystyki->SetTextOgolnie(Utils::GetInterfaceText(106));
    Statystyki->SetTextStatystyka(Utils::GetInterfaceText(107));

    // The paint area forwards painting and the mouse to the virtual hooks, turning on text
    // antialiasing before each subclass paint.
    Obszar = new TPaintArea(this, {.Paint =
                                       [this](QPainter &painter) {
                                           painter.setRenderHint(QPainter::TextAntialiasing);
                                           ObszarPaint(painter);
                                       },
                                   .MouseDown = [this](QMouseEvent *event) { ObszarMouseDown(event); },
                                   .MouseMove = [this](QMouseEvent *event) { ObszarMouseMove(event); },
                                   .MouseUp = [this](QMouseEvent *event) { ObszarMouseUp(event); }});
    Obszar->setGeometry(obszar);
    Obszar->setFont(ScreenFonts::SentenceArea(obszarFontPixels));
    // Hidden until a subclass shows it, such as after an answer.
    Obszar->hide();

    btnMedia = CreateListenButton(u"btnMedia"_s, QRect(808, 203, 200, 50));
    btnMedia->SetCaption(Utils::GetInterfaceText(42));
    btnMedia->SetHint(Utils::GetInterfaceText(42));

    // The voice analyser's button is shown to a learner who asked for it in the settings; F5
    // opens the analyser whatever the setting.
    btnAnalizator = CreateButton(u"btnAnalizator"_s, QRect(808, 259, 200, 50));
    btnAnalizator->SetCaption(Utils::GetInterfaceText(95));
    btnAnalizator->SetHint(Utils::GetInterfaceText(345));
    // Visible only when ShowAnalyser is non-zero; the F5 key works regardless.
    btnAnalizator->setVisible(Host().Extras().ShowAnalyser != 0);
    connect(btnAnalizator, &QAbstractButton::clicked, this, &TfrmZdania::btnAnalizatorClick);

    // The check button is a light one with a dark caption, unlike the frame's check buttons.
    btnSpr = CreateButton(u"btnSpr"_s, check);
    btnSpr->SetGrafikaIndex(1);
    btnSpr->SetFontColor(QColor(52, 52, 52));
    btnSpr->SetCaption(Utils::GetInterfaceText(41));
    connect(btnSpr, &QAbstractButton::clicked, this, [this] { btnSprClick(); });

    CreateResultPanel();
}

void TfrmZdania::CreateTranslationCard()
{
    // Only screens that call this get a card; PrepareTranslationCard checks btnTlumaczenie for
    // null for the others.
    btnTlumaczenie = new TVelResButton(this);
    btnTlumaczenie->setObjectName(u"btnTlumaczenie"_s);
    btnTlumaczenie->SetRozmiar(roz22);
    btnTlumaczenie->setGeometry(282, 543, 153, 22);
    QFont trebuchet(u"Trebuchet MS"_s);
    trebuchet.setPixelSize(13);
    btnTlumaczenie->setFont(trebuchet);
    btnTlumaczenie->SetFontColor(Qt::black);
    btnTlumaczenie->SetCaption(Utils::GetInterfaceText(82));
    btnTlumaczenie->hide();
    connect(btnTlumaczenie, &QAbstractButton::clicked, this, &TfrmZdania::btnTlumaczenieClick);

    IMG_Kartka = new TSkinPictureLabel(this);
    IMG_Kartka->setObjectName(u"IMG_Kartka"_s);
    IMG_Kartka->setGeometry(282, 571, 450, 68);
    IMG_Kartka->setPixmap(SkinPixmap(SkinPictureOrNull(CurrentSkin().Handle, u"IMG_Kartka"_s)));
    IMG_Kartka->hide();

    lblTlumaczenie = new TAALabel(this);
    lblTlumaczenie->setObjectName(u"lblTlumaczenie"_s);
    lblTlumaczenie->setGeometry(300, 576, 392, 50);
    QFont georgia(u"Georgia"_s);
    georgia.setPixelSize(15);
    lblTlumaczenie->SetFont(georgia);
    lblTlumaczenie->SetFontColor(QColor(73, 73, 73));
    lblTlumaczenie->SetWordWrap(true);
    lblTlumaczenie->SetTransparent(true);
    lblTlumaczenie->hide();
}

void TfrmZdania::PrepareTranslationCard(const QString &translation)
{
    if (!btnTlumaczenie)
        return;
    IMG_Kartka->hide();
    lblTlumaczenie->hide();
    // The caption is set while the card is hidden; only btnTlumaczenieClick shows it.
    lblTlumaczenie->SetCaption(translation);
    btnTlumaczenie->hide();
}

void TfrmZdania::btnTlumaczenieClick()
{
    IMG_Kartka->show();
    lblTlumaczenie->show();
    // Raised so the label is drawn on top of the card picture.
    lblTlumaczenie->raise();
    btnTlumaczenie->hide();
}

void TfrmZdania::Reset()
{
    Obszar->hide();
    Instruction()->hide();
    SetInstruction(QString(), QString());
    // A fresh run: no sentences, no answers, score 0.
    m_run = Sentences::TSentenceRun();
    Statystyki->SetPoprawnie(0);
    Statystyki->SetBlednie(0);
    Statystyki->SetXFactor(0);
    StartNewRun();
    btnSpr->show();
    // Tag 0 means the check button awaits an answer, and caption 41 goes with that state.
    btnSpr->SetTag(0);
    btnSpr->SetCaption(Utils::GetInterfaceText(41));
    PrepareTranslationCard(QString());
    // Cleared so a check cut short by the reset cannot block the next one.
    m_busy = false;
}

bool TfrmZdania::LoadFile(const QString &path)
{
    // The previous file's run, statistics and card are cleared before anything new is read.
    Reset();
    m_filePath = path;
    const ZdaniaReadResult read = LoadSentenceExerciseFile(
        path, SentenceVariantOfKind(Kind().Kind), InstructionLanguage, Host().Settings().TranslationLanguage);
    // A fault is reported, but the instruction and the sentences read are still used.
    if (!read.Ok())
        ReportLoadFault(path);
    // Only the instruction is shown here; the first sentence waits for LayOutOnce.
    SetInstruction(read.Exercise.Instruction, read.Exercise.Hint);
    Instruction()->show();
    m_run = Sentences::TSentenceRun(read.Exercise.Sentences);
    return read.Ok();
}

void TfrmZdania::LayOutOnce()
{
    if (!m_run.HasSentences()) {
        // Nothing to offer: the message has been shown and no run starts.
        btnSpr->hide();
        return;
    }
    // -1 is passed where PickNext passes the current index, as there is none yet.
    m_run.PickNextSentence(-1, Random());
    PrepareSentence();
}

void TfrmZdania::ActAsClick(QAbstractButton *button)
{
    // A null or disabled button is ignored; a hidden but enabled one still acts.
    if (button && button->isEnabled())
        button->click();
}

int TfrmZdania::CheckTag() const
{
    return btnSpr->Tag();
}

QString TfrmZdania::CurrentRecordingPath() const
{
    const TZdanie *sentence = CurrentSentence();
    if (!sentence)
        return {};
    // The sentence's recording name is joined to the sentences' media folder; no sentence gives an
    // empty path.
    return Utils::MediaPath(u"\\Media\\Zdania\\"_s + sentence->Recording);
}

void TfrmZdania::btnSprClick()
{
    // Once every sentence has been answered the button has nothing left to do.
    if (m_busy || m_run.IsOver() || !m_run.CurrentSentence())
        return;
    // Set around CheckAction so a button click or key arriving while it runs is turned away by the
    // check above.
    m_busy = true;
    CheckAction();
    m_busy = false;
}

bool TfrmZdania::ConfirmLeaving()
{
    const int answered = m_run.Right() + m_run.Wrong();
    // With nothing answered, or every sentence done, leaving loses nothing, so no question is
    // asked.
    if (answered == 0 || m_run.IsOver())
        return true;
    // Only the answer 1 lets the learner leave; the question's default is no.
    return ShowSkinnedMessage(Utils::GetInterfaceText(LeaveRunQuestionText), Utils::GetInterfaceText(33),
                              smQuestionDefaultNo) == 1;
}

void TfrmZdania::PickNext()
{
    // The current sentence's index goes to the run's picker, which then chooses the next.
    m_run.PickNextSentence(m_run.Current(), Random());
    PrepareSentence();
}

void TfrmZdania::CountAnswer(bool right)
{
    m_run.CountAnswer(right);
    // The notebook takes unsigned counts, so the run's values are cast.
    Statystyki->SetPoprawnie(unsigned(m_run.Right()));
    Statystyki->SetBlednie(unsigned(m_run.Wrong()));
    Statystyki->SetXFactor(unsigned(m_run.XFactor()));
    // The notebook is updated after every answer; the rest happens only once the run is over.
    if (!m_run.IsOver())
        return;
    btnSpr->hide();
    HideAnswerButtons();
    ShowResult(m_run.XFactor()); // the host records it when the learner leaves
    PlaySkinSound(u"WAV_WYNIK"_s);
}

void TfrmZdania::btnMediaClick()
{
    PlayCurrentSentence();
}

void TfrmZdania::PlayCurrentSentence()
{
    if (const TZdanie *sentence = CurrentSentence())
        PlayExerciseLine(sentence->Recording);
}

void TfrmZdania::btnAnalizatorClick()
{
    // The analyser gets the sentence's recording path, the logged-in user's id and the sentence
    // text, with the last field left empty.
    if (const TZdanie *sentence = CurrentSentence())
        OpenVoiceAnalyser({CurrentRecordingPath(), Host().LoggedInUser().Id, sentence->Text, {}}, this);
}

bool TfrmZdania::HandleSharedKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F4) {
        // F4 gives another background.
        NewBackground();
        return true;
    }
    if (event->key() == Qt::Key_F5) {
        // A held F5 opens the analyser once, yet every repeat still counts as handled, so none
        // reaches the base class.
        if (!event->isAutoRepeat())
            btnAnalizatorClick();
        return true;
    }
    if (event->key() == Qt::Key_W && event->modifiers().testFlag(Qt::ControlModifier)) {
        if (!event->isAutoRepeat())
            ActAsClick(btnMedia);
        return true;
    }
    return false;
}

void TfrmZdania::keyPressEvent(QKeyEvent *event)
{
    if (HandleSharedKey(event)) {
        event->accept();
        return;
    }
    // Keys not handled above go to the exercise frame.
    TExerciseScreen::keyPressEvent(event);
}

void TfrmZdania::closeEvent(QCloseEvent *event)
{
    TExerciseScreen::closeEvent(event);
    // The run is dropped on close, so a screen opened again starts empty.
    m_run = Sentences::TSentenceRun();
}
