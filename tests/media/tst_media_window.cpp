// The media window with a fake player, a fake recorder and a fake wave device: the queue,
// layouts, speaker marks, pause, the progress bar, recording and the play buttons.

#include "FakeMediaServices.h"
#include "FakeWaveDevice.h"
#include "MediaFixtures.h"
#include "media/MediaPictures.h"
#include "media/OggPlayer.h"
#include "media/SystemMedia.h"
#include "media/uMedia.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/SystemMessage.h"
#include "utils/Utils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Each test slot gets a fresh window and fresh fake logs from init, and cleanup tears them down.
// Factories, the error handler and the message hook are process-wide, so they are pointed at this
// object's members and cleared again after each slot.
class TestMediaWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void queueOfThreeFinishesOnce();
    void missingFileStopsTheQueue();
    void layouts_data();
    void layouts();
    void speakerMarks();
    void pauseResumesFilesOnly();
    void progressAndSeeking();
    void closeMediaForgetsTheCallback();
    void goneScreenIsNotCalled();
    void recordingTwiceSavesTheFirst();
    void recordingWithoutMicrophoneLeavesNoFile();
    void missingDevicesAreToldOncePerRun_data();
    void missingDevicesAreToldOncePerRun();
    void opensClearOfTheTitleBar_data();
    void opensClearOfTheTitleBar();
    void setupMediaButton_data();
    void setupMediaButton();
    void tallyCountsPlayingAndRecording();

private:
    // Builds the path with backslash separators under the media root, while initTestCase creates
    // the files with forward slashes under the same temporary folder, so the window is fed the
    // backslash form.
    QString Teksty(const QString &name) const { return Utils::MediaRoot() + u"\\Media\\Teksty\\" + name; }
    // Looks a widget up by its object name anywhere under the current window; it returns null if
    // the name or the type does not match.
    template <typename T> T *Child(const char *name) const
    {
        return m_window->findChild<T *>(QString::fromLatin1(name));
    }

    QTemporaryDir m_dir;
    // Shared with the factory lambdas installed in init, so the test can read what each player the
    // window creates was asked to do.
    std::shared_ptr<FakeMediaLog> m_player;
    // Lines the fake recorders write, such as a start with its file name followed by save or drop.
    std::shared_ptr<QStringList> m_recorder;
    std::shared_ptr<FakeWaveLog> m_wave;
    // Texts passed to the system error handler, such as the missing-file message that
    // missingFileStopsTheQueue expects.
    QStringList m_errors;
    QStringList m_told; // skinned messages
    std::unique_ptr<TfrmMedia> m_window;
};

