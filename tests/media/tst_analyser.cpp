// The voice analyser with the media window's fake player and a recorder that writes a
// generated WAV file: the model chart, recording the learner, both charts, the average
// curve, the playback marker and what closing leaves behind.

#include "FakeMediaServices.h"
#include "MediaFixtures.h"
#include "media/MediaServices.h"
#include "media/SystemMedia.h"
#include "media/WaveFile.h"
#include "media/WaveImage.h"
#include "media/uFrmAnalizator.h"
#include "media/uMedia.h"
#include "skin/VelCheckBox.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/SystemMessage.h"
#include "utils/Utils.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A sine of seconds at 44,100 Hz, 16 bits stereo, as the recorder writes.
QByteArray Tone(double seconds, double amplitude)
{
    // Each frame is written as 4 bytes below, so this relies on the recording format being 16-bit
    // stereo.
    const Media::TPcmFormat format = Media::RecordingFormat();
    // Truncated to whole frames: 1.0 s gives 44,100 frames and a buffer of 44,100 × BlockAlign
    // bytes.
    const int frames = int(seconds * format.SampleRate);
    QByteArray samples(frames * format.BlockAlign(), Qt::Uninitialized);
    for (int i = 0; i < frames; ++i) {
        // A 220 Hz sine scaled from 32000, so an amplitude of 1 stays inside qint16; amplitude 0.8
        // peaks at 25,600.
        const auto value = qint16(amplitude * 32000 * std::sin(i * 2 * M_PI * 220 / format.SampleRate));
        // The same value goes to the left channel at byte 4i and to the right channel at 4i+2,
        // little-endian as WAV requires.
        qToLittleEndian(value, samples.data() + 4 * i);
        qToLittleEndian(value, samples.data() + 4 * i + 2);
    }
    // The header carries the size of the data, so the result is a complete WAV file in memory.
    return Media::WaveHeader(format, quint32(samples.size())) + samples;
}

// Records "the learner": each saved recording is a louder tone than the one before.
class WritingRecorder final : public Media::IRecorder
{
public:
    // The log is shared with the test, so every start, save and drop can be checked after the
    // dialog has used the recorder.
    explicit WritingRecorder(std::shared_ptr<QStringList> log) : m_log(std::move(log)) {}
    bool Start(const QString &path, const Media::TPcmFormat &) override
    {
        *m_log << u"start "_s + QFileInfo(path).fileName();
        m_path = path;
        m_recording = true;
        return true;
    }
    bool Stop(bool save) override
    {
        *m_log << (save ? u"save"_s : u"drop"_s);
        m_recording = false;
        // A dropped recording writes nothing and reports false.
        if (!save)
            return false;
        // QSaveFile writes to a temporary file and replaces the target only on commit, so the
        // chart never reads a half-written file.
        QSaveFile file(m_path);
        return file.open(QIODevice::WriteOnly) && file.write(Tone(1.0, 0.3 * m_log->count(u"save"_s))) > 0 &&
               file.commit();
    }
    bool IsRecording() const override { return m_recording; }

private:
    std::shared_ptr<QStringList> m_log;
    QString m_path;
    bool m_recording = false;
};

int BluePixels(const QImage &picture)
{
    // Only pixels exactly Qt::blue are counted, so the count measures the area the chart's blue
    // drawing covers.
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixelColor(x, y) == QColor(Qt::blue);
    return count;
}

bool HasRed(const QImage &picture)
{
    // The test for red uses thresholds instead of an exact colour, so anti-aliased pixels of the
    // average curve also count.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y).red() > 200 && picture.pixelColor(x, y).green() < 80)
                return true;
    return false;
}

} // namespace

class TestAnalyser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void recordsAndDrawsBothCharts();
    void markerFollowsPlayback();
    void closingWhileRecordingDropsIt();
    void withoutMicrophoneTheButtonStaysIdle();
    void missingOrUndrawableModel_data();
    void missingOrUndrawableModel();
    void mp3ModelIsDrawnFromItsTwin();
    void handedTakeIsComparedWordByWord();
    void openingGoesThroughTheHook();
    void systemDecoderReadsMp3();

private:
    QString Zdania(const QString &name) const { return m_dir.filePath(u"Media/Zdania/"_s + name); }

    // The temporary folder serves as both program folder and media root for the whole run; the
    // logs, the window and the errors are replaced for each test in init.
    QTemporaryDir m_dir;
    std::shared_ptr<FakeMediaLog> m_player;
    std::shared_ptr<QStringList> m_recorder;
    std::unique_ptr<TfrmMedia> m_window;
    QStringList m_errors;
};

