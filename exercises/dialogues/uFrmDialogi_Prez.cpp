/*
 * Drives the dialogue presentation screen. A dialogue is read with each line's recording flags
 * reset, and LayOutPresentation places every line's icons and words. The layout is rebuilt in each
 * paint and kept in m_layout, so mouse hit tests use the places last painted. Mouse presses and
 * keys lead to the same actions: playing a line or all of one speaker's lines, recording a line
 * into the learner's temporary file, playing the learner's take or a shadowing queue, opening the
 * voice analyser, and showing a translation bubble. m_recordingLine holds the one line being
 * recorded, and m_keyRecording tells whether the R key rather than the mouse holds it, so only the
 * matching release ends it.
 */
#include "exercises/dialogues/uFrmDialogi_Prez.h"

#include "course/Catalogue.h"
#include "exercises/frame/ExerciseHost.h"
#include "exercises/frame/ListenSpeed.h"
#include "learner/Struct_Config.h"
#include "learner/TUser.h"
#include "media/SoundService.h"
#include "media/uFrmAnalizator.h"
#include "media/uMedia.h"
#include "reference/uFrmPomoc.h"
#include "skin/SkinPictures.h"
#include "skin/VelDymek.h"
#include "skin/VelResButton.h"
#include "utils/InstallLayout.h"
#include "utils/SystemMessage.h"
#include "utils/Utils.h"
#include "utils/UtilsGui.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace DialogueLayout;

namespace {

// The pictures' sizes as the screen is designed, for a skin that lacks one of them.
QSize SizeOr(const QPixmap &picture, QSize designed)
{
    // A missing picture keeps the designed size, so the layout's spacing does not collapse.
    return picture.isNull() ? designed : picture.size();
}

// Text and None have no icon rectangle and give an empty one.
QRect ZoneRect(const TPresentationLine &line, TPresentationZone zone)
{
    switch (zone) {
    case TPresentationZone::Microphone:
        return line.Mic;
    case TPresentationZone::OwnRecording:
        return line.Own;
    case TPresentationZone::KeptRecording:
        return line.Kept;
    case TPresentationZone::Speaker:
        return line.Speaker;
    default:
        return {};
    }
}

} // namespace

TfrmDialogi_Prez::TfrmDialogi_Prez(IExerciseHost &host, QWidget *parent)
    : TDialogueScreen(KindCode, host, parent)
{
    CreateDialogueFrame(InstructionRect(KindCode), QRect(35, 165, AreaWidth, AreaHeight));
    TVelResButton *playAll = CreatePlayAllButton(QRect(808, 196, 200, 50), 42, 83);
    // Starting playback of the whole dialogue hides a shown translation bubble.
    connect(playAll, &QAbstractButton::pressed, this, [this] { HideBubble(); });
    btnDrukuj = CreateButton(u"btnDrukuj"_s, QRect(808, 252, 200, 50));
    btnDrukuj->SetCaption(Utils::GetInterfaceText(47));
    btnDrukuj->SetHint(Utils::GetInterfaceText(47));
    connect(btnDrukuj, &QAbstractButton::clicked, this, [this] { btnDrukujClick(); });

    IMG_Mic = CreatePicture(u"IMG_Mic"_s);
    IMG_Mic_Stop = CreatePicture(u"IMG_Mic_Stop"_s);
    IMG_Chlopek = CreatePicture(u"IMG_Chlopek"_s);
    IMG_Chlopek_A = CreatePicture(u"IMG_Chlopek_A"_s);
    FinishCreation();
    // The glyph is set only once FinishCreation has run.
    Host().SetButtonGlyph(btnDrukuj, u"IMG_Drukuj"_s, 1);
    StartFirstUseNotice();
    // The speed control is looked up by name and may be absent; when found, it gets the same keys
    // text that the area shows outside the lines.
    if (auto *speed = findChild<TListenSpeed *>(u"btnTempo"_s))
        speed->SetKeysHint(Utils::GetInterfaceText(KeysText));
}

TfrmDialogi_Prez::~TfrmDialogi_Prez()
{
    // A screen freed with the microphone held still keeps what was said.
    if (m_recordingLine >= 0)
        StopLineRecording();
}

// Out-of-range lines get a default record with empty paths. Otherwise both paths are built from
// the users folder, the logged-in user's id and the line's recording name.
Presentation::TLearnerRecording TfrmDialogi_Prez::LearnerFiles(int line) const
{
    if (line < 0 || line >= Lines().size())
        return {};
    return Presentation::LearnerRecording(Utils::UsersFolder(), Host().LoggedInUser().Id,
                                          Lines()[line].Recording);
}

