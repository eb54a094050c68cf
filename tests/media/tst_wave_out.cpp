// The ring of TWaveOut and the Ogg player on it, with recordings made by espeak-ng.

#include "FakeWaveDevice.h"
#include "MediaFixtures.h"
#include "media/OggPlayer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// initTestCase makes the sound files once, and each test that needs a fake device installs one
// with a fresh log.
class TestWaveOut : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void ringRefillsInOrderAndEndsOnce();
    void dataEndingAtOnceStillReportsEnd();
    void deviceErrors_data();
    void deviceErrors();
    void setFormatWhilePlayingRefused();
    void oggBlocksAndFormat_data();
    void oggBlocksAndFormat();
    void oggRealTimeOnNullDevice();
    void oggPlayWhilePlayingRestarts();
    void oggUnplayableFiles_data();
    void oggUnplayableFiles();
    void hugeRatesAreRefused();
    void oggFailedDeviceReleasesEverything();
    void oggUnknownLengthIsZero();

private:
    // Installs the fake device for every new TWaveOut and returns its log.
    std::shared_ptr<FakeWaveLog> UseFakeDevice(bool automatic = true);

    // Holds the speech, tone and three-channel files made in initTestCase for the Ogg tests.
    QTemporaryDir m_dir;
};

std::shared_ptr<FakeWaveLog> TestWaveOut::UseFakeDevice(bool automatic)
{
    // The log is shared: the factory lambda keeps its own copy of the pointer, so every device
    // created during the test writes to the same log the test reads.
    auto log = std::make_shared<FakeWaveLog>();
    // Set before the factory is installed so that the very first device already follows it.
    log->Automatic = automatic;
    Media::SetWaveDeviceFactory([log] { return std::make_unique<FakeWaveDevice>(log); });
    return log;
}

void TestWaveOut::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The tests below read long and short both as .ogg and as .wav from this directory.
    QVERIFY(MediaFixtures::MakeSpeech(
        m_dir.path(), u"long"_s, u"Good morning. My name is Anna and I live in London with my family."_s));
    QVERIFY(MediaFixtures::MakeSpeech(m_dir.path(), u"short"_s, u"Hi."_s));
    // A one-second tone, encoded quietly (-Q) to Ogg for the real-time test.
    QVERIFY(MediaFixtures::MakeTone(m_dir.path() + u"/tone.wav", 1.0));
    QVERIFY(MediaFixtures::Run(u"oggenc"_s,
                               {u"-Q"_s, m_dir.path() + u"/tone.wav", u"-o"_s, m_dir.path() + u"/tone.ogg"}));
    // Three channels: a layout the sound output (mono or stereo) cannot hold.
    QVERIFY(MediaFixtures::Run(u"sox"_s,
                               {u"-n"_s, u"-r"_s, u"22050"_s, u"-c"_s, u"3"_s, u"-b"_s, u"16"_s,
                                m_dir.path() + u"/three.wav", u"synth"_s, u"0.3"_s, u"sine"_s, u"440"_s}));
    // The three-channel WAV from sox becomes three.ogg, one of the unplayable files.
    QVERIFY(MediaFixtures::Run(
        u"oggenc"_s, {u"-Q"_s, m_dir.path() + u"/three.wav", u"-o"_s, m_dir.path() + u"/three.ogg"}));
}

void TestWaveOut::cleanup()
{
    // Clearing the factory after every test keeps one test's fake device and log out of the next;
    // with no factory the null device that oggRealTimeOnNullDevice plays on is used.
    Media::SetWaveDeviceFactory(nullptr);
}

