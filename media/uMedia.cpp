/*
 * A small frameless player window that stays on top and plays sound and film files from a queue,
 * one file at a time. Each queued file carries a role: a plain file plays once, a line plays
 * several passes with a pause between them, and an own take always plays at normal speed. A sound
 * file played at another speed is decoded and played through m_ogg (the ring); other files go to
 * the film and sound backend. Both backends report their end to FileEnded, which starts another
 * pass, the next queued file, or the finished callback. The free functions at the end forward to
 * the one window in frmMedia, and speaker marks, the seek bar and the keys jump within the current
 * file.
 */
#include "media/uMedia.h"
#include "skin/uSkin.h"

#include "media/MediaPictures.h"
#include "media/OggPlayer.h"
#include "media/TimeStretch.h"
#include "skin/VelResButton.h"
#include "utils/SystemMessage.h"
#include "utils/Utils.h"
#include "utils/UtilsGui.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

using namespace Media;
using namespace Qt::StringLiterals;
using MediaPictures::TButtonState;

// The window every free function below forwards to; they do nothing, or return false, while it is
// null, and the destructor resets it when this window goes.
TfrmMedia *frmMedia = nullptr;

namespace {

// Play, pause, stop and close: pictures for normal, pointed-at and pressed.
// A drawn button; its three pictures are drawn when it is first painted, so the window costs
// nothing at start-up, long before a film is played.
class TMediaButton final : public QAbstractButton
{
public:
    // WA_Hover makes Qt repaint the button when the mouse enters or leaves it, which paintEvent
    // needs so that underMouse() can switch between the normal and hot pictures.
    TMediaButton(QWidget *parent, const QString &name, const QSize &size, QImage (*picture)(TButtonState))
        : QAbstractButton(parent), m_picture(picture)
    {
        setObjectName(name);
        setFixedSize(size);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // A null normal picture is the only sign that nothing has been drawn yet, so all three
        // pictures are made together on the first paint.
        if (m_normal.isNull()) {
            m_normal = m_picture(TButtonState::Normal);
            m_hot = m_picture(TButtonState::Hot);
            m_down = m_picture(TButtonState::Down);
        }
        QPainter p(this);
        // Pressed takes precedence over pointed-at, so a button held down under the mouse shows
        // its down picture.
        p.drawImage(0, 0, isDown() ? m_down : underMouse() ? m_hot : m_normal);
    }

private:
    QImage (*m_picture)(TButtonState);
    QImage m_normal, m_hot, m_down;
};

// Builds a named label whose picture function runs only when the label is first shown.
QLabel *Picture(QWidget *parent, const QString &name, const QSize &size, QImage (*picture)())
{
    auto *label = new Utils::TDeferredPictureLabel(parent, size, picture);
    label->setObjectName(name);
    return label;
}

// A path given in the stored form (media root + "\Media\..."), found on disk.
QString DiskPath(const QString &path)
{
    // Backslashes become slashes, and a path that exists as written is returned. Otherwise the
    // first root that the path starts with (media root, then program folder; compared
    // case-sensitively) is cut off and the rest is resolved against that root. For example,
    // C:\M\Media\a.ogg under root C:\M resolves "/Media/a.ogg". A path that matches neither root
    // comes back only slashed.
    QString slashed = path;
    slashed.replace(u'\\', u'/');
    if (QFileInfo::exists(slashed))
        return slashed;
    for (const QString &root : {Utils::MediaRoot(), Utils::ProgramFolder()}) {
        QString rootSlashed = root;
        rootSlashed.replace(u'\\', u'/');
        if (!rootSlashed.isEmpty() && slashed.startsWith(rootSlashed))
            return Utils::ResolvePath(root, slashed.mid(rootSlashed.size()));
    }
    return slashed;
}

// The bar's left edge in window coordinates: knob position, fill width and seek targets are all
// measured from it.
constexpr int BarLeft = 118;

} // namespace

