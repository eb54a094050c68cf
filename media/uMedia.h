#pragma once
// TfrmMedia: the one media window of the program. Plays sound files and films through the
// media player service and Ogg Vorbis files through TOggPlayer, one queued file after
// another, with play/pause/stop, a progress bar with a draggable knob, up to five speaker
// marks and, for films, a video area. It also records the learner's voice to WAV files.
// Exercise screens drive it through the free functions at the end of this file.
//
// The learner's listening options apply to everything it plays: a speed below 100 % plays
// Ogg files, and sound files decoded beforehand, through the ring slowed without a change of
// pitch (TTimeStretch; positions and speaker marks stay in the recording's own time); a line
// (PlayLine, EnqueueLine, a speaker-marked stretch while repeats or a pause are chosen) is
// played LineRepeats times with the chosen pause after each pass. Films play at their own
// speed: the film backend can only resample their sound, which lowers the voice.

#include "media/MediaRules.h"
#include "media/MediaServices.h"
#include "media/MediaTally.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QTimer;
class QAbstractButton;
class TOggPlayer;
class TVelResButton;

class TfrmMedia : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmMedia)

public:
    explicit TfrmMedia(QWidget *parent = nullptr);
    ~TfrmMedia() override;

    // The operations of the exercise screens (see the free functions below).
    void PlayMedia(const QString &path, bool show);
    void ClearMediaQueue();
    void EnqueueMedia(const QString &path);
    void PlayMediaQueue(bool show);
    // callback runs when the last file of the queue has ended; it is dropped when context
    // is destroyed first. An empty callback clears it.
    void OnMediaFinished(QObject *context, std::function<void()> callback);
    void SetSpeakerMarks(const QString &marks);
    void StopMedia();
    void CloseMedia();
    // False when nothing records (no microphone; the learner is told once per run).
    bool StartRecording(const QString &path);
    void StopRecording(bool save);

    // Starts one file now; false (with the "Brak pliku dźwiękowego: " message) when missing.
    bool PlayFile(const QString &path);

    // Lines: each is played LineRepeats times with the pause after each pass.
    void PlayLine(const QString &path);
    void EnqueueLine(const QString &path);
    // The learner's own take: played once, at its own speed whatever the chosen one.
    void EnqueueOwnTake(const QString &path);
    // The learner's options (the program hands them over at login and after each change).
    void SetListeningOptions(const Media::TListeningOptions &options);
    const Media::TListeningOptions &ListeningOptions() const { return m_options; }
    // The learner picked a speed on a playing screen: it applies from the next recording
    // started, and OnSpeedChosen lets the program keep it with the learner.
    void ChooseSpeed(int percent);
    std::function<void(int percent)> OnSpeedChosen;
    // The pass of the line now playing or pausing (1-based) of Passes(); 0 outside a line.
    int Pass() const { return m_pass; }
    int Passes() const { return m_passes; }
    bool IsPausingToRepeat() const;
    // Ends the pause after a pass now (its timer does it, tests call it).
    void EndRepeatPause();
    // The current file plays through the ring (Ogg, or a slowed sound file).
    bool PlaysThroughRing() const { return m_kind == Media::TMediaKind::Ogg || m_ringSound; }
    // The recording's own moment now heard and its length, whatever the speed.
    qint64 PositionMs();
    qint64 LengthMs() const;
    // Jumps to the previous or next speaker mark (the arrow keys).
    void JumpToMark(bool forward);
    // Texts of the keys' hover hint.
    static constexpr int KeysHintText = 330;

signals:
    void PassChanged(int pass, int passes);
    void ListeningOptionsChanged();

