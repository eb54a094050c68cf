// Slower playback without a lower voice, against its floor in the same run:
//   Decode          decoding 60 s of the course's dialogue speech (Ogg Vorbis) to PCM: the
//                   floor, what playing it at all costs
//   DecodeStretch   the same decoded and stretched to 55, 70 and 85 %
//   Stretch         the stretch alone of those 60 s
//   FirstSample     from Play() to the first block handed to the sound device, at 100 %
//                   (the floor) and slowed: the added delay between a click and its sound
// Counters: rtf = seconds of work per second of speech (one core); ms for the first sample.
// Run: bench/bench_time_stretch [--benchmark_repetitions=5]. The speech is the program
// folder's Media/Dialogi recordings (built with the course; AUDIVOX_TEST_PROGRAM_DIR names
// another program folder); without them espeak-ng speaks a text into a temporary folder.

#include "media/AudioWaveOut.h"
#include "media/OggDecode.h"
#include "media/OggPlayer.h"
#include "media/TimeStretch.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double SpeechSeconds = 60;

// The Ogg files that together hold at least 60 s of speech.
const QStringList &SpeechFiles()
{
    static QStringList files = [] {
        QStringList found;
        const QString program =
            qEnvironmentVariable("AUDIVOX_TEST_PROGRAM_DIR", QStringLiteral(AUDIVOX_PROGRAM_DIR));
        const QDir dialogues(program + u"/Media/Dialogi"_s);
        double seconds = 0;
        for (const QString &name : dialogues.entryList({u"*_??.ogg"_s}, QDir::Files, QDir::Name)) {
            Media::TWaveData pcm;
            if (!Media::DecodeOggFile(dialogues.filePath(name), pcm))
                continue;
            found << dialogues.filePath(name);
            seconds += double(pcm.Samples.size()) / pcm.Format.AvgBytesPerSec();
            if (seconds >= SpeechSeconds)
                return found;
        }
        static QTemporaryDir spoken;
        const QString wav = spoken.filePath(u"speech.wav"_s);
        const QString ogg = spoken.filePath(u"speech.ogg"_s);
        const QString text = QString(u"Excuse me, could you tell me the way to the station? "
                                     u"Go straight on and turn left at the lights. "_s)
                                 .repeated(12);
        QProcess::execute(u"espeak-ng"_s, {u"-v"_s, u"en"_s, u"-w"_s, wav, text});
        QProcess::execute(u"oggenc"_s, {u"-Q"_s, wav, u"-o"_s, ogg});
        return QStringList{ogg};
    }();
    return files;
}

// The first 60 s of the speech as one recording.
Media::TWaveData DecodeSpeech()
{
    Media::TWaveData all;
    for (const QString &file : SpeechFiles()) {
        Media::TWaveData pcm;
        if (!Media::DecodeOggFile(file, pcm))
            continue;
        all.Format = pcm.Format;
        all.Samples += pcm.Samples;
    }
    all.Samples.truncate(qint64(SpeechSeconds * all.Format.AvgBytesPerSec()) / all.Format.BlockAlign() *
                         all.Format.BlockAlign());
    return all;
}

void SetRealTimeFactor(benchmark::State &state, Clock::duration spent)
{
    const double seconds = std::chrono::duration<double>(spent).count() / double(state.iterations());
    state.counters["rtf"] = seconds / SpeechSeconds;
}

void Decode(benchmark::State &state)
{
    Clock::duration spent{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(DecodeSpeech());
        spent += Clock::now() - start;
    }
    SetRealTimeFactor(state, spent);
}
BENCHMARK(Decode)->Unit(benchmark::kMillisecond)->UseRealTime();

void DecodeStretch(benchmark::State &state)
{
    Clock::duration spent{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(Media::Stretch(DecodeSpeech(), int(state.range(0))));
        spent += Clock::now() - start;
    }
    SetRealTimeFactor(state, spent);
}
BENCHMARK(DecodeStretch)->Arg(55)->Arg(70)->Arg(85)->Unit(benchmark::kMillisecond)->UseRealTime();

void Stretch(benchmark::State &state)
{
    const Media::TWaveData speech = DecodeSpeech();
    Clock::duration spent{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(Media::Stretch(speech, int(state.range(0))));
        spent += Clock::now() - start;
    }
    SetRealTimeFactor(state, spent);
}
BENCHMARK(Stretch)->Arg(55)->Arg(70)->Arg(85)->Unit(benchmark::kMillisecond)->UseRealTime();

// A sound device that only notes when the first block reached it.
class FirstBlockDevice final : public Media::IWaveDevice
{
public:
    explicit FirstBlockDevice(Clock::time_point *first) : m_first(first) {}
    QString Query(const Media::TPcmFormat &) override { return {}; }
    QString Open(const Media::TPcmFormat &, DoneNotifier) override { return {}; }
    QString Write(const char *, qint64) override
    {
        if (*m_first == Clock::time_point{})
            *m_first = Clock::now();
        return {};
    }
    void Reset() override {}
    QString Close() override { return {}; }
    bool Position(qint64 &frames, QString &) override
    {
        frames = 0;
        return true;
    }

private:
    Clock::time_point *m_first;
};

void FirstSample(benchmark::State &state)
{
    Clock::time_point first{};
    Media::SetWaveDeviceFactory([&first] { return std::make_unique<FirstBlockDevice>(&first); });
    TOggPlayer player(nullptr);
    player.FileName = SpeechFiles().first();
    player.Speed = int(state.range(0));
    double worst = 0;
    double total = 0;
    for (auto _ : state) {
        first = {};
        const auto start = Clock::now();
        player.Play();
        const double ms = std::chrono::duration<double, std::milli>(first - start).count();
        worst = std::max(worst, ms);
        total += ms;
        state.PauseTiming();
        player.Stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["ms"] = total / double(state.iterations());
    state.counters["worst_ms"] = worst;
    Media::SetWaveDeviceFactory(nullptr);
}
BENCHMARK(FirstSample)->Arg(100)->Arg(55)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