void TestAnalyser::initTestCase()
{
    // Test mode moves QStandardPaths to test locations, so the run does not touch the user's real
    // folders.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Media/Zdania"_s)));
    // The model folder and the temporary folder of learner 7 must exist before any dialog opens.
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Users/7_Media_temp"_s)));
    QFile model(Zdania(u"model.wav"_s));
    QVERIFY(model.open(QIODevice::WriteOnly));
    // The model is a loud two-second tone, so its chart clearly has drawing in it.
    model.write(Tone(2.0, 0.8));
    model.close();
    Utils::SetProgramFolder(m_dir.path());
    Utils::SetMediaRoot(m_dir.path());
    // System errors are collected instead of shown, so tests can require that none occurred.
    Utils::SetSystemErrorHandler([this](const QString &, const QString &text) { m_errors << text; });
    const QString program = qEnvironmentVariable("AUDIVOX_TEST_PROGRAM_DIR");
    // Skin resources are loaded only when the environment variable points to a folder containing
    // resource.rcc; otherwise the tests run without them.
    if (QFileInfo::exists(program + u"/resource.rcc"_s))
        LoadSkinLibrary(program + u"/resource.rcc"_s);
}

void TestAnalyser::init()
{
    m_player = std::make_shared<FakeMediaLog>();
    m_recorder = std::make_shared<QStringList>();
    m_errors.clear();
    // The factories capture copies of the shared log pointers, so every fake player or recorder
    // made during the test writes to this test's logs.
    Media::SetMediaPlayerFactory(
        [log = m_player](QWidget *) { return std::make_unique<FakeMediaPlayer>(log); });
    Media::SetRecorderFactory([log = m_recorder] { return std::make_unique<WritingRecorder>(log); });
    m_window = std::make_unique<TfrmMedia>();
    // frmMedia is set to the new window, and the tests read IsRecording and IsPlaying from that
    // window.
    frmMedia = m_window.get();
}

void TestAnalyser::cleanup()
{
    // The window is destroyed first, while the factories are still installed. The factories and
    // the hook are then cleared so the next test starts from nothing.
    m_window.reset();
    Media::SetMediaPlayerFactory(nullptr);
    Media::SetRecorderFactory(nullptr);
    SetVoiceAnalyserHook(nullptr);
}

void TestAnalyser::recordsAndDrawsBothCharts()
{
    TfrmAnalizator dialog(Zdania(u"model.wav"_s), 7);
    QCOMPARE(dialog.size(), QSize(698, 371));
    dialog.show();
    QVERIFY(dialog.StartTimer->isActive());
    QCOMPARE(dialog.StartTimer->interval(), 300);
    // Stopping the timer and calling its slot directly loads the model synchronously, without
    // waiting 300 ms.
    dialog.StartTimer->stop();
    dialog.StartTimerTimer();
    QVERIFY(dialog.Analizator1->IsLoaded());
    QCOMPARE(dialog.Analizator1->Chart().Columns.size(), 599);
    QVERIFY(!dialog.Analizator2->IsLoaded());
    QVERIFY(BluePixels(dialog.Analizator1->Picture()) > 1000);
    QCOMPARE(BluePixels(dialog.Analizator2->Picture()), 0);

    // The learner's own button does nothing before there is a recording.
    QTest::mouseClick(dialog.btnMedia2, Qt::LeftButton);
    QVERIFY(m_player->Calls.isEmpty());

    const QString recording = m_dir.filePath(u"Users/7_Media_temp/analiz_tmp.wav"_s);
    QCOMPARE(QFileInfo(dialog.RecordingPath()).absoluteFilePath(), QFileInfo(recording).absoluteFilePath());
    QTest::mouseClick(dialog.btnRecord, Qt::LeftButton);
    // Tag is 1 while recording and returns to 0 after the second press stops it.
    QCOMPARE(dialog.btnRecord->Tag(), 1);
    QVERIFY(m_window->IsRecording());
    QTest::mouseClick(dialog.btnRecord, Qt::LeftButton);
    QCOMPARE(dialog.btnRecord->Tag(), 0);
    QCOMPARE(*m_recorder, (QStringList{u"start analiz_tmp.wav"_s, u"save"_s}));
    QVERIFY(QFileInfo::exists(recording));
    QVERIFY(dialog.Analizator2->IsLoaded());
    // The first saved take has amplitude 0.3; its pixel count is the baseline the louder second
    // take must exceed.
    const int quiet = BluePixels(dialog.Analizator2->Picture());
    QVERIFY(quiet > 500);
    QCOMPARE(dialog.LearnerFile(), dialog.RecordingPath());

    // A second recording replaces the first: louder, so the chart grows.
    QTest::mouseClick(dialog.btnRecord, Qt::LeftButton);
    QTest::mouseClick(dialog.btnRecord, Qt::LeftButton);
    QVERIFY(BluePixels(dialog.Analizator2->Picture()) > quiet);

    // Red appears only after the average box is ticked, and then on both charts.
    QVERIFY(!HasRed(dialog.Analizator1->Picture()));
    QTest::mouseClick(dialog.chSrednia, Qt::LeftButton);
    QVERIFY(dialog.Analizator1->Krzywa() && dialog.Analizator2->Krzywa());
    QVERIFY(HasRed(dialog.Analizator1->Picture()));
    QVERIFY(HasRed(dialog.Analizator2->Picture()));

    QTest::mouseClick(dialog.btnMedia2, Qt::LeftButton);
    QCOMPARE(m_player->Calls.first(), u"open analiz_tmp.wav"_s);
    QCOMPARE(dialog.Wsk->pos(), QPoint(16, 231));
    // The marker is told apart from the red average curve it crosses.
    QVERIFY(!HasRed(dialog.grab(dialog.Wsk->geometry()).toImage()));

    dialog.reject();
    // Closing deletes the temporary recording and leaves nothing playing.
    QVERIFY(!QFileInfo::exists(recording));
    QVERIFY(!m_window->IsPlaying());
    QVERIFY(m_errors.isEmpty());
}