void TestWaveOut::ringRefillsInOrderAndEndsOnce()
{
    auto log = std::make_shared<FakeWaveLog>();
    log->Automatic = false;
    // Here the device goes straight to the constructor instead of through the factory, and a raw
    // pointer is kept to finish its blocks by hand.
    auto owned = std::make_unique<FakeWaveDevice>(log);
    FakeWaveDevice *device = owned.get();
    TWaveOut wave(nullptr, std::move(owned));
    int blocksLeft = 6;
    QList<double> stamps;
    wave.OnData = [&](TWaveBuffer &buffer, qint64 capacity, double &timestamp) -> qint64 {
        // The stamp is set before the decrement, so the calls get 0, 1, … 6 in turn.
        timestamp = 6 - blocksLeft;
        stamps.append(timestamp);
        if (blocksLeft == 0)
            return 0;
        --blocksLeft;
        memset(buffer.Data, 0, size_t(capacity));
        // The sixth block is short, 1000 bytes, to show that a partial last block is written with
        // its own length.
        return blocksLeft == 0 ? 1000 : capacity;
    };
    int done = 0;
    wave.OnDone = [&](TWaveOut *sender) {
        QCOMPARE(sender, &wave);
        ++done;
    };
    // Start fills the ring at once: four blocks go to the device and none is left free.
    wave.Open();
    wave.Start();
    QCOMPARE(wave.WrittenCount(), 4);
    QCOMPARE(wave.InDeviceCount(), 4);
    QCOMPARE(wave.FreeCount(), 0);

    // Each finished block is refilled on this thread, in order.
    device->FinishOne();
    // The refill after a finished block arrives through posted events; sending them to wave runs
    // OnData for block five.
    QCoreApplication::sendPostedEvents(&wave);
    QCOMPARE(wave.WrittenCount(), 5);
    QCOMPARE(wave.InDeviceCount(), 4);
    // Eight finishes against the five blocks still due: the extra ones show that finishing past
    // the end neither writes again nor reports the end twice.
    for (int i = 0; i < 8; ++i) {
        device->FinishOne();
        QCoreApplication::sendPostedEvents(&wave);
    }
    QCOMPARE(done, 1);
    QCOMPARE(wave.WrittenCount(), 6);
    QCOMPARE(wave.InDeviceCount(), 0);
    // Five full 65536-byte blocks and the 1000-byte last one, in the order they were filled.
    QCOMPARE(log->Written, (std::vector<qint64>{65536, 65536, 65536, 65536, 65536, 1000}));
    QCOMPARE(stamps.size(), 7); // six blocks and the call that ended the data
    QVERIFY(!wave.IsPlaying());
}

void TestWaveOut::dataEndingAtOnceStillReportsEnd()
{
    // An empty stream never reaches the device; its end must still be reported, or the
    // media window's queue would wait forever.
    auto log = UseFakeDevice();
    TWaveOut wave(nullptr);
    wave.OnData = [](TWaveBuffer &, qint64, double &) -> qint64 { return 0; };
    int done = 0;
    wave.OnDone = [&](TWaveOut *) { ++done; };
    wave.Open();
    wave.Start();
    // The end is reported through the event loop, so QTRY_COMPARE keeps events running until done
    // reaches 1.
    QTRY_COMPARE(done, 1);
    QCOMPARE(wave.WrittenCount(), 0);
    QVERIFY(log->Written.empty());
}

void TestWaveOut::deviceErrors_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("message");
    // The format text follows from the request: 22050 Hz shows as 22.1 KHz, and 22050 × 16 =
    // 352800 bit/s as 352 kb/s; "no" is the fake's failure text, printed after the call's name.
    QTest::addRow("query")
        << u"query"_s << u"Wave format not supported (Mono; 22.1 KHz; 16 bits (352 kb/s) - waveOutOpen: no"_s;
    QTest::addRow("open") << u"open"_s << u"Unable to open wave device - waveOutOpen: no"_s;
    QTest::addRow("write") << u"write"_s << u"Cannot send wave buffer - waveOutWrite: no"_s;
    // Opening twice is refused by TWaveOut itself, so no device call is named.
    QTest::addRow("open twice") << u"twice"_s << u"WaveOut device already opened"_s;
}

