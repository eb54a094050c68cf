// The voice analyser's comparison of a model and take of about six seconds: decoding both (the floor),
// then pitch, features, warping and the words of the sentence, step by step and whole; and
// the dialog drawn from opening to its first picture.

#include "media/MediaServices.h"
#include "media/Resampler.h"
#include "media/VoiceAnalysis.h"
#include "media/uFrmAnalizator.h"
#include "utils/Utils.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString Program = QStringLiteral(AUDIVOX_PROGRAM_DIR);
// Two sentences of one voice, a model of about six seconds with its lead and trail silence.
const QStringList Files{QStringLiteral("/Media/Zdania/dzien_01.ogg"),
                        QStringLiteral("/Media/Zdania/dzien_03.ogg")};
const QString Sentence =
    QStringLiteral("I usually get up at half past six. My sister takes the bus to school.");

std::vector<float> DecodeModel()
{
    std::vector<float> model;
    for (const QString &file : Files) {
        Media::TWaveData wave;
        if (!Media::DecodeSoundFile(Program + file, wave))
            return {};
        const std::vector<float> part = Voice::AnalysisSignal(wave);
        model.insert(model.end(), part.begin(), part.end());
    }
    return model;
}

// The take: the model a little slower and lower, as another speaker might say it.
std::vector<float> TakeOf(const std::vector<float> &model)
{
    return Voice::Resample(model, Voice::AnalysisRate, Voice::AnalysisRate * 106 / 100);
}

void DecodeBothFloor(benchmark::State &state)
{
    for (auto _ : state) {
        const std::vector<float> model = DecodeModel();
        benchmark::DoNotOptimize(model.data());
        benchmark::DoNotOptimize(DecodeModel().data());
    }
}
BENCHMARK(DecodeBothFloor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void PitchOfBoth(benchmark::State &state)
{
    const std::vector<float> model = DecodeModel();
    const std::vector<float> take = TakeOf(model);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Voice::TrackPitch(model).data());
        benchmark::DoNotOptimize(Voice::TrackPitch(take).data());
    }
}
BENCHMARK(PitchOfBoth)->Unit(benchmark::kMillisecond);

void FeaturesAndWarp(benchmark::State &state)
{
    const std::vector<float> model = DecodeModel();
    const Voice::TRecordingAnalysis m = Voice::AnalyseRecording(model, {});
    const std::vector<float> take = TakeOf(model);
    for (auto _ : state) {
        const Voice::TRecordingAnalysis t = Voice::AnalyseRecording(take, {});
        benchmark::DoNotOptimize(Voice::WarpTakeOntoModel(m, t).data());
    }
}
BENCHMARK(FeaturesAndWarp)->Unit(benchmark::kMillisecond);

void WordsOfBoth(benchmark::State &state)
{
    const std::vector<float> model = DecodeModel();
    const std::vector<float> take = TakeOf(model);
    std::vector<Voice::TWordSpan> spans;
    Voice::AlignWords(model, Sentence, spans); // the decoder's model loads once a run
    for (auto _ : state) {
        Voice::AlignWords(model, Sentence, spans);
        Voice::AlignWords(take, Sentence, spans);
        benchmark::DoNotOptimize(spans.data());
    }
}
BENCHMARK(WordsOfBoth)->Unit(benchmark::kMillisecond);

// Everything from two files to the likeness, as the dialog does it: decoding both, analysing
// the model, then the take, comparing.
void WholeComparison(benchmark::State &state)
{
    const std::vector<float> model0 = DecodeModel();
    std::vector<Voice::TWordSpan> warm;
    Voice::AlignWords(model0, Sentence, warm);
    for (auto _ : state) {
        const std::vector<float> model = DecodeModel();
        const std::vector<float> take = TakeOf(DecodeModel());
        const Voice::TComparison c =
            Voice::Compare(Voice::AnalyseRecording(model, Sentence), Voice::AnalyseRecording(take, Sentence));
        benchmark::DoNotOptimize(c.Likeness);
    }
}
BENCHMARK(WholeComparison)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// What the learner waits for after speaking: the dialog analysed the model when it opened.
void AfterATake(benchmark::State &state)
{
    const Voice::TRecordingAnalysis model = Voice::AnalyseRecording(DecodeModel(), Sentence);
    for (auto _ : state) {
        const std::vector<float> take = TakeOf(DecodeModel());
        benchmark::DoNotOptimize(Voice::Compare(model, Voice::AnalyseRecording(take, Sentence)).Likeness);
    }
}
BENCHMARK(AfterATake)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// From opening to the first picture of the dialog (the model is read 300 ms later by its timer).
void DialogDrawn(benchmark::State &state)
{
    for (auto _ : state) {
        TfrmAnalizator dialog(TVoiceAnalyserRequest{Program + Files[0], 1, Sentence, {}});
        dialog.setAttribute(Qt::WA_DontShowOnScreen);
        dialog.show();
        benchmark::DoNotOptimize(dialog.grab());
    }
}
BENCHMARK(DialogDrawn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Utils::SetProgramFolder(Program);
    Utils::SetMediaRoot(Program);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