TfrmMedia::TfrmMedia(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmMedia"));
    setWindowTitle(Utils::ProductCaption());

    // The backgrounds are drawn when the window first shows them.
    IMG_Tlo =
        new Utils::TDeferredPictureLabel(this, {360, 363}, [] { return MediaPictures::Background(true); });
    IMG_Tlo->setObjectName(QStringLiteral("IMG_Tlo"));
    IMG_Tlo2 =
        new Utils::TDeferredPictureLabel(this, {360, 74}, [] { return MediaPictures::Background(false); });
    IMG_Tlo2->setObjectName(QStringLiteral("IMG_Tlo2"));

    DisplayArea_MPG = new QWidget(this);
    DisplayArea_MPG->setObjectName(QStringLiteral("DisplayArea_MPG"));
    // The film area lies inside the tall background; ApplyLayout shows it only when a video is
    // current.
    DisplayArea_MPG->setGeometry(11, 22, 336, 287);
    DisplayArea_MPG->setAutoFillBackground(true);
    QPalette black = DisplayArea_MPG->palette();
    black.setColor(QPalette::Window, Qt::black);
    DisplayArea_MPG->setPalette(black);

    btnPlay = new TMediaButton(this, QStringLiteral("btnPlay"), {38, 38}, &MediaPictures::PlayButton);
    btnPause = new TMediaButton(this, QStringLiteral("btnPause"), {28, 28}, &MediaPictures::PauseButton);
    btnStop = new TMediaButton(this, QStringLiteral("btnStop"), {28, 28}, &MediaPictures::StopButton);
    btnClose = new TMediaButton(this, QStringLiteral("btnClose"), {34, 18}, &MediaPictures::CloseButton);
    btnClose->move(313, 1);
    connect(btnPlay, &QAbstractButton::clicked, this, &TfrmMedia::btnPlayClick);
    connect(btnPause, &QAbstractButton::clicked, this, &TfrmMedia::btnPauseClick);
    connect(btnStop, &QAbstractButton::clicked, this, &TfrmMedia::btnStopClick);
    connect(btnClose, &QAbstractButton::clicked, this, &TfrmMedia::btnCloseClick);

    Pasek_Tlo = Picture(this, QStringLiteral("Pasek_Tlo"), {227, 6}, &MediaPictures::BarTrough);
    Pasek = new QLabel(this);
    Pasek->setObjectName(QStringLiteral("Pasek"));
    Pasek->resize(0, 6);
    Suwak = Picture(this, QStringLiteral("Suwak"), {6, 12}, &MediaPictures::Knob);
    Suwak->setCursor(Qt::PointingHandCursor);
    // Drags and clicks on the knob, the fill and the trough reach eventFilter, which turns them
    // into seeks.
    for (QWidget *watched :
         {static_cast<QWidget *>(Suwak), static_cast<QWidget *>(Pasek), static_cast<QWidget *>(Pasek_Tlo)})
        watched->installEventFilter(this);

    // Marks are numbered 1 to MaxSpeakerMarks and stored at index m-1; all stay hidden until
    // ApplyLayout shows the first m_marksCount.
    for (int m = 1; m <= MaxSpeakerMarks; ++m) {
        QLabel *mark =
            new Utils::TDeferredPictureLabel(this, {30, 14}, [m] { return MediaPictures::SpeakerMark(m); });
        mark->setObjectName(QStringLiteral("osoba_%1").arg(m));
        mark->setCursor(Qt::PointingHandCursor);
        mark->installEventFilter(this);
        mark->hide();
        osoba[size_t(m - 1)] = mark;
    }

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // Each 100 ms tick moves the knob and the fill, and ends a marked stretch that the film
    // backend plays.
    Timer->setInterval(100);
    connect(Timer, &QTimer::timeout, this, &TfrmMedia::TimerTick);
    RepeatPause = new QTimer(this);
    RepeatPause->setObjectName(QStringLiteral("RepeatPause"));
    // The silence between passes of a line; when it fires, EndRepeatPause starts the next pass or
    // moves the queue on.
    RepeatPause->setSingleShot(true);
    connect(RepeatPause, &QTimer::timeout, this, &TfrmMedia::EndRepeatPause);
    // The keys work once the learner has clicked the window.
    setFocusPolicy(Qt::ClickFocus);
    setToolTip(Utils::GetInterfaceText(KeysHintText));

    m_ogg = new TOggPlayer(this);
    m_ogg->setObjectName(QStringLiteral("Ogg"));
    // Both backends report their end to the same FileEnded, so passes and the queue work alike for
    // either one.
    m_ogg->OnPlayingDone = [this] { FileEnded(); };
    m_player = CreateMediaPlayer(this);
    m_player->OnEnded = [this] { FileEnded(); };
    m_recorder = CreateRecorder();

    ApplyLayout();
}

TfrmMedia::~TfrmMedia()
{
    // The callbacks are cleared first, so stopping here can run neither FileEnded nor a screen's
    // finished callback; an unfinished recording is stopped with save set, so it is kept.
    m_onMediaFinished = nullptr;
    m_ogg->OnPlayingDone = nullptr;
    m_player->OnEnded = nullptr;
    if (m_recording)
        StopRecording(true);
    if (frmMedia == this)
        frmMedia = nullptr;
}

int TfrmMedia::MarkSeconds(int m) const
{
    // Any number outside 1..MaxSpeakerMarks reads as 0 seconds.
    return m >= 1 && m <= MaxSpeakerMarks ? m_markSeconds[size_t(m - 1)] : 0;
}

void TfrmMedia::PlayMedia(const QString &path, bool show)
{
    // Whatever plays and whatever is queued are dropped. A .wmv path always shows the window,
    // whatever show says.
    StopMedia();
    ClearMediaQueue();
    EnqueueMedia(path);
    PlayMediaQueue(show || path.endsWith(u".wmv", Qt::CaseInsensitive));
}

void TfrmMedia::PlayLine(const QString &path)
{
    // The line plays at the chosen speed for LineRepeats passes (PlayNextQueued starts it at pass
    // 1), and the window is not shown.
    StopMedia();
    ClearMediaQueue();
    EnqueueLine(path);
    PlayMediaQueue(false);
}

