// The time-stretch and the listening rules, free of widgets: a voiced signal made here keeps
// its pitch and lasts as the speed says, fed whole or in ragged pieces; speeds, options from
// a file, pauses and the walk between speaker marks.

#include "MediaFixtures.h"
#include "media/MediaRules.h"
#include "media/TimeStretch.h"

#include <QtTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A vowel-like sound: a 120 Hz fundamental with falling harmonics, mono 22,050 Hz.
Media::TWaveData Voiced(double seconds, double fundamental = 120)
{
    // Format fields are channels, sample rate and bits per sample, matching the SampleRate and
    // Channels fields used below.
    Media::TWaveData pcm;
    pcm.Format = {1, 22050, 16};
    const int frames = int(seconds * pcm.Format.SampleRate);
    // Each 16-bit mono frame takes two bytes.
    pcm.Samples.resize(frames * 2);
    auto *out = reinterpret_cast<qint16 *>(pcm.Samples.data());
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / pcm.Format.SampleRate;
        double v = 0;
        // The harmonics have amplitudes 1/h for h = 1 to 6, which sum to about 2.45. The peak is
        // therefore at most 2.45 × 6000 ≈ 14700, inside the qint16 range.
        for (int h = 1; h <= 6; ++h)
            v += std::sin(2 * M_PI * fundamental * h * t) / h;
        out[i] = qint16(v * 6000);
    }
    return pcm;
}

} // namespace

// Calls only the widget-free functions, so no window, player or device is built.
class TestTimeStretch : public QObject
{
    Q_OBJECT

private slots:
    void keepsPitchAndStretchesTime_data();
    void keepsPitchAndStretchesTime();
    void piecesMakeTheSameLength();
    void speeds_data();
    void speeds();
    void optionsFromAFileAreBroughtIntoRange();
    void marksToJumpTo_data();
    void marksToJumpTo();
};

void TestTimeStretch::keepsPitchAndStretchesTime_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("channels");
    // Speeds follow the playback ladder below; each row also checks the output keeps the input's
    // format.
    for (int speed : {85, 70, 55})
        QTest::addRow("%d %%, mono", speed) << speed << 1;
    QTest::addRow("70 %%, stereo") << 70 << 2;
}

void TestTimeStretch::keepsPitchAndStretchesTime()
{
    QFETCH(int, speed);
    QFETCH(int, channels);
    Media::TWaveData in = Voiced(2.0);
    // Each two-byte sample is repeated to make interleaved stereo with identical channels.
    if (channels == 2) {
        QByteArray stereo;
        for (qsizetype i = 0; i < in.Samples.size(); i += 2)
            stereo += in.Samples.mid(i, 2).repeated(2);
        in.Samples = stereo;
        in.Format.Channels = 2;
    }
    const Media::TWaveData out = Media::Stretch(in, speed);
    QCOMPARE(out.Format, in.Format);
    const double ratio = MediaFixtures::Seconds(out) / MediaFixtures::Seconds(in);
    // The output must last 100 / speed times the input to within 2%: at 70 %, 2 s becomes about
    // 2.857 s. The median pitch must stay within 2% of 120 Hz.
    QVERIFY2(std::abs(ratio * speed / 100.0 - 1) < 0.02, qPrintable(QString::number(ratio)));
    const double pitch = MediaFixtures::MedianPitch(out);
    QVERIFY2(std::abs(pitch / 120 - 1) < 0.02, qPrintable(QString::number(pitch)));
}