// Runs once for the whole class: the fixture files outlive every slot, while the window and fakes
// are rebuilt per slot.
void TestMediaWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    const QString teksty = m_dir.filePath(u"Media/Teksty"_s);
    QVERIFY(QDir().mkpath(teksty));
    QVERIFY(MediaFixtures::MakeSpeech(teksty, u"b"_s, u"Hello."_s));
    // These four are created as empty files; only b gets real speech, since b.ogg goes through the
    // program's own Ogg decoder and wave ring rather than the fake player.
    for (const QString &name : {u"a.mp3"_s, u"c.wav"_s, u"x.mpg"_s, u"f.wmv"_s}) {
        QFile file(teksty + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Both the program folder and the media root point at the temporary folder, so Teksty resolves
    // into the files made above.
    Utils::SetProgramFolder(m_dir.path());
    Utils::SetMediaRoot(m_dir.path());
    Utils::SetSystemErrorHandler([this](const QString &, const QString &text) { m_errors << text; });
}

void TestMediaWindow::init()
{
    m_player = std::make_shared<FakeMediaLog>();
    m_recorder = std::make_shared<QStringList>();
    m_wave = std::make_shared<FakeWaveLog>();
    m_errors.clear();
    m_told.clear();
    SetSkinnedMessageHook([this](const QString &message, const QString &, int) {
        m_told << message;
        return 1;
    });
    // Each lambda captures the shared log by value, so the fakes a window creates keep logging
    // into this slot's log even after the member is replaced.
    Media::SetMediaPlayerFactory(
        [log = m_player](QWidget *) { return std::make_unique<FakeMediaPlayer>(log); });
    Media::SetRecorderFactory([log = m_recorder] { return std::make_unique<FakeRecorder>(log); });
    Media::SetWaveDeviceFactory([log = m_wave] { return std::make_unique<FakeWaveDevice>(log); });
    m_window = std::make_unique<TfrmMedia>();
    // The media free functions (EnqueueMedia, PlayMedia, StopRecording) act on this global, so it
    // must point at the slot's window before any test calls them.
    frmMedia = m_window.get();
}

void TestMediaWindow::cleanup()
{
    m_window.reset();
    // Destroying the window must clear the global itself; a dangling pointer here would reach the
    // next slot.
    QCOMPARE(frmMedia, nullptr);
    Media::SetMediaPlayerFactory(nullptr);
    Media::SetRecorderFactory(nullptr);
    Media::SetWaveDeviceFactory(nullptr);
    SetSkinnedMessageHook({});
}

void TestMediaWindow::queueOfThreeFinishesOnce()
{
    int finished = 0;
    QObject screen;
    ClearMediaQueue();
    EnqueueMedia(Teksty(u"a.mp3"_s));
    EnqueueMedia(Teksty(u"b.ogg"_s));
    EnqueueMedia(Teksty(u"c.wav"_s));
    OnMediaFinished(&screen, [&] { ++finished; });
    // With false the window stays hidden; the first entry starts at once and the other two wait in
    // the queue.
    PlayMediaQueue(false);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->CurrentFile().section(u'/', -1), u"a.mp3"_s);
    QCOMPARE(m_window->Queue().size(), 2);

    // Ending a.mp3 moves on to b.ogg, which never reaches the fake player: no "open b.ogg" appears
    // in the call list.
    m_player->End();
    // The Ogg file plays through the wave ring and reports its own end.
    QCOMPARE(m_window->MediaKind(), Media::TMediaKind::Ogg);
    QVERIFY(m_window->Ogg()->IsPlaying());
    // The Ogg ring ends on its own, so the test waits until c.wav is current instead of calling
    // End.
    QTRY_COMPARE(m_window->CurrentFile().section(u'/', -1), u"c.wav"_s);
    QCOMPARE(finished, 0);
    // Only the end of the last entry runs the finished callback, so it goes from 0 to 1 here.
    m_player->End();
    QCOMPARE(finished, 1);
    QVERIFY(!m_window->IsPlaying());
    QCOMPARE(m_player->Calls,
             (QStringList{u"open a.mp3"_s, u"play"_s, u"stop"_s, u"open c.wav"_s, u"play"_s, u"stop"_s}));
    // A late second end of the same file changes nothing.
    m_player->End();
    QCOMPARE(finished, 1);
}

// A missing entry in the middle stops the queue instead of skipping ahead.
void TestMediaWindow::missingFileStopsTheQueue()
{
    int finished = 0;
    ClearMediaQueue();
    EnqueueMedia(Teksty(u"a.mp3"_s));
    EnqueueMedia(Teksty(u"nic.mp3"_s));
    EnqueueMedia(Teksty(u"c.wav"_s));
    OnMediaFinished(nullptr, [&] { ++finished; });
    PlayMediaQueue(true);
    // Ending a.mp3 reaches nic.mp3, which does not exist: one error is reported, nothing plays,
    // c.wav stays queued and the finished callback is never run.
    m_player->End();
    QCOMPARE(m_errors, QStringList{u"Brak pliku dźwiękowego: nic.mp3"_s});
    QVERIFY(!m_window->IsPlaying());
    QCOMPARE(m_window->Queue(), QStringList{Teksty(u"c.wav"_s)});
    QCOMPARE(finished, 0);
}

void TestMediaWindow::layouts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("show");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("video");
    // A film file opens the window even when show is false; a sound file with show off keeps it
    // hidden.
    QTest::addRow("wmv shows even with show off") << u"f.wmv"_s << false << true << true;
    QTest::addRow("mpg with show") << u"x.mpg"_s << true << true << true;
    QTest::addRow("mp3 hidden") << u"a.mp3"_s << false << false << false;
    QTest::addRow("ogg shown") << u"b.ogg"_s << true << true << false;
}

