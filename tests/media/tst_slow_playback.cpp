// Slowed playback through the real path: espeak-ng speech as Ogg (the program's own decoder
// and ring) and as mp3 alone (the system's decoder, then the ring), captured where the sound
// card would take the samples. A slowed sentence must keep its voice and last as long as the
// speed says; speaker marks and positions stay in the recording's own time.

#include "FakeMediaServices.h"
#include "FakeWaveDevice.h"
#include "MediaFixtures.h"
#include "media/MediaRules.h"
#include "media/OggDecode.h"
#include "media/OggPlayer.h"
#include "media/SystemMedia.h"
#include "media/uMedia.h"
#include "utils/SystemMessage.h"
#include "utils/Utils.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestSlowPlayback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void slowedSentenceKeepsItsVoice_data();
    void slowedSentenceKeepsItsVoice();
    void marksLandOnTheSlowedPositions();
    void positionCountsTheRecordingsOwnTime();

private:
    // Plays path at speed through the media window and returns what reached the device.
    Media::TWaveData Capture(const QString &path, int speed);

    QTemporaryDir m_dir;
    std::shared_ptr<FakeMediaLog> m_player;
    std::shared_ptr<FakeWaveLog> m_wave;
    std::unique_ptr<TfrmMedia> m_window;
};

void TestSlowPlayback::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(u"alone"_s));
    QVERIFY(MediaFixtures::MakeSpeech(m_dir.path(), u"line"_s,
                                      u"Could you tell me the way to the station, please? It is not far."_s));
    // The mp3 without its Ogg twin beside it, so the system's decoder reads it.
    QVERIFY(QFile::rename(m_dir.filePath(u"line.mp3"_s), m_dir.filePath(u"alone/line.mp3"_s)));
    QVERIFY(MediaFixtures::MakeTones(m_dir.filePath(u"tones.wav"_s), {300, 500, 700}, 1.0));
    Utils::SetProgramFolder(m_dir.path());
    Utils::SetMediaRoot(m_dir.path());
    Utils::SetSystemErrorHandler([](const QString &, const QString &text) { QFAIL(qPrintable(text)); });
    // The system's decoder; the sound card and the film player are the tests' own.
    Media::InstallSystemSound();
}

void TestSlowPlayback::init()
{
    m_player = std::make_shared<FakeMediaLog>();
    m_wave = std::make_shared<FakeWaveLog>();
    m_wave->KeepPcm = true;
    Media::SetMediaPlayerFactory(
        [log = m_player](QWidget *) { return std::make_unique<FakeMediaPlayer>(log); });
    Media::SetWaveDeviceFactory([log = m_wave] { return std::make_unique<FakeWaveDevice>(log); });
    m_window = std::make_unique<TfrmMedia>();
    frmMedia = m_window.get();
}

void TestSlowPlayback::cleanup()
{
    m_window.reset();
}

Media::TWaveData TestSlowPlayback::Capture(const QString &path, int speed)
{
    m_wave->Pcm.clear();
    m_window->SetListeningOptions({speed, 1, 0, 0});
    m_window->PlayMedia(path, false);
    [&] { QVERIFY(m_window->PlaysThroughRing()); }();
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsPlaying(), 20000); }();
    Media::TWaveData out;
    if (!m_wave->Opened.empty())
        out.Format = m_wave->Opened.back();
    out.Samples = m_wave->Pcm;
    return out;
}

void TestSlowPlayback::slowedSentenceKeepsItsVoice_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("speed");
    QTest::addRow("ogg at 70 %%") << u"line.ogg"_s << 70;
    QTest::addRow("mp3 at 70 %%") << u"alone/line.mp3"_s << 70;
    QTest::addRow("ogg at 55 %%") << u"line.ogg"_s << 55;
}