void TestWaveOut::deviceErrors()
{
    QFETCH(QString, failing);
    QFETCH(QString, message);
    // Not automatic, so no block finishes on its own while the error is checked.
    auto log = UseFakeDevice(false);
    if (failing == u"query")
        log->FailQuery = u"no"_s;
    else if (failing == u"open")
        log->FailOpen = u"no"_s;
    else if (failing == u"write")
        log->FailWrite = u"no"_s;
    TWaveOut wave(nullptr);
    // OnData always offers a full block, so Start has something to write.
    wave.OnData = [](TWaveBuffer &, qint64 capacity, double &) { return capacity; };
    try {
        wave.SetFormat(false, 22050, 16);
        wave.Open();
        if (failing == u"twice")
            wave.Open();
        wave.Start();
        // Reached only when none of the calls above threw.
        QFAIL("no EWaveOut raised");
    } catch (const EWaveOut &e) {
        QCOMPARE(e.Message(), message);
    }
    if (failing == u"open")
        QVERIFY(!wave.IsOpen());
    if (failing == u"write")
        QCOMPARE(wave.FreeCount(), 4); // the refused block went back
}

void TestWaveOut::setFormatWhilePlayingRefused()
{
    auto log = UseFakeDevice(false);
    TWaveOut wave(nullptr);
    wave.OnData = [](TWaveBuffer &, qint64 capacity, double &) { return capacity; };
    wave.Open();
    // Idle: the device is reopened with the new format.
    wave.SetFormat(false, 22050, 16);
    // One opening from Open and a second from SetFormat while idle.
    QCOMPARE(log->Opened.size(), size_t(2));
    // Mono at 16 bits: one channel of two bytes per frame.
    QCOMPARE(log->Opened.back().BlockAlign(), 2);
    wave.Start();
    QVERIFY_THROWS_EXCEPTION(EWaveOut, wave.SetFormat(true, 44100, 16));
    // The refused change leaves the mono format in place.
    QCOMPARE(wave.Format().Channels, 1);
}

void TestWaveOut::oggBlocksAndFormat_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("seconds");
    // Length is in whole seconds: the long sentence reports 3, "Hi." reports 0.
    QTest::addRow("several blocks") << u"long"_s << 3;
    QTest::addRow("shorter than one block") << u"short"_s << 0;
}

void TestWaveOut::oggBlocksAndFormat()
{
    QFETCH(QString, file);
    auto log = UseFakeDevice();
    TOggPlayer player(nullptr);
    int done = 0;
    player.OnPlayingDone = [&] {
        QVERIFY(!player.IsPlaying()); // already stopped when told
        ++done;
    };
    QCOMPARE(player.Position(), 0);
    player.FileName = m_dir.filePath(file + u".ogg");
    QVERIFY(player.Play());
    QTEST(player.Length(), "seconds");
    QCOMPARE(log->Opened.size(), size_t(1));
    const Media::TPcmFormat format = log->Opened.front();
    QCOMPARE(format.Channels, 1);
    QCOMPARE(format.SampleRate, 22050);
    QCOMPARE(format.BlockAlign(), 2);
    // 22050 frames a second of two bytes each is 44100 bytes a second.
    QCOMPARE(format.AvgBytesPerSec(), 44100);
    QTRY_COMPARE(done, 1);
    // A further 50 ms of events must bring no second end report.
    QTest::qWait(50);
    QCOMPARE(done, 1);
    // After the end the position is back at 0 and the player has let go of its TWaveOut.
    QCOMPARE(player.Position(), 0);
    QVERIFY(player.WaveOut() == nullptr);

    // Every block but the last is full, and together they hold the whole recording.
    QFile wav(m_dir.filePath(file + u".wav"));
    QVERIFY(wav.open(QIODevice::ReadOnly));
    // The WAV's 44-byte header is taken off and the rest counted in two-byte mono frames.
    const qint64 frames = (wav.size() - 44) / 2;
    qint64 total = 0;
    for (size_t i = 0; i < log->Written.size(); ++i) {
        if (i + 1 < log->Written.size())
            QCOMPARE(log->Written[i], 65536);
        total += log->Written[i];
    }
    QVERIFY(log->Written.back() < 65536);
    // The decoded total may differ from the WAV by under 2048 frames, about 0.09 s at 22050 Hz.
    QVERIFY2(qAbs(total / 2 - frames) < 2048,
             qPrintable(QString::number(total / 2) + u" vs "_s + QString::number(frames)));
    if (file == u"short")
        QCOMPARE(log->Written.size(), size_t(1));
}