void TfrmMedia::ClearMediaQueue()
{
    // m_queue and m_queueRoles are parallel lists: each Enqueue appends to both, so the role at
    // the front belongs to the path at the front.
    m_queue.clear();
    m_queueRoles.clear();
}

void TfrmMedia::EnqueueMedia(const QString &path)
{
    m_queue.append(path);
    m_queueRoles.append(TQueueRole::Plain);
}

void TfrmMedia::EnqueueLine(const QString &path)
{
    m_queue.append(path);
    m_queueRoles.append(TQueueRole::Line);
}

void TfrmMedia::EnqueueOwnTake(const QString &path)
{
    m_queue.append(path);
    m_queueRoles.append(TQueueRole::OwnTake);
}

void TfrmMedia::PlayMediaQueue(bool show)
{
    // The show flag holds for the whole queue: StartFile shows the window for every file it starts
    // while the flag is set.
    m_show = show;
    PlayNextQueued();
}

void TfrmMedia::PlayNextQueued()
{
    if (m_queue.isEmpty())
        return;
    // A missing role counts as Plain. An own take plays at 100%, and any other file at the chosen
    // speed. A line starts at pass 1 of LineRepeats, and other files at pass 0 of 0. Every file
    // starts with no stretch: start 0 and end -1, meaning the file's end.
    const QString path = m_queue.takeFirst();
    const TQueueRole role = m_queueRoles.isEmpty() ? TQueueRole::Plain : m_queueRoles.takeFirst();
    const bool line = role == TQueueRole::Line;
    m_currentIsLine = line;
    m_fileSpeed = role == TQueueRole::OwnTake ? 100 : m_options.Speed;
    m_stretchStartMs = 0;
    m_stretchEndMs = -1;
    SetPass(line ? 1 : 0, line ? m_options.LineRepeats : 0);
    StartFile(path);
}

void TfrmMedia::SetListeningOptions(const TListeningOptions &options)
{
    // The signal is emitted only when the sanitized options differ from the current ones, so
    // setting the same options twice emits once.
    const TListeningOptions sane = SanitizedOptions(options);
    if (sane == m_options)
        return;
    m_options = sane;
    emit ListeningOptionsChanged();
}

void TfrmMedia::ChooseSpeed(int percent)
{
    // The file already playing keeps its speed; the new one applies to the next file started or
    // the next mark clicked. OnSpeedChosen gets the sanitized speed, which can differ from
    // percent, and is called even when nothing changed.
    TListeningOptions options = m_options;
    options.Speed = percent;
    SetListeningOptions(options);
    if (OnSpeedChosen)
        OnSpeedChosen(m_options.Speed);
}

void TfrmMedia::SetPass(int pass, int passes)
{
    // PassChanged is emitted only when the pair actually changes.
    if (pass == m_pass && passes == m_passes)
        return;
    m_pass = pass;
    m_passes = passes;
    emit PassChanged(pass, passes);
}

bool TfrmMedia::IsPausingToRepeat() const
{
    return RepeatPause->isActive();
}

void TfrmMedia::OnMediaFinished(QObject *context, std::function<void()> callback)
{
    // A non-null context is checked in ContinueQueue: if it has been destroyed by the time a queue
    // ends, the callback is dropped instead of run. A null context means the callback always runs.
    m_finishedContext = context;
    m_hasFinishedContext = context != nullptr;
    m_onMediaFinished = std::move(callback);
}

void TfrmMedia::SetSpeakerMarks(const QString &marks)
{
    const QList<int> seconds = ParseSpeakerMarks(marks);
    m_marksCount = int(seconds.size());
    // Seconds of earlier marks beyond the new count are zeroed, and ApplyLayout then places and
    // shows the first m_marksCount labels.
    m_markSeconds.fill(0);
    for (int m = 0; m < m_marksCount; ++m)
        m_markSeconds[size_t(m)] = seconds[m];
    ApplyLayout();
}

void TfrmMedia::StopMedia()
{
    // A stop also ends the passes of a line, and the pause between them.
    RepeatPause->stop();
    m_currentIsLine = false;
    SetPass(0, 0);
    StopPlayback();
}

void TfrmMedia::StopPlayback()
{
    // The line state and the queue are left alone, because this also runs between passes and
    // before each new file. Only the backend in use is stopped, and the knob and fill return to
    // the bar's start.
    if (!m_playing)
        return;
    m_playing = false;
    m_tally.SetPlaying(false);
    Timer->stop();
    if (PlaysThroughRing())
        m_ogg->Stop();
    else
        m_player->Stop();
    SetKnobLeft(BarLeft);
    Pasek->resize(0, Pasek->height());
}

void TfrmMedia::CloseMedia()
{
    // The finished callback is cleared before stopping, so closing never announces an end. The
    // marks are forgotten and the window is hidden.
    m_onMediaFinished = nullptr;
    m_finishedContext = nullptr;
    m_hasFinishedContext = false;
    StopMedia();
    if (m_player->IsOpen())
        m_player->Close();
    m_marksCount = 0;
    ApplyLayout();
    hide();
}