void TestSlowPlayback::slowedSentenceKeepsItsVoice()
{
    QFETCH(QString, file);
    QFETCH(int, speed);
    // The same file heard at its own speed through the same decoder is the measure.
    Media::TWaveData original;
    QVERIFY(Media::DecodeSoundFile(m_dir.filePath(file), original));
    const Media::TWaveData slowed = Capture(m_dir.filePath(file), speed);
    QCOMPARE(slowed.Format.SampleRate, original.Format.SampleRate);

    const double expected = MediaFixtures::Seconds(original) * 100.0 / speed;
    const double lasted = MediaFixtures::Seconds(slowed);
    QVERIFY2(std::abs(lasted / expected - 1) <= 0.05,
             qPrintable(u"lasted %1 s, expected %2 s"_s.arg(lasted).arg(expected)));

    const double pitch = MediaFixtures::MedianPitch(original);
    const double slowedPitch = MediaFixtures::MedianPitch(slowed);
    QVERIFY(pitch > 60);
    QVERIFY2(std::abs(slowedPitch / pitch - 1) <= 0.03,
             qPrintable(u"median pitch %1 Hz, the recording's %2 Hz"_s.arg(slowedPitch).arg(pitch)));
}

void TestSlowPlayback::marksLandOnTheSlowedPositions()
{
    // Three one-second tones; marks at their starts. At 70 % each lasts 1/0.7 s.
    const QString tones = m_dir.filePath(u"tones.ogg"_s);
    m_window->SetSpeakerMarks(u"0#1#2"_s);
    const Media::TWaveData whole = Capture(tones, 70);
    const double step = 1.0 / 0.7;
    QVERIFY(std::abs(MediaFixtures::Seconds(whole) - 3 * step) < 0.05 * 3 * step);
    const int heard[3] = {300, 500, 700};
    for (int tone = 0; tone < 3; ++tone) {
        // Inside each slowed second, clear of its edges; at the recording's own speed the
        // middle window would hold two tones.
        const double frequency =
            MediaFixtures::ToneFrequency(whole, tone * step + 0.1, (tone + 1) * step - 0.1);
        QVERIFY2(std::abs(frequency - heard[tone]) < 10, qPrintable(QString::number(frequency)));
    }

    // The third mark plays from the recording's second 2: the last tone alone, slowed.
    m_wave->Pcm.clear();
    m_window->PlayFile(tones);
    m_wave->Pcm.clear();
    QTest::mouseClick(m_window->findChild<QWidget *>(u"osoba_3"_s), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsPlaying(), 20000);
    Media::TWaveData fromMark;
    fromMark.Format = m_wave->Opened.back();
    fromMark.Samples = m_wave->Pcm;
    QVERIFY(std::abs(MediaFixtures::Seconds(fromMark) - step) < 0.05 * step);
    QVERIFY(std::abs(MediaFixtures::ToneFrequency(fromMark, 0.05, step - 0.05) - 700) < 10);
}

void TestSlowPlayback::positionCountsTheRecordingsOwnTime()
{
    // Blocks finish only when the test says: after the first 64 KiB block (32,768 frames,
    // 1.486 s heard at 22,050 Hz) from the second mark, 0.7 of that has passed in the
    // recording, and the knob and the analyser see the recording's moment.
    m_wave->Automatic = false;
    m_window->SetListeningOptions({70, 1, 0, 0});
    m_window->SetSpeakerMarks(u"0#1#2"_s);
    m_window->PlayFile(m_dir.filePath(u"tones.ogg"_s));
    QTest::mouseClick(m_window->findChild<QWidget *>(u"osoba_2"_s), Qt::LeftButton);
    QCOMPARE(m_window->PositionMs(), 1000);
    m_wave->FinishOne();
    const qint64 heardMs = 32768 * 1000 / 22050;
    QVERIFY(std::abs(m_window->PositionMs() - (1000 + heardMs * 7 / 10)) <= 2);
    QCOMPARE(m_window->LengthMs(), 3000);
}

QTEST_MAIN(TestSlowPlayback)
#include "tst_slow_playback.moc"