void TestMediaWindow::layouts()
{
    QFETCH(QString, file);
    QFETCH(bool, video);
    QFETCH(bool, show);
    PlayMedia(Teksty(file), show);
    QTEST(m_window->isVisible(), "visible");
    // Video layout is 360 by 363 and sound layout 360 by 74; the control row moves with it, top
    // 315 for video and 26 for sound.
    QCOMPARE(m_window->size(), video ? QSize(360, 363) : QSize(360, 74));
    QCOMPARE(Child<QWidget>("DisplayArea_MPG")->isVisibleTo(m_window.get()), video);
    QCOMPARE(Child<QLabel>("IMG_Tlo")->isVisibleTo(m_window.get()), video);
    QCOMPARE(Child<QLabel>("IMG_Tlo2")->isVisibleTo(m_window.get()), !video);
    const int top = video ? 315 : 26;
    QCOMPARE(Child<QAbstractButton>("btnPlay")->geometry(), QRect(10, top, 38, 38));
    QCOMPARE(Child<QAbstractButton>("btnPause")->geometry(), QRect(52, top + 7, 28, 28));
    QCOMPARE(Child<QAbstractButton>("btnStop")->geometry(), QRect(82, top + 7, 28, 28));
    QCOMPARE(Child<QLabel>("Suwak")->geometry(), QRect(118, top, 6, 12));
    QCOMPARE(Child<QLabel>("Pasek_Tlo")->geometry(), QRect(118, top + 18, 227, 6));
    QCOMPARE(Child<QAbstractButton>("btnClose")->pos(), QPoint(313, 1));
    // The controls are sized before their pictures are drawn (at their first paint): the
    // pictures must fill them exactly.
    using MediaPictures::TButtonState;
    QCOMPARE(MediaPictures::PlayButton(TButtonState::Normal).size(), Child<QWidget>("btnPlay")->size());
    QCOMPARE(MediaPictures::PauseButton(TButtonState::Hot).size(), Child<QWidget>("btnPause")->size());
    QCOMPARE(MediaPictures::StopButton(TButtonState::Down).size(), Child<QWidget>("btnStop")->size());
    QCOMPARE(MediaPictures::CloseButton(TButtonState::Normal).size(), Child<QWidget>("btnClose")->size());
    QCOMPARE(MediaPictures::Knob().size(), Child<QWidget>("Suwak")->size());
    QCOMPARE(MediaPictures::BarTrough().size(), Child<QWidget>("Pasek_Tlo")->size());
    // A film is opened with the video flag, seen as a trailing " video" in the player's log.
    if (video)
        QVERIFY(m_player->Calls.contains(u"open "_s + file + u" video"_s));
}

void TestMediaWindow::speakerMarks()
{
    // The string holds mark times in seconds separated by '#': here 12 s and 47 s, giving two
    // visible labels, osoba_1 and osoba_2.
    SetSpeakerMarks(u"12#47"_s);
    PlayMedia(Teksty(u"a.mp3"_s), true);
    auto *first = Child<QLabel>("osoba_1");
    auto *second = Child<QLabel>("osoba_2");
    QVERIFY(first->isVisible() && second->isVisible());
    QVERIFY(!Child<QLabel>("osoba_3")->isVisibleTo(m_window.get()));
    // The first label sits at x 280 with a 30-pixel width; the second starts at 315, five pixels
    // further on, both at y 56.
    QCOMPARE(first->geometry(), QRect(280, 44 + 12, 30, 14));
    QCOMPARE(second->pos(), QPoint(315, 56));
    // MarkSeconds is one-based: mark 2 is the 47 s entry.
    QCOMPARE(m_window->MarkSeconds(2), 47);

    m_player->Calls.clear();
    // Clicking a mark seeks to its time in milliseconds, 47 × 1000 = 47000, and playback
    // continues.
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(m_player->Calls.contains(u"seek 47000"_s));
    QVERIFY(m_window->IsPlaying());

    // An empty string hides all five mark labels, including ones never shown.
    SetSpeakerMarks(QString());
    for (const char *name : {"osoba_1", "osoba_2", "osoba_3", "osoba_4", "osoba_5"})
        QVERIFY(!Child<QLabel>(name)->isVisibleTo(m_window.get()));
}