void TfrmMedia::SetDeviceChecks(std::function<bool()> hasOutput, std::function<bool()> hasMicrophone)
{
    // Either check may be empty, and an empty check counts as the device being present.
    m_hasOutput = std::move(hasOutput);
    m_hasMicrophone = std::move(hasMicrophone);
}

void TfrmMedia::TellOnce(bool &told, int text, const QString &fallback)
{
    if (told)
        return;
    // The flag is set before the message shows, so each flag's message appears at most once for
    // the window's life. An empty interface text falls back to the built-in wording.
    told = true;
    const QString message = Utils::GetInterfaceText(text);
    const QString caption = Utils::GetInterfaceText(59);
    ShowSkinnedMessage(message.isEmpty() ? fallback : message, caption.isEmpty() ? u"Informacja"_s : caption,
                       smInformation);
}

bool TfrmMedia::StartRecording(const QString &path)
{
    // A recording already running is stopped and saved first. The path is kept as given, while the
    // recorder gets its disk form. The result is false, with the one-time message, when the check
    // finds no microphone or the recorder refuses to start.
    if (m_recording)
        StopRecording(true);
    m_recordingPath = path;
    const auto noMicrophone = [this] {
        TellOnce(m_toldNoMicrophone, NoMicrophoneText,
                 u"Nie znaleziono mikrofonu, więc nagrywanie własnego głosu nie jest możliwe. "
                 u"Pozostałe części programu działają bez zmian."_s);
    };
    if (m_hasMicrophone && !m_hasMicrophone()) {
        noMicrophone();
        return false;
    }
    // A microphone that cannot start leaves nothing behind; the screen goes on as usual.
    m_recording = m_recorder->Start(DiskPath(path), RecordingFormat());
    m_tally.SetRecording(m_recording);
    if (!m_recording)
        noMicrophone();
    return m_recording;
}

void TfrmMedia::StopRecording(bool save)
{
    // save is passed to the recorder to keep or drop the take; calling this while not recording
    // does nothing.
    if (!m_recording)
        return;
    m_recording = false;
    m_tally.SetRecording(false);
    m_recorder->Stop(save);
}

bool TfrmMedia::PlayFile(const QString &path)
{
    // A file started by itself is no line.
    RepeatPause->stop();
    // The file plays once at the chosen speed, outside the queue, which stays as it is. The result
    // is true when the file exists and became current, which includes the silent instant end used
    // when there is no output device.
    m_fileSpeed = m_options.Speed;
    m_currentIsLine = false;
    m_stretchStartMs = 0;
    m_stretchEndMs = -1;
    SetPass(0, 0);
    const QString file = DiskPath(path);
    StartFile(path);
    return m_currentFile == file && QFileInfo::exists(file);
}

void TfrmMedia::StartFile(const QString &path)
{
    // A missing file shows an error naming only its file name, then clears the current file and
    // the line state, so the buttons and marks have nothing to act on.
    if (m_playing)
        StopPlayback();
    const QString file = DiskPath(path);
    if (!QFileInfo::exists(file)) {
        QString name = path;
        name.replace(u'\\', u'/');
        Utils::ShowSystemError(u"Brak pliku dźwiękowego: " + QFileInfo(name).fileName());
        SetPass(0, 0);
        m_currentIsLine = false;
        m_currentFile.clear();
        return;
    }
    m_kind = MediaKindOf(file);
    m_currentFile = file;
    PrepareSource();
    if (m_hasOutput && !m_hasOutput()) {
        TellOnce(m_toldNoOutput, NoSoundDeviceText,
                 u"Nie znaleziono urządzenia dźwiękowego, więc nagrania nie będą odtwarzane. "
                 u"Ćwiczenia działają dalej bez dźwięku."_s);
        // With no output device, a sound file is marked playing and ends on the next event loop
        // pass. The check on m_currentFile keeps that late end from ending a file started
        // meanwhile. A video still opens, so its picture shows without sound.
        if (m_kind != TMediaKind::Video) {
            // Nothing to hear: the file ends at once, so a queue and its screen go on.
            m_playing = true;
            QTimer::singleShot(0, this, [this, file] {
                if (m_playing && m_currentFile == file)
                    FileEnded();
            });
            return;
        }
    }
    ApplyLayout();
    // An Ogg file is only named to m_ogg, and a decoded slowed file plays from m_decoded; neither
    // opens the film backend. Anything else opens there, with video drawn into DisplayArea_MPG.
    if (m_kind == TMediaKind::Ogg) {
        m_ogg->FileName = file;
    } else if (!m_ringSound) {
        m_player->Open(file, m_kind == TMediaKind::Video ? DisplayArea_MPG : nullptr);
    }
    btnPlayClick();
    // The window stays on top of the screens by itself.
    if (m_show)
        show();
}