void TestWaveOut::oggRealTimeOnNullDevice()
{
    // With no sound card the null device still takes the stream's real time.
    Media::SetWaveDeviceFactory(nullptr);
    TOggPlayer player(nullptr);
    int done = 0;
    player.OnPlayingDone = [&] { ++done; };
    player.FileName = m_dir.filePath(u"tone.ogg"_s);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(player.Play());
    QCOMPARE(player.Length(), 1);
    // Partway through the one-second tone it must still be playing and past 0.2 s.
    QTest::qWait(400);
    QVERIFY(player.IsPlaying());
    QVERIFY(player.WaveOut()->Position() > 0.2);
    QTRY_COMPARE_WITH_TIMEOUT(done, 1, 5000);
    // The one-second tone may end at most 50 ms early.
    QVERIFY2(clock.elapsed() >= 950, qPrintable(QString::number(clock.elapsed())));
}

void TestWaveOut::oggPlayWhilePlayingRestarts()
{
    auto log = UseFakeDevice(false);
    TOggPlayer player(nullptr);
    int done = 0;
    player.OnPlayingDone = [&] { ++done; };
    player.FileName = m_dir.filePath(u"long.ogg"_s);
    QVERIFY(player.Play());
    // A QPointer turns null once the first TWaveOut is destroyed.
    QPointer<TWaveOut> first = player.WaveOut();
    QCOMPARE(player.Length(), 3);
    player.FileName = m_dir.filePath(u"short.ogg"_s);
    QVERIFY(player.Play());
    QCOMPARE(player.Length(), 0);
    QVERIFY(player.WaveOut() != first);
    // The new file gets its own TWaveOut, and "Hi." needs only one block.
    QCOMPARE(player.WaveOut()->WrittenCount(), 1);
    // The first device was closed on the restart.
    QCOMPARE(log->Closed, 1);
    QTest::qWait(20);
    // Once events have run for 20 ms the old TWaveOut is gone.
    QVERIFY(first.isNull());
    QCOMPARE(done, 0); // a restart is not an end
}

void TestWaveOut::oggUnplayableFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addRow("empty name") << QString();
    QTest::addRow("missing") << u"nothing.ogg"_s;
    QTest::addRow("not vorbis") << u"long.wav"_s;
    QTest::addRow("three channels") << u"three.ogg"_s;
}

void TestWaveOut::oggUnplayableFiles()
{
    QFETCH(QString, name);
    auto log = UseFakeDevice();
    TOggPlayer player(nullptr);
    // An empty name is passed as it stands instead of being joined to the directory.
    player.FileName = name.isEmpty() ? name : m_dir.filePath(name);
    QVERIFY(!player.Play());
    QVERIFY(!player.IsPlaying());
    QCOMPARE(player.Position(), 0);
    // None of these files got as far as opening a device.
    QVERIFY(log->Opened.empty());
}