void TestMediaWindow::pauseResumesFilesOnly()
{
    auto *pause = Child<QAbstractButton>("btnPause");
    auto *play = Child<QAbstractButton>("btnPlay");
    PlayMedia(Teksty(u"a.mp3"_s), true);
    QTest::mouseClick(pause, Qt::LeftButton);
    QVERIFY(m_player->Paused);
    // After a pause, Play resumes the open file instead of opening it again, so the log holds
    // "resume" and no second "open".
    QTest::mouseClick(play, Qt::LeftButton);
    QCOMPARE(m_player->Calls, (QStringList{u"open a.mp3"_s, u"play"_s, u"pause"_s, u"resume"_s}));
    // Pause again, then pause toggles back.
    QTest::mouseClick(pause, Qt::LeftButton);
    // The second Pause click acts as resume, so the pair adds "pause" then "resume" after the
    // first four calls.
    QTest::mouseClick(pause, Qt::LeftButton);
    QCOMPARE(m_player->Calls.mid(4), (QStringList{u"pause"_s, u"resume"_s}));

    // With Automatic off, written blocks are never finished by the fake device, so the Ogg player
    // stays on its first block.
    m_wave->Automatic = false;
    PlayMedia(Teksty(u"b.ogg"_s), true);
    // Pausing Ogg playback leaves the player playing, with exactly one block handed to the device.
    QTest::mouseClick(pause, Qt::LeftButton);
    QVERIFY(m_window->Ogg()->IsPlaying());
    QCOMPARE(m_window->Ogg()->WaveOut()->WrittenCount(), 1);
}