bool TfrmDialogi_Prez::LoadFile(const QString &path)
{
    // The printed title is the package's, taken before the file is read.
    m_printedTitle = TExerciseScreen::PrintedTitle(path);
    // The indexes are reset before reading so no line index from a previous file is used against
    // the new lines.
    m_recordingLine = -1;
    m_chosenLine = -1;
    const bool read =
        LoadDialogue(path, DialogueReadOptions(KindCode, Host().Settings().TranslationLanguage));
    QList<TKwestia> &lines = EditLines();
    for (int i = 0; i < lines.size(); ++i) {
        // A temporary take counts only if made after loading, so each line starts without one. A
        // kept recording counts whenever its file exists.
        lines[i].IsRecording = false;
        lines[i].HasOwnRecording = false;
        lines[i].HasArchivedRecording = QFileInfo(LearnerFiles(i).Kept).isFile();
    }
    return read;
}

void TfrmDialogi_Prez::LayOutOnce()
{
    m_layout = LayOut();
    SetContentHeight(m_layout.ContentHeight);
}

TPresentationMetrics TfrmDialogi_Prez::Metrics() const
{
    TPresentationMetrics m;
    m.Flow = FlowMetrics();
    m.Height = Area()->height();
    m.ScrollOffset = ScrollOffset();
    m.Mic = SizeOr(IMG_Mic->pixmap(), {15, 24});
    m.Own = SizeOr(IMG_Chlopek->pixmap(), {19, 20});
    m.Kept = SizeOr(IMG_Chlopek_A->pixmap(), {19, 20});
    m.Speaker = SizeOr(SpeakerPicture(3), {25, 20});
    return m;
}

TPresentationLayout TfrmDialogi_Prez::LayOut()
{
    return LayOutPresentation(EditLines(), Metrics());
}

QPoint TfrmDialogi_Prez::ZonePoint(int line, TPresentationZone zone) const
{
    // Before the first layout, or for an unknown line, the origin is returned.
    if (line < 0 || line >= m_layout.Lines.size())
        return {};
    if (zone == TPresentationZone::Text) {
        const TPresentationLine &laidOut = m_layout.Lines[line];
        // The text point is 2 pixels inside the first word, or inside the text's start when the
        // line has no words; every zone point is 8 pixels below the line's top.
        const int x = laidOut.Words.isEmpty() ? laidOut.TextStart + 2 : laidOut.Words.first().X + 2;
        return {x, Lines()[line].Rect.top() + 8};
    }
    const QRect icon = ZoneRect(m_layout.Lines[line], zone);
    return {icon.center().x(), Lines()[line].Rect.top() + 8};
}

TVelDymek *TfrmDialogi_Prez::Bubble() const
{
    return findChild<TVelDymek *>(u"IMG_Dymek"_s);
}

void TfrmDialogi_Prez::PaintArea(QPainter &painter)
{
    // Rebuilt on every paint, so the hit tests in the mouse handlers match what is on screen.
    m_layout = LayOut();
    const QList<TKwestia> &lines = Lines();
    const int offset = ScrollOffset();
    const int height = Area()->height();
    for (int i = 0; i < lines.size(); ++i) {
        const TKwestia &line = lines[i];
        const TPresentationLine &laidOut = m_layout.Lines[i];
        // The band is drawn before the icons and words so it lies beneath them.
        if (i == m_chosenLine) {
            // The chosen line stands on a light band across the area.
            const QRect band = line.Rect.adjusted(2, -1, -3, 0);
            painter.setPen(QColor(49, 228, 251, 200));
            painter.setBrush(QColor(49, 228, 251, 60));
            painter.drawRoundedRect(band, 4, 4);
            painter.setPen(Qt::white);
            painter.setBrush(Qt::NoBrush);
        }
        // When IconsVisible is false for a line, its icons are skipped but its words are still
        // tested for visibility.
        if (laidOut.IconsVisible) {
            DrawPicture(painter, laidOut.Mic.topLeft(),
                        (line.IsRecording ? IMG_Mic_Stop : IMG_Mic)->pixmap());
            if (line.HasOwnRecording)
                DrawPicture(painter, laidOut.Own.topLeft(), IMG_Chlopek->pixmap());
            if (line.HasArchivedRecording)
                DrawPicture(painter, laidOut.Kept.topLeft(), IMG_Chlopek_A->pixmap());
            DrawPicture(painter, laidOut.Speaker.topLeft(), SpeakerPicture(line.Speaker));
        }
        for (const TPlacedWord &word : laidOut.Words) {
            // Word Y values are unscrolled: rows outside the view are skipped, and the rest are
            // shifted up by the scroll offset.
            if (RowVisible(word.Y, offset, height))
                DrawWord(painter, word.X, word.Y - offset, word.Text);
        }
    }
    SetContentHeight(m_layout.ContentHeight);
}