void TestAnalyser::markerFollowsPlayback()
{
    TfrmAnalizator dialog(Zdania(u"model.wav"_s), 7);
    dialog.show();
    QTest::mouseClick(dialog.btnMedia1, Qt::LeftButton);
    QCOMPARE(m_player->Calls, (QStringList{u"open model.wav"_s, u"play"_s}));
    QVERIFY(dialog.PositionTimer->isActive());
    // Before any position arrives, the marker is 2 px wide and sits at the left edge, x = 16.
    QCOMPARE(dialog.Wsk->geometry(), QRect(16, 72, 2, 128));

    m_player->Position = 5000;
    dialog.PositionTimerTimer();
    QCOMPARE(dialog.Wsk->x(), 16 + 299); // half of 600 − 2
    m_player->Position = 2500;
    dialog.PositionTimerTimer();
    QCOMPARE(dialog.Wsk->x(), 16 + 150); // 149.5 halves to even
    m_player->Position = 10000;
    dialog.PositionTimerTimer();
    QCOMPARE(dialog.Wsk->x(), 16 + 598);
    // Once the marker reaches the end, the position timer stops.
    QVERIFY(!dialog.PositionTimer->isActive());

    // A file whose length is not known yet moves nothing.
    QTest::mouseClick(dialog.btnMedia1, Qt::LeftButton);
    // With the length 0, the position cannot be turned into a distance; the marker stays put and
    // the timer keeps polling.
    m_player->Length = 0;
    m_player->Position = 700;
    dialog.PositionTimerTimer();
    QCOMPARE(dialog.Wsk->x(), 16);
    QVERIFY(dialog.PositionTimer->isActive());
}

void TestAnalyser::closingWhileRecordingDropsIt()
{
    // The path comes from the static method, so the stale file can be created before any dialog
    // exists. It must still be gone after the dropped recording.
    const QString recording = TfrmAnalizator::LearnerRecordingPath(7);
    {
        QFile old(recording);
        QVERIFY(old.open(QIODevice::WriteOnly)); // left by an earlier run
    }
    TfrmAnalizator dialog(Zdania(u"model.wav"_s), 7);
    dialog.show();
    QTest::mouseClick(dialog.btnRecord, Qt::LeftButton);
    // Escape closes the dialog in the middle of a recording, and the recorder is stopped without
    // saving.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(*m_recorder, (QStringList{u"start analiz_tmp.wav"_s, u"drop"_s}));
    QVERIFY(!m_window->IsRecording());
    QVERIFY(!QFileInfo::exists(recording));
}

// Without a microphone the learner is told so, and the record button keeps its idle picture
// and state: a second press tries again instead of "stopping" a recording never made.
void TestAnalyser::withoutMicrophoneTheButtonStaysIdle()
{
    int told = 0;
    // The hook counts skinned messages instead of showing them and answers 1.
    SetSkinnedMessageHook([&told](const QString &, const QString &, int) { return ++told, 1; });
    // The second device check answers false, which makes the microphone missing for this test.
    m_window->SetDeviceChecks([] { return true; }, [] { return false; });
    TfrmAnalizator dialog(Zdania(u"model.wav"_s), 7);
    dialog.show();
    const QImage idle = dialog.btnRecord->Glyph();
    for (int press = 1; press <= 2; ++press) {
        QTest::mouseClick(dialog.btnRecord, Qt::LeftButton);
        QCOMPARE(dialog.btnRecord->Tag(), 0);
        QCOMPARE(dialog.btnRecord->Glyph(), idle);
        QVERIFY(!m_window->IsRecording());
    }
    QCOMPARE(told, 1);
    QVERIFY(m_recorder->isEmpty());
    // The hook is cleared here because cleanup does not reset it.
    SetSkinnedMessageHook({});
}

