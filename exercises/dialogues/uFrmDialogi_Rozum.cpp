/*
 * A comprehension exercise over a dialogue: some lines are drawn as empty frames, a recording is
 * played, and the learner clicks a frame. StartRun reads the dialogue and gives each line's
 * visibility and recording to m_run. It then plays the run's current recording. Painting and mouse
 * presses rebuild the layout from Lines(), m_run and the current scroll offset, so the frames
 * follow scrolling. Mouse moves reuse the layout cached by the last paint or press. The run judges
 * each click, the result panel follows its Percent, and once it is finished the score is shown and
 * btnJeszczeRaz restarts the same file.
 */
#include "exercises/dialogues/uFrmDialogi_Rozum.h"

#include "exercises/frame/ExerciseHost.h"
#include "learner/Struct_Config.h"
#include "media/uMedia.h"
#include "skin/SkinPictures.h"
#include "skin/VelProgress.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/Utils.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;
using namespace Comprehension;

namespace {

// The frame of a hidden line: an empty rounded box in the dialogues' light blue, with three
// dots where the words would be.
QPixmap FramePicture()
{
    // The fill is transparent so only the box and the dots show. The 38×16 box starts at (1, 1),
    // which keeps the 1.5-pixel pen inside the 40×18 picture.
    QPixmap picture(40, 18);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(49, 228, 251), 1.5));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(QRectF(1, 1, 38, 16), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(49, 228, 251));
    // The dots sit at x 13, 20 and 27, centred on x 20, the middle of the 40-pixel width, and at y
    // 9, the middle of the 18-pixel height.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(13 + 7 * i, 9), 1.6, 1.6);
    return picture;
}

} // namespace

TfrmDialogi_Rozum::TfrmDialogi_Rozum(IExerciseHost &host, QWidget *parent)
    : TDialogueScreen(KindCode, host, parent)
{
    CreateDialogueFrame(DialogueLayout::InstructionRect(KindCode), QRect(35, 165, AreaWidth, AreaHeight));
    CreateResultPanel();
    btnMedia = CreateListenButton(u"btnMedia"_s, QRect(808, 196, 200, 50));
    btnMedia->SetCaption(Utils::GetInterfaceText(42));
    btnMedia->SetHint(Utils::GetInterfaceText(42));
    btnJeszczeRaz = CreateButton(u"btnJeszczeRaz"_s, QRect(808, 252, 200, 50));
    btnJeszczeRaz->SetCaption(Utils::GetInterfaceText(3));
    // Hidden until AreaMousePress finds the run finished.
    btnJeszczeRaz->hide();
    connect(btnJeszczeRaz, &QAbstractButton::clicked, this, [this] { btnJeszczeRazClick(); });
    IMG_Ramka = new QLabel(this);
    IMG_Ramka->setObjectName(u"IMG_Ramka"_s);
    // The pixmap's size is also what LayOut passes as the frame size, so frames are laid out
    // exactly as large as they are drawn.
    IMG_Ramka->setPixmap(FramePicture());
    // The label only holds the picture; PaintArea draws it at each frame's position.
    IMG_Ramka->hide();
    FinishCreation();
    Host().SetButtonGlyph(btnJeszczeRaz, u"IMG_JeszczeRaz"_s, 1);
    StartFirstUseNotice();
}

TfrmDialogi_Rozum::~TfrmDialogi_Rozum() = default;

bool TfrmDialogi_Rozum::LoadFile(const QString &path)
{
    return StartRun(path);
}

bool TfrmDialogi_Rozum::StartRun(const QString &path)
{
    // Kept so btnJeszczeRaz can start the same file again.
    m_path = path;
    StartNewRun();
    btnJeszczeRaz->hide();
    // The area stays hidden while the dialogue is read and the run set up, and is shown only after
    // the first layout.
    Area()->hide();
    // The run below is set up whatever LoadDialogue returns; only the returned value reports a
    // failed read.
    const bool read =
        LoadDialogue(path, DialogueReadOptions(KindCode, Host().Settings().TranslationLanguage));
    QList<bool> visible;
    QStringList recordings;
    // Both lists are parallel to Lines(): entry i is line i, the same index that Click and the
    // layout's Lines use.
    for (const TKwestia &line : Lines()) {
        visible << line.Visible;
        recordings << line.Recording;
    }
    // The dialogue's first mode, or 0 when Modes is empty.
    m_run.Start(visible, recordings, Dialogue().Modes.value(0, 0), Random());
    ResultPanel()->SetWynik(0);
    // Laid out only after Start, since the layout depends on the run's state.
    LayOutOnce();
    Area()->show();
    PlayCurrentQuestion();
    return read;
}