void TfrmDialogi_Prez::SetAreaHint(const QString &hint, bool hand)
{
    Area()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The tooltip is refreshed only when its text changes.
    if (Area()->toolTip() != hint) {
        Area()->setToolTip(hint);
        Utils::RefreshHint(Area());
    }
}

void TfrmDialogi_Prez::AreaMouseMove(QMouseEvent *event)
{
    const TPresentationHit hit = HitPresentation(Lines(), m_layout, event->position().toPoint());
    TVelDymek *bubble = Bubble();
    // The bubble closes as soon as the pointer reaches another line; m_bubbleLine remembers the
    // line it belongs to.
    if (hit.Line != m_bubbleLine && bubble && !bubble->isHidden())
        bubble->hide();
    m_bubbleLine = hit.Line;
    if (hit.Line < 0) {
        SetAreaHint(Utils::GetInterfaceText(KeysText), false);
        return;
    }
    const TKwestia &line = Lines()[hit.Line];
    switch (hit.Zone) {
    case TPresentationZone::Microphone:
        // The microphone's hint depends on whether any line, not just this one, is being recorded.
        SetAreaHint(Utils::GetInterfaceText(m_recordingLine < 0 ? 101 : 102), true);
        break;
    case TPresentationZone::OwnRecording:
        if (line.HasOwnRecording)
            SetAreaHint(Utils::GetInterfaceText(99), true);
        else
            SetAreaHint({}, false);
        break;
    case TPresentationZone::KeptRecording:
        if (line.HasArchivedRecording)
            SetAreaHint(Utils::GetInterfaceText(100), true);
        else
            SetAreaHint({}, false);
        break;
    case TPresentationZone::Speaker:
        SetAreaHint(Utils::GetInterfaceText(103) + u" <B>"_s + SpeakerLetter(line.Speaker) + u"</B>"_s, true);
        break;
    case TPresentationZone::Text:
        SetAreaHint({}, true);
        break;
    case TPresentationZone::None:
        SetAreaHint({}, false);
        break;
    }
}

void TfrmDialogi_Prez::AreaLeave()
{
    // Forgetting the bubble's line means the first move back onto any line hides a bubble still
    // shown.
    m_bubbleLine = -1;
    UpdateArea();
}

void TfrmDialogi_Prez::HideBubble()
{
    if (TVelDymek *bubble = Bubble())
        bubble->hide();
}

void TfrmDialogi_Prez::OutsideAreaPressed()
{
    HideBubble();
}

void TfrmDialogi_Prez::AreaMousePress(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const TPresentationHit hit = HitPresentation(Lines(), m_layout, point);
    TVelDymek *bubble = Bubble();
    if (event->button() != Qt::LeftButton) {
        // The other button shows a line's translation, or hides the one shown.
        if (hit.Line < 0 || (bubble && !bubble->isHidden())) {
            HideBubble();
            return;
        }
        const QString translation = Lines()[hit.Line].Translation;
        // A bubble is shown only over the text zone, only when the translation setting is not 255,
        // and only when the line has a translation. It opens at the press point in form
        // coordinates.
        if (hit.Zone == TPresentationZone::Text && Host().Settings().TranslationLanguage != 255 && bubble &&
            !translation.isEmpty()) {
            const QPoint at = point + Area()->pos();
            bubble->ShowBubble(at.x(), at.y(), translation);
            bubble->raise();
            m_bubbleLine = hit.Line;
        }
        return;
    }
    // Every left press first closes the bubble.
    HideBubble();
    if (hit.Line < 0)
        return;
    const TKwestia &line = Lines()[hit.Line];
    switch (hit.Zone) {
    case TPresentationZone::Microphone:
        if (line.IsRecording)
            StopLineRecording();
        else
            StartLineRecording(hit.Line);
        break;
    case TPresentationZone::OwnRecording:
        if (line.HasOwnRecording)
            Media::SoundService().PlayWaveFile(LearnerFiles(hit.Line).Temporary);
        break;
    case TPresentationZone::KeptRecording:
        if (line.HasArchivedRecording)
            Media::SoundService().PlayWaveFile(LearnerFiles(hit.Line).Kept);
        break;
    case TPresentationZone::Speaker: {
        // Each of the speaker's lines is a line to repeat; the silences after them are not.
        const QString silence = Utils::MediaPath(u"\\Media\\Teksty\\cisza.wav"_s);
        // SpeakerQueue is given the line-to-path function and the silence file, and the same
        // silence path goes to PlayLineQueue.
        PlayLineQueue(Presentation::SpeakerQueue(Lines(), line.Speaker, RecordingPath, silence), silence);
        break;
    }
    case TPresentationZone::Text:
        ChooseLine(hit.Line);
        // Choosing also scrolls the line into view before it plays.
        PlayLine(hit.Line);
        break;
    case TPresentationZone::None:
        break;
    }
}