// A player feeds the stretch block by block: any cut of the input gives the same length, and
// at 100 % the samples pass untouched.
void TestTimeStretch::piecesMakeTheSameLength()
{
    const Media::TWaveData in = Voiced(1.0);
    const auto *samples = reinterpret_cast<const qint16 *>(in.Samples.constData());
    const qint64 frames = in.Samples.size() / 2;
    for (int speed : {100, 55}) {
        Media::TTimeStretch stretch(22050, 1, speed);
        QByteArray out;
        std::vector<qint16> block(777);
        qint64 at = 0;
        // Piece sizes follow piece × 3 mod 1000 + 1, giving 1, 4, 13, 40, 121, 364, 93, … Input is
        // cut at uneven points, and output is taken after each Put until Take returns 0.
        for (qint64 piece = 1; at < frames; piece = piece * 3 % 1000 + 1) {
            const qint64 n = std::min(piece, frames - at);
            stretch.Put(samples + at, n);
            at += n;
            while (const qint64 got = stretch.Take(block.data(), qint64(block.size())))
                out.append(reinterpret_cast<const char *>(block.data()), got * 2);
        }
        // Finish flushes what the stretch still holds, so the tail has to be drained after it.
        stretch.Finish();
        while (const qint64 got = stretch.Take(block.data(), qint64(block.size())))
            out.append(reinterpret_cast<const char *>(block.data()), got * 2);
        // At 100 % the bytes must match the input exactly; at 55 % the piecewise output must be as
        // long as one Stretch call on the whole signal.
        if (speed == 100)
            QCOMPARE(out, in.Samples);
        else
            QCOMPARE(out.size(), Media::Stretch(in, speed).Samples.size());
    }
}

void TestTimeStretch::speeds_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("nearest");
    QTest::addColumn<int>("next");
    QTest::addRow("100") << 100 << 100 << 85;
    QTest::addRow("85") << 85 << 85 << 70;
    QTest::addRow("70") << 70 << 70 << 55;
    // NextPlaybackSpeed steps 100 → 85 → 70 → 55 and wraps from 55 back to 100.
    QTest::addRow("55 round to 100") << 55 << 55 << 100;
    QTest::addRow("75 to 70") << 75 << 70 << 55;
    // A speed above 100, zero or negative is treated as 100.
    QTest::addRow("faster than the recording") << 150 << 100 << 85;
    QTest::addRow("nothing at all") << 0 << 100 << 85;
    QTest::addRow("negative") << -70 << 100 << 85;
}

void TestTimeStretch::speeds()
{
    QFETCH(int, asked);
    QTEST(Media::NearestPlaybackSpeed(asked), "nearest");
    QTEST(Media::NextPlaybackSpeed(asked), "next");
}

void TestTimeStretch::optionsFromAFileAreBroughtIntoRange()
{
    // Out-of-range values are pulled into range: 64 becomes the nearest speed, 70; 9 becomes 5, −1
    // becomes 0 and 7 becomes 2.
    const Media::TListeningOptions sane = Media::SanitizedOptions({64, 9, -1, 7});
    QCOMPARE(sane, (Media::TListeningOptions{70, 5, 0, 2}));
    QCOMPARE(Media::SanitizedOptions({}), Media::TListeningOptions{});
    QCOMPARE(Media::RepeatPauseMs(0, 1400), 0);
    QCOMPARE(Media::RepeatPauseMs(1, 1400), 1400);
    QCOMPARE(Media::RepeatPauseMs(2, 1400), 2800);
    // 1000 × 100 / 70 = 1428.6, rounded to 1429; going back, 1429 × 70 / 100 = 1000.3, rounded to
    // 1000.
    QCOMPARE(Media::SlowedMs(1000, 70), 1429);
    QCOMPARE(Media::RecordingMs(1429, 70), 1000);
}

// Marks at 2, 5 and 9 s: Right goes to the next ahead; Left to the one before the mark just
// passed, so a second press walks further back.
void TestTimeStretch::marksToJumpTo_data()
{
    QTest::addColumn<qint64>("at");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("previous");
    // Results are one-based mark numbers, and 0 means there is none. At 5300 ms mark 2 (5 s) was
    // only just passed, so Left goes to mark 1; at 7000 ms it goes to mark 2.
    QTest::addRow("before the first") << qint64(0) << 1 << 1;
    QTest::addRow("just after mark 2") << qint64(5300) << 3 << 1;
    QTest::addRow("well after mark 2") << qint64(7000) << 3 << 2;
    QTest::addRow("after the last") << qint64(12000) << 0 << 3;
}

void TestTimeStretch::marksToJumpTo()
{
    QFETCH(qint64, at);
    const QList<int> marks{2, 5, 9};
    QTEST(Media::NextMark(marks, at), "next");
    QTEST(Media::PreviousMark(marks, at), "previous");
    QCOMPARE(Media::NextMark({}, at), 0);
    QCOMPARE(Media::PreviousMark({}, at), 0);
}

QTEST_MAIN(TestTimeStretch)
#include "tst_time_stretch.moc"