void TestAnalyser::missingOrUndrawableModel_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QByteArray pastTheEnd = Tone(0.1, 0.5);
    // Bytes 40 to 43 are overwritten with twice the file's size, so the data size claims more
    // bytes than the file holds.
    qToLittleEndian<quint32>(quint32(pastTheEnd.size() * 2), pastTheEnd.data() + 40);
    QTest::addRow("missing") << u"none.wav"_s << QByteArray();
    QTest::addRow("not a sound") << u"text.wav"_s
                                 << QByteArray("hello, this is no wave at all, not even close to it");
    QTest::addRow("data size past the end") << u"cut.wav"_s << pastTheEnd;
    QTest::addRow("mp3 nobody can decode") << u"noise.mp3"_s << QByteArray("ID3 not really");
}

void TestAnalyser::missingOrUndrawableModel()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    // The "missing" row has empty content, so no file is written and the dialog gets a path that
    // does not exist.
    if (!content.isEmpty()) {
        QFile file(Zdania(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    TfrmAnalizator dialog(Zdania(name), 7);
    dialog.show();
    dialog.StartTimerTimer();
    QVERIFY(!dialog.Analizator1->IsLoaded());
    QCOMPARE(BluePixels(dialog.Analizator1->Picture()), 0);
    QVERIFY(m_errors.isEmpty());
}

void TestAnalyser::mp3ModelIsDrawnFromItsTwin()
{
    if (!MediaFixtures::MakeSpeech(m_dir.filePath(u"Media/Zdania"_s), u"spoken"_s,
                                   u"Can I try it on, please?"_s))
        QSKIP("espeak-ng or the encoders are not installed");
    // spoken.ogg lies beside the mp3 here, and the chart is drawn without this test installing any
    // decoder.
    TfrmAnalizator dialog(Zdania(u"spoken.mp3"_s), 7);
    dialog.show();
    dialog.StartTimerTimer();
    QVERIFY(dialog.Analizator1->IsLoaded());
    QVERIFY(BluePixels(dialog.Analizator1->Picture()) > 500);

    // Without the twin the installed decoder is asked.
    QVERIFY(QFile::remove(Zdania(u"spoken.ogg"_s)));
    QStringList asked;
    Media::SetSoundDecoder([&asked](const QString &path, Media::TWaveData &out) {
        asked << QFileInfo(path).fileName();
        // The fake decoder gives 44,100 zero bytes of 16-bit mono at 22,050 Hz, which is one
        // second of silence.
        out.Format = {1, 22050, 16};
        out.Samples = QByteArray(44100, char(0));
        return true;
    });
    TfrmAnalizator again(Zdania(u"spoken.mp3"_s), 7);
    again.show();
    again.StartTimerTimer();
    // The decoder is removed before the checks, because a failing QCOMPARE returns at once and
    // would leave it installed for later tests.
    Media::SetSoundDecoder(nullptr);
    QCOMPARE(asked, QStringList{u"spoken.mp3"_s});
    QVERIFY(again.Analizator1->IsLoaded());
}

// A kept take handed in with the sentence: the take is laid onto the model, both charts carry
// pitch and words, the likeness is told, a word plays from the model and then from the take,
// and the kept take outlives the dialog.
void TestAnalyser::handedTakeIsComparedWordByWord()
{
    const QString folder = m_dir.filePath(u"Media/Zdania"_s);
    if (!MediaFixtures::MakeSpeech(folder, u"line"_s, u"Where is the station, Kasia?"_s))
        QSKIP("espeak-ng or the encoders are not installed");
    const QString take = m_dir.filePath(u"Users/7_Media_arch/line_take.wav"_s);
    QVERIFY(QDir().mkpath(QFileInfo(take).path()));
    // The take is a copy of the model's own wav, stored in the learner's archive folder.
    QVERIFY(QFile::copy(Zdania(u"line.wav"_s), take));
    TfrmAnalizator dialog(
        TVoiceAnalyserRequest{Zdania(u"line.ogg"_s), 7, u"Where is the station, Kasia?"_s, take});
    dialog.show();
    dialog.StartTimerTimer();
    QVERIFY(dialog.Comparison().has_value());
    // The same recording, digital silence and all: its sound is as alike as can be (the words
    // the recogniser finds on this synthetic voice may still differ between the two); the name
    // it cannot say is named.
    QVERIFY(dialog.Comparison()->Likeness >= 50);
    QCOMPARE(dialog.lblPodobienstwo->text(),
             u"Podobieństwo: %1 / 100  ·  bez porównania: Kasia"_s.arg(dialog.Comparison()->Likeness));
    QVERIFY(!dialog.Analizator1->Pitch().isEmpty());
    // Both pitch curves have the same number of points, so they can be compared point by point.
    QCOMPARE(dialog.Analizator2->Pitch().size(), dialog.Analizator1->Pitch().size());
    QVERIFY(dialog.Analizator1->Words().size() >= 3);
    QVERIFY(dialog.Analizator2->Words().size() >= 3);
    QCOMPARE(dialog.LearnerFile(), take);

    // Clicking the first word of the take's band plays it from both recordings.
    const TWaveImage::TChartWord first = dialog.Analizator2->Words().first();
    // The word's From and To are fractions of the chart width. Its middle in pixels is their
    // average times the width: 0.2 and 0.4 on a 600 px chart give x = 180.
    const QPoint at(int((first.From + first.To) / 2 * dialog.Analizator2->width()),
                    dialog.Analizator2->WordBand().center().y());
    // The log is cleared so only the calls caused by the click are checked; on failure they are
    // printed.
    m_player->Calls.clear();
    QTest::mouseClick(dialog.Analizator2, Qt::LeftButton, {}, at);
    QVERIFY2(m_player->Calls.contains(u"open analiz_slowo_1.wav"_s),
             qPrintable(m_player->Calls.join(u", "_s)));
    QVERIFY(QFileInfo::exists(m_dir.filePath(u"Users/7_Media_temp/analiz_slowo_2.wav"_s)));

    dialog.reject();
    // The handed-in take survives closing, while the word clips in the temporary folder are
    // removed.
    QVERIFY(QFileInfo::exists(take));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(u"Users/7_Media_temp/analiz_slowo_1.wav"_s)));
}