void TfrmMedia::btnPlayClick()
{
    if (m_currentFile.isEmpty())
        return;
    // Speed and stretch bounds go to the ring on every start, so a new pass or a seek plays the
    // right part at the right speed.
    if (PlaysThroughRing()) {
        bool started = false;
        m_ogg->Speed = m_fileSpeed;
        m_ogg->StartMs = m_stretchStartMs;
        m_ogg->EndMs = m_stretchEndMs;
        try {
            started = m_ringSound ? m_ogg->PlayDecoded(m_decoded) : m_ogg->Play();
        } catch (const EWaveOut &e) {
            Utils::ShowSystemError(e.Message());
        }
        if (!started) {
            // A file that cannot be decoded (or a refused device) ends at once, so a queue
            // moves on instead of waiting for an end that never comes.
            m_playing = true;
            QTimer::singleShot(0, this, [this] {
                if (m_playing && PlaysThroughRing() && !m_ogg->IsPlaying())
                    FileEnded();
            });
            return;
        }
        // The ring's source is gone when it reports its end: the pass's length is taken now.
        m_passLengthMs = PassLengthMs();
    } else if (m_player->IsPaused()) {
        m_player->Play();
    } else {
        if (!m_player->IsOpen())
            m_player->Open(m_currentFile, m_kind == TMediaKind::Video ? DisplayArea_MPG : nullptr);
        m_player->Play();
    }
    if (!PlaysThroughRing())
        m_passLengthMs = 0;
    m_playing = true;
    m_tally.SetPlaying(true);
    Timer->start();
}

void TfrmMedia::btnPauseClick()
{
    // Only the film backend can pause; while the ring plays, Space and this button do nothing.
    if (!m_playing || PlaysThroughRing())
        return;
    const bool resume = m_player->IsPaused();
    if (resume)
        m_player->Play();
    else
        m_player->Pause();
    m_tally.SetPlaying(resume);
}

void TfrmMedia::btnStopClick()
{
    StopMedia();
}

void TfrmMedia::btnCloseClick()
{
    CloseMedia();
}

qint64 TfrmMedia::PositionMs()
{
    if (!PlaysThroughRing())
        return m_player->Position();
    // A ring error reads as position 0.
    try {
        return m_ogg->PositionMs();
    } catch (const EWaveOut &) {
        return 0;
    }
}

qint64 TfrmMedia::LengthMs() const
{
    return PlaysThroughRing() ? m_ogg->LengthMs() : m_player->Length();
}

void TfrmMedia::TimerTick()
{
    const qint64 position = PositionMs();
    const qint64 length = LengthMs();
    // A marked stretch played by the film and sound backend ends at the next mark.
    if (m_playing && !PlaysThroughRing() && m_stretchEndMs >= 0 && position >= m_stretchEndMs) {
        FileEnded();
        return;
    }
    // The knob follows the position unless the learner is dragging it. The fill reaches 3 px past
    // the knob's left edge, so a knob at BarLeft gives a 3 px fill.
    if (length > 0 && !m_draggingKnob) {
        SetKnobLeft(KnobLeftFor(position, length, BarLeft));
        Pasek->resize(Suwak->x() - BarLeft + 3, Pasek->height());
        DrawProgress();
    }
}

qint64 TfrmMedia::PassLengthMs() const
{
    // The stretch end is clipped to the file's length and the start is taken off; the result is
    // never negative. For a 60000 ms file, a stretch from 12000 to 20000 gives 8000, and one from
    // 12000 with end -1 gives 48000.
    const qint64 length = PlaysThroughRing() ? m_ogg->LengthMs() : m_player->Length();
    const qint64 end = m_stretchEndMs >= 0 ? qMin(m_stretchEndMs, length) : length;
    return qMax<qint64>(0, end - m_stretchStartMs);
}

void TfrmMedia::FileEnded()
{
    if (!m_playing)
        return;
    // The pass lasted its part of the recording at the speed it was heard.
    const int speed = PlaysThroughRing() ? m_ogg->Speed : 100;
    const qint64 heardMs = SlowedMs(m_passLengthMs > 0 ? m_passLengthMs : PassLengthMs(), speed);
    StopPlayback();
    // After a pass of a line, RepeatPauseMs sets the silence from the option and the heard length,
    // capped at 600000 ms; a zero pause goes straight on to the next pass.
    if (m_currentIsLine && m_pass > 0) {
        const qint64 pause = RepeatPauseMs(m_options.RepeatPause, heardMs);
        if (pause > 0) {
            RepeatPause->start(int(qMin<qint64>(pause, 600000)));
            return;
        }
        EndRepeatPause();
        return;
    }
    ContinueQueue();
}

void TfrmMedia::EndRepeatPause()
{
    RepeatPause->stop();
    // Passes run from 1 to m_passes: with three repeats, passes 1, 2 and 3 play, and the end of
    // the third moves the queue on.
    if (m_currentIsLine && m_pass > 0 && m_pass < m_passes) {
        SetPass(m_pass + 1, m_passes);
        StartPass();
        return;
    }
    ContinueQueue();
}