public:
    // How the window learns whether the machine can sound and record; asked at each file and
    // each recording. Until set, both are taken to be there. Without a sound device the
    // learner is told once per run, recordings end at once (queues and screens go on) and
    // films play without sound; without a microphone, once per run, nothing is recorded.
    void SetDeviceChecks(std::function<bool()> hasOutput, std::function<bool()> hasMicrophone);
    // Interface texts of the two notices.
    static constexpr int NoSoundDeviceText = 122;
    static constexpr int NoMicrophoneText = 123;

    // State, for the screens and the tests.
    Media::TMediaKind MediaKind() const { return m_kind; }
    bool IsPlaying() const { return m_playing; }
    bool IsRecording() const { return m_recording; }
    QString RecordingPath() const { return m_recordingPath; }
    const QStringList &Queue() const { return m_queue; }
    int MarksCount() const { return m_marksCount; }
    int MarkSeconds(int m) const; // 1-based
    QString CurrentFile() const { return m_currentFile; }
    TOggPlayer *Ogg() const { return m_ogg; }
    Media::IMediaPlayer *Player() const { return m_player.get(); }
    // Seconds played and recorded in this run, for the attempt history.
    const Media::IMediaTally &Tally() const { return m_tally; }
    // The clock of that count (monotonic milliseconds); tests set their own.
    void SetTallyClock(std::function<qint64()> clock) { m_tally = Media::TMediaTally(std::move(clock)); }
    // Runs the 100 ms position timer once (the timer calls it).
    void TimerTick();

    // Where the window opens: the bottom-left corner of the 1024 x 768 stage in the middle of
    // screenArea, clear of the title bar with the learner's name.
    static QPoint HomePosition(const QRect &screenArea, const QSize &windowSize);

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnPlayClick();
    void btnPauseClick();
    void btnStopClick();
    void btnCloseClick();
    void SpeakerMarkClick(int m);
    void ApplyLayout();
    void FileEnded();
    // Stops the file only; StopMedia also ends a line's passes.
    void StopPlayback();
    void PlayNextQueued();
    void StartFile(const QString &path);
    void StartPass();
    // Decides how the current file plays at m_fileSpeed (the ring or the player).
    void PrepareSource();
    void ContinueQueue();
    void SetPass(int pass, int passes);
    qint64 PassLengthMs() const;
    void PlayPositionMs(qint64 ms);
    void SetKnobLeft(int left);
    void DrawProgress();
    void TellOnce(bool &told, int text, const QString &fallback);

    // Components, named as the design names them.
    QLabel *IMG_Tlo = nullptr;
    QLabel *IMG_Tlo2 = nullptr;
    QWidget *DisplayArea_MPG = nullptr;
    QAbstractButton *btnPlay = nullptr;
    QAbstractButton *btnPause = nullptr;
    QAbstractButton *btnStop = nullptr;
    QAbstractButton *btnClose = nullptr;
    QLabel *Suwak = nullptr;
    QLabel *Pasek = nullptr;
    QLabel *Pasek_Tlo = nullptr;
    std::array<QLabel *, Media::MaxSpeakerMarks> osoba{};
    QTimer *Timer = nullptr;
    QTimer *RepeatPause = nullptr;

    TOggPlayer *m_ogg = nullptr;
    std::unique_ptr<Media::IMediaPlayer> m_player;
    std::unique_ptr<Media::IRecorder> m_recorder;
    Media::TMediaTally m_tally;

    QStringList m_queue;
    enum class TQueueRole { Plain, Line, OwnTake };
    QList<TQueueRole> m_queueRoles; // beside m_queue
    int m_fileSpeed = 100;          // the speed the current file plays at
    Media::TListeningOptions m_options;
    bool m_ringSound = false; // a sound file decoded into m_decoded plays through the ring
    Media::TWaveData m_decoded;
    bool m_currentIsLine = false;
    int m_pass = 0;
    int m_passes = 0;
    qint64 m_stretchStartMs = 0; // the part of the current file a pass plays
    qint64 m_stretchEndMs = -1;
    qint64 m_passLengthMs = 0; // measured when a pass ends
    Media::TMediaKind m_kind = Media::TMediaKind::Sound;
    bool m_show = false;
    bool m_playing = false;
    int m_marksCount = 0;
    std::array<int, Media::MaxSpeakerMarks> m_markSeconds{};
    bool m_recording = false;
    QString m_recordingPath;
    QString m_currentFile;
    std::function<bool()> m_hasOutput;
    std::function<bool()> m_hasMicrophone;
    bool m_toldNoOutput = false;
    bool m_toldNoMicrophone = false;
    QPointer<QObject> m_finishedContext;
    bool m_hasFinishedContext = false;
    std::function<void()> m_onMediaFinished;

    // Dragging of the window and of the knob.
    bool m_movingWindow = false;
    bool m_movedByLearner = false; // the learner's place is kept from then on
    QPoint m_moveStart;
    bool m_draggingKnob = false;
    int m_knobGrab = 0;
    QImage m_background; // the background picture of the current layout
};

// The program-wide media window; null until start-up creates it.
extern TfrmMedia *frmMedia;

// The media operations of the exercise screens. Each does nothing while frmMedia is null.
void PlayMedia(const QString &path, bool show);
void ClearMediaQueue();
void EnqueueMedia(const QString &path);
void PlayMediaQueue(bool show);
// A line, played as many times as the learner chose with the pause after each pass.
void PlayLine(const QString &path);
void EnqueueLine(const QString &path);
void EnqueueOwnTake(const QString &path);
void OnMediaFinished(QObject *context, std::function<void()> callback);
void SetSpeakerMarks(const QString &marks);
void StopMedia();
void CloseMedia();
// False when nothing records: no media window, or no microphone.
bool StartRecording(const QString &path);
void StopRecording(bool save);

// Prepares a screen's play button for a media file name of Media\Teksty: hidden for an
// empty name or a missing file, else the listen or the film look.
void SetupMediaButton(TVelResButton *button, const QString &name);