void TestAnalyser::openingGoesThroughTheHook()
{
    QStringList opened;
    SetVoiceAnalyserHook([&opened](const TVoiceAnalyserRequest &request) {
        opened << QFileInfo(request.ModelPath).fileName() + u' ' + QString::number(request.LearnerId);
    });
    // With a hook installed, opening passes the model path and the learner id to it as a request;
    // here that is "model.wav 3".
    OpenVoiceAnalyser(Zdania(u"model.wav"_s), 3);
    QCOMPARE(opened, QStringList{u"model.wav 3"_s});
}

void TestAnalyser::systemDecoderReadsMp3()
{
    // The sound module's decoder, as the program installs it, for an mp3 without a twin.
    const QString folder = m_dir.filePath(u"Media/Zdania"_s);
    if (!MediaFixtures::MakeSpeech(folder, u"alone"_s, u"I'd like to return these trousers."_s))
        QSKIP("espeak-ng or the encoders are not installed");
    // Removing the twin forces the decoder to read the mp3 itself.
    QVERIFY(QFile::remove(Zdania(u"alone.ogg"_s)));
    Media::InstallSystemSound();
    Media::TWaveData decoded;
    QString error;
    const bool ok = Media::DecodeSoundFile(Zdania(u"alone.mp3"_s), decoded, &error);
    // Removed before the checks, for the same reason as in the mp3 twin test.
    Media::SetSoundDecoder(nullptr);
    QVERIFY2(ok, qPrintable(error));
    QFile wavFile(Zdania(u"alone.wav"_s));
    QVERIFY(wavFile.open(QIODevice::ReadOnly));
    Media::TWaveData wav;
    QVERIFY(Media::ParseWave(wavFile.readAll(), wav));
    // Duration is bytes divided by bytes per second: 88,200 bytes at 44,100 bytes/s give 2.0 s.
    // The decoded mp3 must be within 0.2 s of the wav.
    const double seconds = double(decoded.Samples.size()) / decoded.Format.AvgBytesPerSec();
    const double expected = double(wav.Samples.size()) / wav.Format.AvgBytesPerSec();
    QVERIFY2(qAbs(seconds - expected) < 0.2, qPrintable(u"%1 s against %2 s"_s.arg(seconds).arg(expected)));
}

QTEST_MAIN(TestAnalyser)
#include "tst_analyser.moc"