void TfrmMedia::StartPass()
{
    if (m_currentFile.isEmpty())
        return;
    // The ring, or a film with no stretch, replays from the start: the film backend is stopped
    // first so that Play starts at the beginning. A film stretch seeks to its start instead.
    if (PlaysThroughRing() || (m_stretchStartMs <= 0 && m_stretchEndMs < 0)) {
        if (!PlaysThroughRing())
            m_player->Stop();
        btnPlayClick();
        return;
    }
    PlayPositionMs(m_stretchStartMs);
}

void TfrmMedia::ContinueQueue()
{
    // The line and stretch state are reset before the next file, so a plain file never inherits
    // passes.
    m_currentIsLine = false;
    m_stretchStartMs = 0;
    m_stretchEndMs = -1;
    SetPass(0, 0);
    if (!m_queue.isEmpty()) {
        PlayNextQueued();
        return;
    }
    if (m_hasFinishedContext && m_finishedContext.isNull()) {
        // The screen that asked to be told has gone.
        m_onMediaFinished = nullptr;
        m_hasFinishedContext = false;
        return;
    }
    // The callback is copied before the call, so it may replace or clear m_onMediaFinished while
    // it runs. It stays set afterwards, so it runs again at the end of later files until it is
    // replaced or CloseMedia clears it.
    if (m_onMediaFinished) {
        const auto finished = m_onMediaFinished;
        finished();
    }
}

void TfrmMedia::PlayPositionMs(qint64 ms)
{
    if (m_currentFile.isEmpty())
        return;
    // On the ring, ms becomes the stretch start and playback restarts there; the stretch end is
    // kept.
    if (PlaysThroughRing()) {
        // The ring starts again at the moment asked for.
        m_stretchStartMs = ms;
        StopPlayback();
        btnPlayClick();
        return;
    }
    // The film backend is opened if needed, told to play, and then sought.
    if (!m_player->IsOpen())
        m_player->Open(m_currentFile, m_kind == TMediaKind::Video ? DisplayArea_MPG : nullptr);
    m_player->Play();
    m_player->Seek(ms);
    m_playing = true;
    m_tally.SetPlaying(true);
    Timer->start();
}

void TfrmMedia::SpeakerMarkClick(int m)
{
    if (m < 1 || m > m_marksCount || m_currentFile.isEmpty())
        return;
    // A mark's start is its seconds × 1000. With marks at 0, 15 and 42 s, mark 2 starts at 15000;
    // played as a line it ends at 42000, while the last mark's stretch (end -1) runs to the file's
    // end.
    const qint64 start = qint64(m_markSeconds[size_t(m - 1)]) * 1000;
    RepeatPause->stop();
    if (m_fileSpeed != m_options.Speed) {
        // The speed was changed since the file started: the stretch plays at the new one.
        StopPlayback();
        m_fileSpeed = m_options.Speed;
        // PrepareSource decides again between the ring and the film backend for the new speed.
        PrepareSource();
        if (!m_ringSound && m_kind != TMediaKind::Ogg && !m_player->IsOpen())
            m_player->Open(m_currentFile, m_kind == TMediaKind::Video ? DisplayArea_MPG : nullptr);
    }
    // With repeats or a pause chosen, a mark plays the speaker's stretch up to the next mark
    // as a line; otherwise it plays on from the mark, as always.
    if (m_options.LineRepeats > 1 || m_options.RepeatPause > 0) {
        m_currentIsLine = true;
        m_stretchStartMs = start;
        m_stretchEndMs = m < m_marksCount ? qint64(m_markSeconds[size_t(m)]) * 1000 : -1;
        SetPass(1, m_options.LineRepeats);
    } else {
        m_currentIsLine = false;
        m_stretchStartMs = start;
        m_stretchEndMs = -1;
        SetPass(0, 0);
    }
    PlayPositionMs(start);
}

void TfrmMedia::PrepareSource()
{
    // A slowed sound file is decoded and played through the ring, which keeps the pitch; a
    // file no decoder reads plays at its own speed rather than not at all.
    m_ringSound = false;
    m_decoded = {};
    // Only a Sound file at a speed other than 100% is decoded, and it is accepted only when it has
    // 16-bit samples, one or two channels, and at least one sample.
    if (m_kind == TMediaKind::Sound && m_fileSpeed != 100) {
        TWaveData pcm;
        if (DecodeSoundFile(m_currentFile, pcm) && pcm.Format.BitsPerSample == 16 &&
            pcm.Format.Channels >= 1 && pcm.Format.Channels <= 2 && !pcm.Samples.isEmpty()) {
            m_decoded = std::move(pcm);
            m_ringSound = true;
        }
    }
}

void TfrmMedia::JumpToMark(bool forward)
{
    if (m_marksCount == 0 || m_currentFile.isEmpty())
        return;
    QList<int> marks;
    for (int m = 0; m < m_marksCount; ++m)
        marks << m_markSeconds[size_t(m)];
    // While stopped, the reference point is the start of the last stretch. NextMark and
    // PreviousMark return a mark number, where 0 means none.
    const qint64 now = m_playing ? PositionMs() : m_stretchStartMs;
    const int mark = forward ? NextMark(marks, now) : PreviousMark(marks, now);
    if (mark > 0)
        SpeakerMarkClick(mark);
}

