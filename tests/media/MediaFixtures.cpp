/*
 * Makes the audio and film fixtures for the media tests by running command-line tools through Run,
 * and measures 16-bit PCM so tests can check what was played. The Make functions build each tool's
 * argument list and chain their steps with &&, so a failed step stops the ones after it and
 * earlier outputs stay on disk. The measuring functions first reduce the PCM to its first channel
 * as values from -1 to 1 with FirstChannel. They then estimate a duration, a median voice pitch by
 * autocorrelation, or a tone frequency by counting zero crossings.
 */
#include "MediaFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <vector>

namespace MediaFixtures {

bool Run(const QString &program, const QStringList &arguments)
{
    // QProcess passes each argument separately, so a path with spaces stays a single argument and
    // no shell is involved.
    QProcess process;
    process.start(program, arguments);
    // waitForFinished also returns false when the program could not be started, so a tool that is
    // not installed counts as a failure here, just like a timeout after 60 s or a nonzero exit
    // code.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(u' ')
                             << "failed:" << process.readAllStandardError();
        return false;
    }
    return true;
}

bool MakeSpeech(const QString &folder, const QString &base, const QString &text)
{
    const QString stem = folder + u'/' + base;
    // The wav is synthesised first because both encoders read it; the ogg and mp3 are made only if
    // every earlier step succeeded.
    return Run(QStringLiteral("espeak-ng"),
               {QStringLiteral("-v"), QStringLiteral("en"), QStringLiteral("-w"), stem + u".wav", text}) &&
           Run(QStringLiteral("oggenc"),
               {QStringLiteral("-Q"), stem + u".wav", QStringLiteral("-o"), stem + u".ogg"}) &&
           Run(QStringLiteral("lame"), {QStringLiteral("--quiet"), stem + u".wav", stem + u".mp3"});
}

bool MakeTone(const QString &path, double seconds, int frequency)
{
    // The -n input lets the synth effect generate the sound without an input file: 44,100 Hz, 2
    // channels, 16 bits, at half volume.
    return Run(QStringLiteral("sox"),
               {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-c"),
                QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"), path,
                QStringLiteral("synth"), QString::number(seconds), QStringLiteral("sine"),
                QString::number(frequency), QStringLiteral("vol"), QStringLiteral("0.5")});
}

bool MakeTones(const QString &wavPath, const QList<int> &frequencies, double secondsEach)
{
    QStringList parts;
    for (int i = 0; i < frequencies.size(); ++i) {
        // Each tone goes to its own temporary file named after the output, e.g. "t.wav.part0.wav"
        // and "t.wav.part1.wav" for two frequencies.
        const QString part = wavPath + u".part" + QString::number(i) + u".wav";
        if (!Run(QStringLiteral("sox"),
                 {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("22050"), QStringLiteral("-c"),
                  QStringLiteral("1"), QStringLiteral("-b"), QStringLiteral("16"), part,
                  QStringLiteral("synth"), QString::number(secondsEach), QStringLiteral("sine"),
                  QString::number(frequencies[i]), QStringLiteral("vol"), QStringLiteral("0.5")}))
            return false;
        parts << part;
    }
    // Given several inputs followed by one output, sox joins the inputs one after another in the
    // order of the list.
    const bool made = Run(QStringLiteral("sox"), parts + QStringList{wavPath});
    // The part files are removed whether or not the join succeeded.
    for (const QString &part : parts)
        QFile::remove(part);
    // The last four characters are dropped, so "tones.wav" gives "tones.ogg".
    const QString ogg = wavPath.left(wavPath.size() - 4) + u".ogg";
    return made && Run(QStringLiteral("oggenc"), {QStringLiteral("-Q"), wavPath, QStringLiteral("-o"), ogg});
}

namespace {
// The first channel as numbers from -1 to 1.
std::vector<double> FirstChannel(const Media::TWaveData &pcm)
{
    // qMax keeps a format with zero channels from dividing by zero below.
    const int channels = qMax(1, pcm.Format.Channels);
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.Samples.constData());
    // Each frame takes 2 bytes per channel, and integer division drops a trailing partial frame:
    // 10 bytes of stereo give 2 frames.
    const qsizetype frames = pcm.Samples.size() / (2 * channels);
    std::vector<double> out(static_cast<size_t>(frames));
    for (qsizetype i = 0; i < frames; ++i)
        out[size_t(i)] = samples[i * channels] / 32768.0;
    return out;
}
} // namespace

double Seconds(const Media::TWaveData &pcm)
{
    const int align = pcm.Format.BlockAlign();
    // Whole frames divided by the rate: 88,200 bytes with a block align of 2 at 22,050 Hz give 2.0
    // s. An unknown format gives 0.
    return align > 0 && pcm.Format.SampleRate > 0 ? double(pcm.Samples.size() / align) / pcm.Format.SampleRate
                                                  : 0;
}