void TestMediaWindow::progressAndSeeking()
{
    auto *bar = Child<QLabel>("Pasek_Tlo");
    auto *knob = Child<QLabel>("Suwak");
    // Nothing has played: the progress part is narrower than the knob, a click does nothing.
    PlayMedia(Teksty(u"a.mp3"_s), true);
    // At position 0 the filled part is narrower than the knob, so a click on the bar at x 100
    // sends no seek.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(100, 3));
    QVERIFY(!m_player->Calls.join(u' ').contains(u"seek"_s));

    // The player length here is 10000 ms, as the far-end drag below shows. The knob travels 227 −
    // 6 = 221 pixels, so 5000 ms puts it at 5000 / 10000 × 221 = 110.5, rounded to 111.
    m_player->Position = 5000;
    m_window->TimerTick();
    QCOMPARE(knob->x(), 118 + 111);
    // The filled part of the bar is 114 pixels wide at this position, and its picture is drawn
    // once it has a width.
    QCOMPARE(Child<QLabel>("Pasek")->width(), 114);
    QVERIFY(!Child<QLabel>("Pasek")->pixmap().isNull());

    // Clicking at x 100 gives 100 / 221 × 10000 = 4524.9, sent as "seek 4525", and the knob jumps
    // to 118 + 100 = 218.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(100, 3));
    QVERIFY(m_player->Calls.contains(u"seek 4525"_s));
    QCOMPARE(knob->x(), 218);

    // Dragging the knob to the far end seeks to the length.
    m_player->Calls.clear();
    // Pressing at (3, 6) grabs the knob; the move to x 400 runs past the bar and is held at the
    // far end, 118 + 221.
    QTest::mousePress(knob, Qt::LeftButton, {}, QPoint(3, 6));
    QMouseEvent move(QEvent::MouseMove, QPointF(400, 6), knob->mapToGlobal(QPointF(400, 6)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(knob, &move);
    QCOMPARE(knob->x(), 118 + 221);
    // The seek is sent on release, not during the move, and at the far end it equals the length,
    // 10000.
    QTest::mouseRelease(knob, Qt::LeftButton, {}, QPoint(3, 6));
    QVERIFY(m_player->Calls.contains(u"seek 10000"_s));

    // Stopping puts the knob back at the bar's left edge and empties the filled part.
    StopMedia();
    QCOMPARE(knob->x(), 118);
    QCOMPARE(Child<QLabel>("Pasek")->width(), 0);
}

void TestMediaWindow::closeMediaForgetsTheCallback()
{
    int finished = 0;
    OnMediaFinished(nullptr, [&] { ++finished; });
    SetSpeakerMarks(u"3"_s);
    PlayMedia(Teksty(u"a.mp3"_s), true);
    // The close button hides the window, drops the marks and closes the player, so its last logged
    // call is "close".
    QTest::mouseClick(Child<QAbstractButton>("btnClose"), Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->MarksCount(), 0);
    QVERIFY(m_player->Calls.endsWith(u"close"_s));
    // The callback registered before the close is gone: a later file ending does not run it.
    PlayMedia(Teksty(u"a.mp3"_s), false);
    m_player->End();
    QCOMPARE(finished, 0);
}

void TestMediaWindow::goneScreenIsNotCalled()
{
    bool called = false;
    auto screen = std::make_unique<QObject>();
    OnMediaFinished(screen.get(), [&] { called = true; });
    PlayMedia(Teksty(u"a.mp3"_s), false);
    // The screen the callback was tied to is destroyed before the file ends, so the callback must
    // not run; it captures a local that is still alive here, so a wrong call would show in called
    // rather than crash.
    screen.reset();
    m_player->End();
    QVERIFY(!called);
}

void TestMediaWindow::recordingTwiceSavesTheFirst()
{
    const QString folder = Utils::ProgramFolder() + u"\\Users\\1_Media_temp\\";
    StartRecording(folder + u"k1.wav");
    QVERIFY(m_window->IsRecording());
    // Starting a second recording while one runs saves the first ("save") before starting the new
    // one, and the path now reports k2.wav.
    StartRecording(folder + u"k2.wav");
    QCOMPARE(m_window->RecordingPath(), folder + u"k2.wav");
    // Stopping with false drops the running recording, giving "drop" as the last logged line.
    StopRecording(false);
    QVERIFY(!m_window->IsRecording());
    QCOMPARE(*m_recorder,
             (QStringList{u"start k1.wav 176400"_s, u"save"_s, u"start k2.wav 176400"_s, u"drop"_s}));
}

// Uses the system recorder on a machine without a microphone; with one present the slot is
// skipped.
void TestMediaWindow::recordingWithoutMicrophoneLeavesNoFile()
{
    if (Media::HasMicrophone())
        QSKIP("a microphone is present; the real-sound test covers recording");
    Media::SetRecorderFactory([] { return Media::CreateSystemRecorder(); });
    TfrmMedia window;
    const QString path = m_dir.filePath(u"mine.wav"_s);
    window.StartRecording(path);
    // A short wait gives the recorder time to produce output, if any, before stopping with save
    // requested.
    QTest::qWait(100);
    window.StopRecording(true);
    QVERIFY(!QFile::exists(path));
    QVERIFY(QDir(m_dir.path()).entryList(QDir::Files).isEmpty()); // no temporary left either
}

// No sound device: the learner hears of it once per run, sound files end at once so the
// screen's queue and its end still run, films play without sound. No microphone: told once,
// nothing recorded.
void TestMediaWindow::missingDevicesAreToldOncePerRun_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<bool>("microphone");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("shown");
    QTest::addRow("no sound device, recording") << false << true << u"a.mp3"_s << false;
    QTest::addRow("no sound device, Ogg") << false << true << u"b.ogg"_s << false;
    QTest::addRow("no sound device, film") << false << true << u"x.mpg"_s << true;
    QTest::addRow("no microphone") << true << false << u"a.mp3"_s << true;
}

// Each case plays and records twice in one window; the device checks answer fixed values, and
// every missing device must produce exactly one skinned message over both runs.
void TestMediaWindow::missingDevicesAreToldOncePerRun()
{
    QFETCH(bool, output);
    QFETCH(bool, microphone);
    QFETCH(QString, file);
    QFETCH(bool, shown);
    m_window->SetDeviceChecks([output] { return output; }, [microphone] { return microphone; });
    int finished = 0;
    for (int run = 0; run < 2; ++run) {
        m_window->OnMediaFinished(this, [&finished] { ++finished; });
        m_window->PlayMedia(Teksty(file), true);
        QCOMPARE(m_window->isVisible(), shown);
        // Without an output device a hidden sound file ends at once, so the finished count reaches
        // run + 1, 1 then 2. A film stays shown and plays without sound, so it is not waited for
        // here.
        if (!output && !shown)
            QTRY_COMPARE(finished, run + 1);
        m_window->CloseMedia();
        m_window->StartRecording(m_dir.filePath(u"mine%1.wav"_s.arg(run)));
        // Recording starts only when the microphone check says one is present.
        QCOMPARE(m_window->IsRecording(), microphone);
        m_window->StopRecording(true);
    }
    // One message per missing device: the "no microphone" case expects 0 + 1, each no-sound case 1
    // + 0. Nothing goes through the error handler.
    QCOMPARE(m_told.size(), int(!output) + int(!microphone));
    QVERIFY(m_errors.isEmpty());
}

// The window opens in the stage's bottom-left corner, never at 0, 0 over the learner's name.
void TestMediaWindow::opensClearOfTheTitleBar_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("at");
    // The home spot is 8 pixels in from the left and bottom of a 1024 by 768 stage at the screen's
    // top left: y = 768 − 74 − 8 = 686 for sound, 768 − 363 − 8 = 397 for film.
    QTest::addRow("sound, 1024 x 768") << QRect(0, 0, 1024, 768) << QSize(360, 74) << QPoint(8, 686);
    QTest::addRow("film, 1024 x 768") << QRect(0, 0, 1024, 768) << QSize(360, 363) << QPoint(8, 397);
    // On 1280 by 1024 the stage is centred, starting at (128, 128): x = 128 + 8 = 136, y = 128 +
    // 768 − 74 − 8 = 814.
    QTest::addRow("sound, 1280 x 1024") << QRect(0, 0, 1280, 1024) << QSize(360, 74) << QPoint(136, 814);
}