void TfrmMedia::keyPressEvent(QKeyEvent *event)
{
    // Left and Right jump to the previous or next speaker mark; Space pauses or resumes the film
    // backend.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        JumpToMark(event->key() == Qt::Key_Right);
        return;
    case Qt::Key_Space:
        btnPauseClick();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TfrmMedia::ApplyLayout()
{
    // A film gets the 360×363 window with controls at y 315; anything else gets 360×74 with
    // controls at y 26.
    const bool video = m_kind == TMediaKind::Video;
    setFixedSize(360, video ? 363 : 74);
    // The window goes back to its home spot on every layout while it is visible, unless the
    // learner has dragged it.
    if (isVisible() && !m_movedByLearner && screen())
        move(HomePosition(screen()->geometry(), size()));
    IMG_Tlo->setVisible(video);
    IMG_Tlo2->setVisible(!video);
    DisplayArea_MPG->setVisible(video);
    const int top = video ? 315 : 26;
    btnPlay->move(10, top);
    btnPause->move(52, top + 7);
    btnStop->move(82, top + 7);
    Pasek_Tlo->move(BarLeft, top + 18);
    Pasek->move(BarLeft, top + 18);
    Suwak->move(m_playing ? Suwak->x() : BarLeft, top);
    // DrawProgress paints the background at the bar's place from this copy, so it must be taken
    // from the background being shown.
    m_background = (video ? IMG_Tlo : IMG_Tlo2)->pixmap().toImage();
    for (int m = 1; m <= MaxSpeakerMarks; ++m) {
        QLabel *mark = osoba[size_t(m - 1)];
        mark->move(SpeakerMarkLeft(m, m_marksCount), Pasek_Tlo->y() + 12);
        mark->setVisible(m <= m_marksCount);
        // The tooltip is minutes and zero-padded seconds, so 75 s reads "1:15".
        mark->setToolTip(QStringLiteral("%1:%2")
                             .arg(m_markSeconds[size_t(m - 1)] / 60)
                             .arg(m_markSeconds[size_t(m - 1)] % 60, 2, 10, QLatin1Char('0')));
    }
    btnClose->raise();
    Pasek->raise();
    Suwak->raise();
    DrawProgress();
}

void TfrmMedia::SetKnobLeft(int left)
{
    Suwak->move(left, Suwak->y());
}

void TfrmMedia::DrawProgress()
{
    const int width = Pasek->width();
    // An empty fill clears the label instead of drawing a zero-width image.
    if (width <= 0) {
        Pasek->clear();
        return;
    }
    // At the screen's pixel ratio, as the window's pictures are drawn.
    QImage bitmap = Utils::DeviceCanvas(QSize(width, 6), Pasek->devicePixelRatioF());
    QPainter p(&bitmap);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The window's own background at the bar's place, then the fill's two ends and middle.
    const qreal scale = m_background.devicePixelRatio();
    p.drawImage(QRectF(0, 0, BarWidth, 6), m_background,
                QRectF(QPointF(Pasek->pos()) * scale, QSizeF(BarWidth, 6) * scale));
    p.drawImage(QPoint(0, 0), MediaPictures::BarTrough());
    p.drawImage(QPoint(0, 0), MediaPictures::BarPiece(1));
    // The left end is drawn at 0, the middle is stretched from 2 to width-2, and the right end is
    // drawn at width-2. A 10 px fill gets a 6 px middle and its right end at 8.
    if (width > 4)
        p.drawImage(QRect(2, 0, width - 4, 6), MediaPictures::BarPiece(2));
    p.drawImage(QPoint(qMax(0, width - 2), 0), MediaPictures::BarPiece(3));
    p.end();
    Pasek->setPixmap(QPixmap::fromImage(bitmap));
}

QPoint TfrmMedia::HomePosition(const QRect &screenArea, const QSize &windowSize)
{
    // The stage is 1024×768, centred on the screen, or at its top-left corner when the screen is
    // smaller. The window sits 8 px from the stage's left and bottom edges. On a 1920×1080 screen
    // the stage is at 448,156, so a 74 px tall window goes to 456,842.
    const QRect stage(screenArea.left() + qMax(0, (screenArea.width() - 1024) / 2),
                      screenArea.top() + qMax(0, (screenArea.height() - 768) / 2), 1024, 768);
    return {stage.left() + 8, stage.top() + stage.height() - windowSize.height() - 8};
}

void TfrmMedia::showEvent(QShowEvent *event)
{
    // Once the learner has dragged the window, it is never moved back home.
    if (!m_movedByLearner) {
        if (const QScreen *shown = screen())
            move(HomePosition(shown->geometry(), size()));
    }
    QWidget::showEvent(event);
}

void TfrmMedia::mousePressEvent(QMouseEvent *event)
{
    // A left press on any part not taken by a child starts dragging the whole frameless window.
    if (event->button() == Qt::LeftButton) {
        m_movingWindow = true;
        m_moveStart = event->globalPosition().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void TfrmMedia::mouseMoveEvent(QMouseEvent *event)
{
    if (m_movingWindow) {
        const QPoint now = event->globalPosition().toPoint();
        m_movedByLearner = true;
        // The window moves by the mouse's movement since the last event, and the start point is
        // updated each time.
        move(pos() + now - m_moveStart);
        m_moveStart = now;
    }
    QWidget::mouseMoveEvent(event);
}

void TfrmMedia::mouseReleaseEvent(QMouseEvent *event)
{
    m_movingWindow = false;
    QWidget::mouseReleaseEvent(event);
}

bool TfrmMedia::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    // Only press, move and release events are handled here; all other events pass through.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);

    for (int m = 1; m <= MaxSpeakerMarks; ++m) {
        // Every mouse event on a mark is consumed; only a left press plays that mark.
        if (watched == osoba[size_t(m - 1)]) {
            if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
                SpeakerMarkClick(m);
            return true;
        }
    }

    if (watched == Suwak) {
        // The knob can be dragged only while something plays. The timer is stopped so that it does
        // not move the knob under the mouse.
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && m_playing) {
            Timer->stop();
            m_draggingKnob = true;
            m_knobGrab = mouse->position().toPoint().x();
        } else if (type == QEvent::MouseMove && m_draggingKnob) {
            const int x = Suwak->x() + mouse->position().toPoint().x() - m_knobGrab;
            // The knob stays between BarLeft-3 and the bar's right end minus the knob's width.
            SetKnobLeft(qBound(BarLeft - 3, x, BarLeft + BarWidth - KnobWidth));
            Pasek->resize(qMax(0, Suwak->x() - BarLeft + 3), Pasek->height());
            DrawProgress();
        } else if (type == QEvent::MouseButtonRelease && m_draggingKnob) {
            m_draggingKnob = false;
            // Ogg files are not sought; a slowed sound file is, in the ring.
            if (m_kind != TMediaKind::Ogg)
                PlayPositionMs(SeekTargetFor(LengthMs(), Suwak->x() - BarLeft));
            Timer->start();
        }
        return true;
    }

    if (watched == Pasek || watched == Pasek_Tlo) {
        // A click seeks only when the fill is wider than the knob and the file is not Ogg. x is
        // measured from BarLeft, whether the click lands on the fill or on the trough.
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton &&
            Pasek->width() > KnobWidth && m_kind != TMediaKind::Ogg) {
            const int x = static_cast<QWidget *>(watched)->x() - BarLeft + mouse->position().toPoint().x();
            SetKnobLeft(qBound(BarLeft - 3, BarLeft + x, BarLeft + BarWidth - KnobWidth));
            PlayPositionMs(SeekTargetFor(LengthMs(), x));
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The free functions of the exercise screens.

void PlayMedia(const QString &path, bool show)
{
    if (frmMedia)
        frmMedia->PlayMedia(path, show);
}

void PlayLine(const QString &path)
{
    if (frmMedia)
        frmMedia->PlayLine(path);
}

void EnqueueLine(const QString &path)
{
    if (frmMedia)
        frmMedia->EnqueueLine(path);
}

void EnqueueOwnTake(const QString &path)
{
    if (frmMedia)
        frmMedia->EnqueueOwnTake(path);
}

void ClearMediaQueue()
{
    if (frmMedia)
        frmMedia->ClearMediaQueue();
}

void EnqueueMedia(const QString &path)
{
    if (frmMedia)
        frmMedia->EnqueueMedia(path);
}

void PlayMediaQueue(bool show)
{
    if (frmMedia)
        frmMedia->PlayMediaQueue(show);
}

void OnMediaFinished(QObject *context, std::function<void()> callback)
{
    if (frmMedia)
        frmMedia->OnMediaFinished(context, std::move(callback));
}

void SetSpeakerMarks(const QString &marks)
{
    if (frmMedia)
        frmMedia->SetSpeakerMarks(marks);
}

void StopMedia()
{
    if (frmMedia)
        frmMedia->StopMedia();
}

void CloseMedia()
{
    if (frmMedia)
        frmMedia->CloseMedia();
}

bool StartRecording(const QString &path)
{
    // With no player window, recording reports false, as if it had not started.
    return frmMedia && frmMedia->StartRecording(path);
}

void StopRecording(bool save)
{
    if (frmMedia)
        frmMedia->StopRecording(save);
}

void SetupMediaButton(TVelResButton *button, const QString &name)
{
    if (!button)
        return;
    // An empty name counts as a missing file. The button's look changes only when the setup asks
    // for it, and a negative tag leaves the button's tag as it was.
    const QString checked = Utils::MediaPath(MediaButtonCheckPath(name));
    const TMediaButtonSetup setup = DecideMediaButton(name, !name.isEmpty() && QFileInfo::exists(checked));
    button->setVisible(setup.Visible);
    if (!setup.ChangeLook)
        return;
    if (setup.Tag >= 0)
        button->SetTag(setup.Tag);
    SetButtonGlyph(button, setup.Glyph, 1);
    button->SetCaption(Utils::GetInterfaceText(setup.CaptionText));
}