double MedianPitch(const Media::TWaveData &pcm)
{
    const std::vector<double> x = FirstChannel(pcm);
    const int rate = pcm.Format.SampleRate;
    // At 22,050 Hz this gives a window of 882 samples (40 ms), a hop of 220 (10 ms), a shortest
    // lag of 55 (400 Hz) and a longest lag of 367 (60 Hz).
    const int frame = rate * 40 / 1000;
    const int hop = rate / 100;
    const int shortest = rate / 400;
    const int longest = rate / 60;
    // A window together with its longest lag must fit in the signal at least once; otherwise there
    // is nothing to measure.
    if (rate <= 0 || int(x.size()) < frame + longest)
        return 0;
    double loudest = 0;
    std::vector<double> energies;
    // The energy of each hopped window is stored, and the loudest one becomes the reference for
    // the voicing threshold below.
    for (size_t at = 0; at + size_t(frame + longest) <= x.size(); at += size_t(hop)) {
        double e = 0;
        for (int i = 0; i < frame; ++i)
            e += x[at + size_t(i)] * x[at + size_t(i)];
        energies.push_back(e);
        loudest = std::max(loudest, e);
    }
    std::vector<double> pitches;
    for (size_t f = 0; f < energies.size(); ++f) {
        // Windows with less than 5% of the loudest energy count as silence or unvoiced sound and
        // are skipped.
        if (energies[f] < loudest * 0.05)
            continue;
        const size_t at = f * size_t(hop);
        // Lags from shortest−1 to longest+1 are filled, so the peak's two neighbours exist for the
        // parabola even at either end of the search range.
        std::vector<double> r(size_t(longest + 2), 0);
        for (int lag = shortest - 1; lag <= longest + 1; ++lag) {
            double xy = 0, yy = 0;
            for (int i = 0; i < frame; ++i) {
                xy += x[at + size_t(i)] * x[at + size_t(i + lag)];
                yy += x[at + size_t(i + lag)] * x[at + size_t(i + lag)];
            }
            // This is normalised correlation: it is 1 when the lagged window has the same shape as
            // the window, whatever their loudness.
            r[size_t(lag)] = yy > 0 ? xy / std::sqrt(energies[f] * yy) : 0;
        }
        int best = shortest;
        // The strict > keeps the smaller lag on ties, i.e. the higher of two equally good pitches.
        for (int lag = shortest; lag <= longest; ++lag) {
            if (r[size_t(lag)] > r[size_t(best)])
                best = lag;
        }
        // A peak below 0.6 means no clear period, so the window is not counted as voiced.
        if (r[size_t(best)] < 0.6)
            continue;
        // A parabola through the peak and its neighbours places it between samples.
        const double a = r[size_t(best - 1)], b = r[size_t(best)], c = r[size_t(best + 1)];
        const double denominator = a - 2 * b + c;
        const double shift = denominator != 0 ? 0.5 * (a - c) / denominator : 0;
        // For example, with a = 0.8, b = 0.9 and c = 0.9 the denominator is -0.1 and the shift is
        // 0.5. At 22,050 Hz a best lag of 100 becomes 100.5, which gives about 219.4 Hz.
        pitches.push_back(rate / (best + shift));
    }
    if (pitches.empty())
        return 0;
    // nth_element places the middle value at size/2 without a full sort. With an even count this
    // is the upper of the two middle values: {100, 120, 130, 140} gives 130.
    std::nth_element(pitches.begin(), pitches.begin() + long(pitches.size() / 2), pitches.end());
    return pitches[pitches.size() / 2];
}

double ToneFrequency(const Media::TWaveData &pcm, double fromSeconds, double toSeconds)
{
    const std::vector<double> x = FirstChannel(pcm);
    const int rate = pcm.Format.SampleRate;
    const size_t from = size_t(std::max(0.0, fromSeconds * rate));
    // The seconds are turned into sample indices clamped to [0, size], so a negative start reads
    // from 0 and an end past the signal stops at its last sample.
    const size_t to = std::min(x.size(), size_t(std::max(0.0, toSeconds * rate)));
    if (to <= from + 2)
        return 0;
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        // A sample of exactly 0 counts as positive, so only a real change of sign is counted.
        if ((x[i - 1] < 0) != (x[i] < 0))
            ++crossings;
    }
    // A sine crosses zero twice per cycle: 440 crossings over 0.5 s are 220 cycles, which gives
    // 440 Hz.
    return crossings / 2.0 / (double(to - from) / rate);
}

bool MakeFilm(const QString &path)
{
    // The suffix is compared without regard to case; every path that does not end in mpg takes the
    // ASF branch.
    const bool mpg = QFileInfo(path).suffix().compare(u"mpg", Qt::CaseInsensitive) == 0;
    // 50 buffers at 25 frames per second give two seconds of 320×240 test picture.
    QStringList pipeline = {QStringLiteral("-q"),
                            QStringLiteral("videotestsrc"),
                            QStringLiteral("num-buffers=50"),
                            QStringLiteral("!"),
                            QStringLiteral("video/x-raw,width=320,height=240,framerate=25/1"),
                            QStringLiteral("!"),
                            QStringLiteral("videoconvert"),
                            QStringLiteral("!")};
    if (mpg)
        pipeline << QStringLiteral("mpeg2enc") << QStringLiteral("format=0") << QStringLiteral("!")
                 << QStringLiteral("mpegvideoparse") << QStringLiteral("!") << QStringLiteral("mpegpsmux");
    else
        pipeline << QStringLiteral("avenc_wmv2") << QStringLiteral("bitrate=300000") << QStringLiteral("!")
                 << QStringLiteral("asfmux");
    // Every element is separated by a separate "!" argument, and the location is one argument, so
    // the path is not split.
    pipeline << QStringLiteral("!") << QStringLiteral("filesink") << (u"location=" + path);
    return Run(QStringLiteral("gst-launch-1.0"), pipeline);
}

} // namespace MediaFixtures