void TfrmDialogi_Prez::AreaMouseRelease(QMouseEvent *)
{
    // The microphone records while the button is held; letting go anywhere ends it.
    if (m_recordingLine >= 0 && !m_keyRecording)
        ReleaseMicrophone();
}

void TfrmDialogi_Prez::ReleaseMicrophone()
{
    // The line is copied first because StopLineRecording resets m_recordingLine. Shadowing is 0
    // when there is no media window.
    const int line = m_recordingLine;
    m_keyRecording = false;
    if (line < 0)
        return;
    StopLineRecording();
    PlayShadowing(line, frmMedia ? frmMedia->ListeningOptions().Shadowing : 0);
}

void TfrmDialogi_Prez::PlayLine(int line)
{
    // Chosen line -1 and any other out-of-range index play nothing. The leading :: calls the free
    // PlayLine, not this method.
    if (line >= 0 && line < Lines().size())
        ::PlayLine(RecordingPath(Lines()[line].Recording));
}

QString TfrmDialogi_Prez::OwnTake(int line) const
{
    if (line < 0 || line >= Lines().size())
        return {};
    const Presentation::TLearnerRecording files = LearnerFiles(line);
    // The take made on this visit comes first; each source needs both its flag and an existing
    // file.
    if (Lines()[line].HasOwnRecording && QFileInfo(files.Temporary).isFile())
        return files.Temporary;
    if (Lines()[line].HasArchivedRecording && QFileInfo(files.Kept).isFile())
        return files.Kept;
    return {};
}

void TfrmDialogi_Prez::PlayOwnTake(int line)
{
    const QString take = OwnTake(line);
    if (!take.isEmpty())
        Media::SoundService().PlayWaveFile(take);
}

void TfrmDialogi_Prez::PlayShadowing(int line, int shadowing)
{
    if (line < 0 || line >= Lines().size())
        return;
    const QList<Presentation::TShadowStep> steps =
        Presentation::ShadowingQueue(shadowing, OwnTake(line), RecordingPath(Lines()[line].Recording));
    // With nothing to play, whatever is playing is left alone; otherwise the current media stops
    // and the queue is cleared so only these steps play.
    if (steps.isEmpty())
        return;
    StopMedia();
    ClearMediaQueue();
    for (const Presentation::TShadowStep &step : steps) {
        if (step.OwnTake)
            EnqueueOwnTake(step.Path);
        else
            EnqueueMedia(step.Path);
    }
    PlayMediaQueue(false);
}

void TfrmDialogi_Prez::AnalyseLine(int line)
{
    const QString take = OwnTake(line);
    // A non-empty take is only ever returned for a line in range, so the index below needs no
    // check of its own.
    if (take.isEmpty())
        return;
    StopMedia();
    const TKwestia &said = Lines()[line];
    OpenVoiceAnalyser({RecordingPath(said.Recording), Host().LoggedInUser().Id, said.Text, take}, this);
}

void TfrmDialogi_Prez::ChooseLine(int line)
{
    if (Lines().isEmpty())
        return;
    m_chosenLine = std::clamp(line, 0, int(Lines().size()) - 1);
    LayOutOnce(); // the lines' places at the present scroll
    // Layout positions are the row's place without the scroll; rows are 25 pixels.
    const QRect rect = Lines()[m_chosenLine].Rect;
    const int top = rect.top() - 2 + ScrollOffset();
    const int bottom = rect.bottom() + ScrollOffset();
    const int rows = DialogueLayout::LineHeight;
    // ScrollTo takes a row number. A line above the view scrolls to its own row; for example, a
    // top of 60 gives row 2. Below the view, the rounding up scrolls just enough: with offset 0, a
    // height of 500 and a bottom of 540, it gives (40 + 24) / 25 = 2 rows, or 50 pixels.
    if (top < ScrollOffset())
        ScrollTo(top / rows);
    else if (bottom > ScrollOffset() + Area()->height())
        ScrollTo((bottom - Area()->height() + rows - 1) / rows);
    UpdateArea();
}