namespace {

// An Ogg Vorbis file whose identification header names another sample rate, its page's
// checksum made again so that the decoder reads it.
QByteArray WithVorbisRate(QByteArray ogg, quint32 rate)
{
    // Byte 26 of an Ogg page header is its segment count and the lacing table starts at byte 27,
    // so the page body begins at 27 + segments.
    const int segments = uchar(ogg[26]);
    const int body = 27 + segments;
    int length = body;
    // The page length is the header plus every lacing value; only this first page is rewritten, so
    // the identification header has to lie wholly on it.
    for (int i = 0; i < segments; ++i)
        length += uchar(ogg[27 + i]);
    // Offset 12 of the identification packet comes after one type byte, six bytes of "vorbis",
    // four of version and one of channels.
    qToLittleEndian(rate, ogg.data() + body + 12); // packet type, "vorbis", version, channels
    // The checksum field at byte 22 is zeroed because the page checksum is computed over the page
    // with that field set to zero.
    qToLittleEndian(quint32(0), ogg.data() + 22);
    quint32 crc = 0;
    // Ogg's page checksum: CRC-32 with polynomial 0x04C11DB7, fed most significant bit first,
    // starting from 0 with no final inversion.
    for (int i = 0; i < length; ++i) {
        crc ^= quint32(uchar(ogg[i])) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    qToLittleEndian(crc, ogg.data() + 22);
    return ogg;
}

} // namespace

// Rates read from a file are checked where they are read, and no format text overflows.
void TestWaveOut::hugeRatesAreRefused()
{
    auto log = UseFakeDevice();
    QFile original(m_dir.filePath(u"short.ogg"_s));
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray ogg = original.readAll();
    // 3000000000 is above the largest signed 32-bit value, 2147483647, yet fits the unsigned
    // field.
    for (const quint32 rate : {22050u, 1000000000u, 3000000000u}) {
        QFile patched(m_dir.filePath(u"rate.ogg"_s));
        QVERIFY(patched.open(QIODevice::WriteOnly | QIODevice::Truncate));
        patched.write(WithVorbisRate(ogg, rate));
        patched.close();
        TOggPlayer player(nullptr);
        player.FileName = patched.fileName();
        QCOMPARE(player.Play(), rate == 22050u); // the unchanged rate proves the patching
        // Each player is stopped before the next round overwrites rate.ogg.
        player.Stop();
    }
    // Only the unchanged rate ever reached the device; both large rates were refused before any
    // opening.
    QCOMPARE(log->Opened.size(), size_t(1));

    // A failing query makes SetFormat throw with its format text.
    log->FailQuery = u"no"_s;
    TWaveOut wave(nullptr);
    try {
        wave.SetFormat(true, 1000000000, 16);
        QFAIL("no EWaveOut raised");
    } catch (const EWaveOut &e) {
        // One billion Hz in stereo at 16 bits is 32 000 000 000 bit/s, beyond 32-bit range, and
        // must still print in full as 32000000 kb/s.
        QVERIFY2(e.Message().contains(u"(32000000 kb/s)"_s), qPrintable(e.Message()));
    }
}

void TestWaveOut::oggFailedDeviceReleasesEverything()
{
    auto log = UseFakeDevice();
    log->FailOpen = u"busy"_s;
    TOggPlayer player(nullptr);
    player.FileName = m_dir.filePath(u"long.ogg"_s);
    // A failing open makes Play throw EWaveOut instead of returning false.
    QVERIFY_THROWS_EXCEPTION(EWaveOut, player.Play());
    QVERIFY(!player.IsPlaying());
    QVERIFY(player.WaveOut() == nullptr);
    QCOMPARE(player.Length(), 0); // the decoder is gone too
    // And the device is usable again afterwards.
    log->FailOpen.clear();
    // With the failure cleared the same player opens and plays.
    QVERIFY(player.Play());
}

void TestWaveOut::oggUnknownLengthIsZero()
{
    // A stream that cannot be sought (a pipe) has no known total.
    auto log = UseFakeDevice();
    const QByteArray fifo = QFile::encodeName(m_dir.filePath(u"pipe.ogg"_s));
    // A named pipe open only to its owner; reading from it gives the player a stream with no
    // seeking.
    QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
    QProcess writer;
    // sh -c takes the paths as $1 and $2 ("sh" fills $0), so no path is spliced into the command
    // text; the redirection blocks until the player opens the pipe for reading.
    writer.start(u"sh"_s, {u"-c"_s, u"cat \"$1\" > \"$2\""_s, u"sh"_s, m_dir.filePath(u"long.ogg"_s),
                           QString::fromLocal8Bit(fifo)});
    QVERIFY(writer.waitForStarted());
    TOggPlayer player(nullptr);
    int done = 0;
    player.OnPlayingDone = [&] { ++done; };
    player.FileName = QString::fromLocal8Bit(fifo);
    QVERIFY(player.Play());
    QCOMPARE(player.Length(), 0);
    // Playback still runs to its end on the pipe.
    QTRY_COMPARE(done, 1);
    // The writer may already have been reaped while the player ran.
    if (writer.state() != QProcess::NotRunning)
        QVERIFY(writer.waitForFinished());
}

QTEST_GUILESS_MAIN(TestWaveOut)
#include "tst_wave_out.moc"