void TestMediaWindow::opensClearOfTheTitleBar()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, window);
    QFETCH(QPoint, at);
    QCOMPARE(TfrmMedia::HomePosition(screen, window), at);
    // Checks that the window never overlaps the 50-pixel strip across the top of the stage.
    QVERIFY(!QRect(TfrmMedia::HomePosition(screen, window), window)
                 .intersects(QRect(screen.topLeft(), QSize(1024, 50))));

    m_window->PlayMedia(Teksty(u"a.mp3"_s), true);
    QVERIFY(m_window->isVisible());
    // A shown window takes the home position for its own screen and its current size.
    QCOMPARE(m_window->pos(), TfrmMedia::HomePosition(m_window->screen()->geometry(), m_window->size()));
}

void TestMediaWindow::setupMediaButton_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("tag");
    // A film asked for as x.wmv is found as the shipped x.mpg, which gives the button tag 1; a
    // sound file gives tag 2.
    QTest::addRow("film asked as wmv, shipped as mpg") << u"x.wmv"_s << true << 1;
    QTest::addRow("sound") << u"a.mp3"_s << true << 2;
    // Both a missing file and an empty name hide the button and leave its tag unchanged at 7.
    QTest::addRow("missing") << u"brak.mp3"_s << false << 7;
    QTest::addRow("no name") << QString() << false << 7;
}

void TestMediaWindow::setupMediaButton()
{
    QFETCH(QString, name);
    QWidget screen;
    auto *button = new TVelResButton(&screen);
    button->setObjectName(u"btnMedia"_s);
    button->SetTag(7);
    screen.show();
    // Numbered captions the button can take; only the film and sound captions are checked below.
    Utils::InterfaceTexts() = QStringList{u"4=Obejrzyj film"_s, u"42=Posłuchaj"_s};
    SetupMediaButton(button, name);
    QTEST(button->isVisible(), "visible");
    QTEST(button->Tag(), "tag");
    QFETCH(int, tag);
    if (tag == 1)
        QCOMPARE(button->Caption(), u"Obejrzyj film"_s);
    if (tag == 2)
        QCOMPARE(button->Caption(), u"Posłuchaj"_s);
}

// The seconds an attempt keeps: playing but not paused, recording only while a microphone takes.
void TestMediaWindow::tallyCountsPlayingAndRecording()
{
    qint64 clock = 100000;
    // The tally reads this injected clock in milliseconds, so the test advances time by hand.
    m_window->SetTallyClock([&clock] { return clock; });
    const Media::IMediaTally &tally = m_window->Tally();
    PlayMedia(Teksty(u"a.mp3"_s), true);
    clock += 5000;
    // Five seconds elapse while playing, so 5000 ms gives 5.0 s.
    QCOMPARE(tally.PlayedSeconds(), 5.0); // counted while it plays
    QTest::mouseClick(Child<QAbstractButton>("btnPause"), Qt::LeftButton);
    clock += 3000;
    QTest::mouseClick(Child<QAbstractButton>("btnPlay"), Qt::LeftButton);
    clock += 2000;
    StopMedia();
    clock += 4000;
    // The 3 s paused and the 4 s after StopMedia are not counted: 5 + 2 = 7 s.
    QCOMPARE(tally.PlayedSeconds(), 7.0);

    const QString folder = Utils::ProgramFolder() + u"\\Users\\1_Media_temp\\";
    StartRecording(folder + u"k1.wav");
    clock += 1500;
    StopRecording(true);
    clock += 1000;
    // From here the microphone check says there is none, so the second recording never starts and
    // its second is not counted.
    m_window->SetDeviceChecks({}, [] { return false; });
    StartRecording(folder + u"k2.wav");
    clock += 1000;
    StopRecording(true);
    // Only the 1.5 s of the first recording count, and recording adds nothing to the played time.
    QCOMPARE(tally.RecordedSeconds(), 1.5);
    QCOMPARE(tally.PlayedSeconds(), 7.0);
}

QTEST_MAIN(TestMediaWindow)
#include "tst_media_window.moc"