void TfrmDialogi_Prez::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Ctrl and Alt combinations are left to the base screen.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        TDialogueScreen::keyPressEvent(event);
        return;
    }
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        HideBubble();
        // With no line chosen, either arrow chooses the first line.
        ChooseLine(m_chosenLine < 0 ? 0 : m_chosenLine + (key == Qt::Key_Down ? 1 : -1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Auto-repeat is ignored so holding the key does not restart playback.
        if (!event->isAutoRepeat())
            PlayLine(m_chosenLine);
        break;
    case Qt::Key_R:
        // Held like the microphone: recording starts with the key and ends when it is let go.
        if (!event->isAutoRepeat() && m_chosenLine >= 0 && m_recordingLine < 0) {
            StartLineRecording(m_chosenLine);
            // This is true only if recording really started, because StartLineRecording resets
            // m_recordingLine when it fails.
            m_keyRecording = m_recordingLine >= 0;
        }
        break;
    case Qt::Key_O:
        if (!event->isAutoRepeat())
            PlayOwnTake(m_chosenLine);
        break;
    case Qt::Key_A:
        // The key always asks for shadowing 1, whatever the media window's setting.
        if (!event->isAutoRepeat())
            PlayShadowing(m_chosenLine, 1);
        break;
    case Qt::Key_F5:
        if (!event->isAutoRepeat())
            AnalyseLine(m_chosenLine);
        break;
    default:
        TDialogueScreen::keyPressEvent(event);
        // Keys not handled here go to the base screen without being accepted.
        return;
    }
    event->accept();
}

void TfrmDialogi_Prez::keyReleaseEvent(QKeyEvent *event)
{
    // Auto-repeated releases are ignored, and only a recording that the R key started ends here.
    if (event->key() == Qt::Key_R && !event->isAutoRepeat() && m_keyRecording) {
        ReleaseMicrophone();
        event->accept();
        return;
    }
    TDialogueScreen::keyReleaseEvent(event);
}

void TfrmDialogi_Prez::StartLineRecording(int line)
{
    // Only one line records at a time: a running recording is stopped and kept first.
    if (m_recordingLine >= 0)
        StopLineRecording();
    const QString file = LearnerFiles(line).Temporary;
    // The temporary file's folder is created before recording starts.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // A sound of the learner's own must not play into the microphone.
    Media::SoundService().Stop();
    // The flags are set before StartRecording and undone if it fails.
    EditLines()[line].IsRecording = true;
    m_recordingLine = line;
    // Without a microphone the notice has taken the release: the line goes back to idle now.
    if (!StartRecording(file)) {
        EditLines()[line].IsRecording = false;
        m_recordingLine = -1;
    }
    UpdateArea();
}

void TfrmDialogi_Prez::StopLineRecording()
{
    const int line = m_recordingLine;
    // m_recordingLine is cleared first, and the recorder is stopped even when the line index is no
    // longer valid.
    m_recordingLine = -1;
    StopRecording(true);
    if (line < 0 || line >= Lines().size())
        return;
    TKwestia &kwestia = EditLines()[line];
    kwestia.IsRecording = false;
    // Without a microphone nothing was saved: no icon for a recording that is not there.
    kwestia.HasOwnRecording = QFileInfo(LearnerFiles(line).Temporary).isFile();
    UpdateArea();
}

void TfrmDialogi_Prez::btnDrukujClick()
{
    HideBubble();
    // The footer is the one every printed page carries.
    PrintPage(Presentation::PrintPage(m_printedTitle, Lines(), {}), m_printedTitle);
}

void TfrmDialogi_Prez::closeEvent(QCloseEvent *event)
{
    // Letting go of the microphone is missed when the screen closes under it: what was said
    // so far is saved before the recordings are put away.
    if (m_recordingLine >= 0)
        StopLineRecording();
    CloseMedia();
    // Every line's recording files are passed, not only those recorded on this visit; the archive
    // setting decides how CloseLearnerRecordings handles them.
    QList<Presentation::TLearnerRecording> files;
    for (int i = 0; i < Lines().size(); ++i)
        files << LearnerFiles(i);
    const QStringList problems =
        Presentation::CloseLearnerRecordings(files, Host().Settings().ArchiveRecordings != 0);
    // Any problems are shown together in a single system error that names the exercise file.
    if (!problems.isEmpty())
        Utils::ShowSystemError(u"Błąd podczas niszczenia cwiczenia! "_s +
                               u"(%1)"_s.arg(QFileInfo(FilePath()).fileName()) + u"\n\n"_s +
                               problems.join(u'\n'));
    TDialogueScreen::closeEvent(event);
    // The lines are cleared only after the base close, which runs with them still present.
    EditLines().clear();
}