void TfrmDialogi_Rozum::LayOutOnce()
{
    // Cached in m_layout for AreaMouseMove, which does not lay out itself.
    m_layout = LayOut();
    SetContentHeight(m_layout.ContentHeight);
    UpdateArea();
}

TComprehensionLayout TfrmDialogi_Rozum::LayOut() const
{
    TComprehensionMetrics metrics;
    metrics.Flow = FlowMetrics();
    metrics.Height = Area()->height();
    metrics.ScrollOffset = ScrollOffset();
    // Speaker picture 3's size serves as the speaker box for every line.
    metrics.Speaker = SpeakerPicture(3).size();
    metrics.Frame = IMG_Ramka->pixmap().size();
    return LayOutComprehension(Lines(), m_run, metrics);
}

QRect TfrmDialogi_Rozum::FrameRect(int line) const
{
    const TComprehensionLayout layout = LayOut();
    // An index outside the layout gives an empty rectangle.
    return line >= 0 && line < layout.Lines.size() ? layout.Lines[line].Frame : QRect();
}

void TfrmDialogi_Rozum::PlayCurrentQuestion()
{
    const QString recording = m_run.CurrentRecording();
    // A question without a recording plays nothing.
    if (!recording.isEmpty())
        PlayExerciseMedia(recording, false);
}

void TfrmDialogi_Rozum::btnMediaClick()
{
    PlayCurrentQuestion();
}

void TfrmDialogi_Rozum::btnJeszczeRazClick()
{
    // Playback is closed before the restart so the old recording does not overlap the new run's
    // first question.
    CloseMedia();
    StartRun(m_path);
}

void TfrmDialogi_Rozum::PaintArea(QPainter &painter)
{
    // Rebuilt at each paint so frames and words match the current scroll offset and area height.
    m_layout = LayOut();
    const int height = Area()->height();
    const QPixmap frame = IMG_Ramka->pixmap();
    for (int i = 0; i < m_layout.Lines.size(); ++i) {
        const TComprehensionLine &line = m_layout.Lines[i];
        if (line.RowVisible)
            DrawPicture(painter, line.Speaker.topLeft(), SpeakerPicture(Lines()[i].Speaker));
        if (!line.Frame.isEmpty())
            DrawPicture(painter, line.Frame.topLeft(), frame);
        for (const DialogueLayout::TPlacedWord &word : line.Words) {
            // Word Y is in content coordinates: words outside the visible band are skipped, and
            // the rest are shifted up by the scroll offset.
            if (DialogueLayout::RowVisible(word.Y, ScrollOffset(), height))
                DrawWord(painter, word.X, word.Y - ScrollOffset(), word.Text);
        }
    }
    SetContentHeight(m_layout.ContentHeight);
}

void TfrmDialogi_Rozum::AreaMousePress(QMouseEvent *event)
{
    m_layout = LayOut(); // the frames as they stand now, whatever was painted last
    const int line = FrameAt(m_layout, event->position().toPoint());
    // A press outside every frame changes nothing.
    if (line < 0)
        return;
    switch (m_run.Click(line)) {
    case TComprehensionRun::TClick::Nothing:
        // Leaves before the score and the cursor are touched.
        return;
    case TComprehensionRun::TClick::Wrong:
        PlaySkinSound(u"WAV_ZLE"_s);
        break;
    case TComprehensionRun::TClick::Right:
        // After a right answer the next question plays and the area is repainted to show the run's
        // new state.
        PlayCurrentQuestion();
        UpdateArea();
        break;
    }
    ResultPanel()->SetWynik(m_run.Percent());
    // A press that finishes the run also plays the result sound, shows the score and offers
    // btnJeszczeRaz.
    if (m_run.Finished()) {
        PlaySkinSound(u"WAV_WYNIK"_s);
        ShowResult(m_run.Percent()); // recorded by the host at once
        btnJeszczeRaz->show();
    }
    // The arrow stays until the next move works out the cursor again from m_layout.
    Area()->setCursor(Qt::ArrowCursor);
}

void TfrmDialogi_Rozum::AreaMouseMove(QMouseEvent *event)
{
    // Uses the layout cached by the last paint or press, not a fresh one.
    const bool overFrame = FrameAt(m_layout, event->position().toPoint()) >= 0;
    Area()->setCursor(overFrame ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TfrmDialogi_Rozum::closeEvent(QCloseEvent *event)
{
    TDialogueScreen::closeEvent(event);
    // The lines and the run are cleared on close, so nothing of this run remains.
    EditLines().clear();
    m_run = TComprehensionRun();
}
