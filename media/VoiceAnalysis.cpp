/*
 * Turns a recording into per-frame levels, pitch, cepstra and word spans, and compares a model's
 * analysis with a take's. AnalyseRecording looks for the words on a thread of its own while pitch
 * and cepstra are computed into the same result, and it joins that thread before returning.
 * Compare finds each side's spoken frames by level and normalises their cepstra. It then warps the
 * take onto the model by dynamic time warping and maps the silences linearly. Finally it turns the
 * path's mean distance into a 0..100 likeness and marks each word left out or drawn out.
 * ModelTimeOfTakeTime reads the warp backwards.
 */
#include "media/VoiceAnalysis.h"

#include "media/Resampler.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <numeric>

namespace Voice {

namespace {

// Marks unvoiced frames in Semitones, so they stand apart from every pitch value, 0 included.
constexpr float Unvoiced = std::numeric_limits<float>::quiet_NaN();
// Above this many cells the features are averaged in pairs first, so a minute's take
// against a minute's model stays quick and small.
constexpr size_t MaxWarpCells = 4'000'000;
// The silence kept about the speech when the words are looked for: the decoder needs some to
// begin and end in.
constexpr int WordsMarginFrames = 30;

std::vector<float> FrameLevels(const std::vector<float> &samples)
{
    std::vector<float> levels;
    levels.reserve(samples.size() / FrameHop + 1);
    // One level per FrameHop samples; the last frame may be shorter and is averaged over its own
    // length.
    for (size_t at = 0; at < samples.size(); at += FrameHop) {
        const size_t end = std::min(samples.size(), at + FrameHop);
        double energy = 0.0;
        for (size_t i = at; i < end; ++i)
            energy += double(samples[i]) * samples[i];
        energy /= double(end - at);
        // Mean power in dB; the 1e-10 keeps digital silence at −100 dB instead of minus infinity.
        levels.push_back(float(10.0 * std::log10(energy + 1e-10)));
    }
    return levels;
}

// Cepstra without the energy term, each coefficient centred and scaled over the speech, so a
// man's and a woman's voice, or a near and a far microphone, compare by what was said.
std::vector<TCepstrum> NormalisedFeatures(const std::vector<TCepstrum> &cepstra, const TFrameRange &range)
{
    // Only the spoken range [First, End) is kept, so the range must lie within cepstra.
    std::vector<TCepstrum> out(cepstra.begin() + range.First, cepstra.begin() + range.End);
    if (out.empty())
        return out;
    for (int k = 0; k < CepstralCount; ++k) {
        double sum = 0.0;
        double squares = 0.0;
        for (const TCepstrum &c : out) {
            sum += c[size_t(k)];
            squares += double(c[size_t(k)]) * c[size_t(k)];
        }
        const double mean = sum / double(out.size());
        // The variance is floored at 1e-9, so a constant coefficient does not divide by zero.
        const double deviation = std::sqrt(std::max(1e-9, squares / double(out.size()) - mean * mean));
        for (TCepstrum &c : out)
            c[size_t(k)] = k == 0 ? 0.f : float((c[size_t(k)] - mean) / deviation);
    }
    return out;
}

std::vector<TCepstrum> AveragePairs(const std::vector<TCepstrum> &frames)
{
    std::vector<TCepstrum> out((frames.size() + 1) / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        const TCepstrum &a = frames[2 * i];
        // An odd last frame is paired with itself, so 5 frames become 3.
        const TCepstrum &b = 2 * i + 1 < frames.size() ? frames[2 * i + 1] : a;
        for (size_t k = 0; k < size_t(CepstralCount); ++k)
            out[i][k] = 0.5f * (a[k] + b[k]);
    }
    return out;
}

float Distance(const TCepstrum &a, const TCepstrum &b)
{
    float sum = 0.f;
    for (size_t k = 1; k < size_t(CepstralCount); ++k)
        sum += (a[k] - b[k]) * (a[k] - b[k]);
    // Root mean square difference over coefficients 1 to CepstralCount − 1.
    return std::sqrt(sum / float(CepstralCount - 1));
}

// Dynamic time warping with the three usual steps; for each frame of a, the mean frame of b
// on the cheapest path.
std::vector<int> Warp(const std::vector<TCepstrum> &a, const std::vector<TCepstrum> &b, double *meanDistance)
{
    const size_t n = a.size();
    const size_t m = b.size();
    // Accumulated cost, with row i for a's frame and column j for b's; it takes n × m floats,
    // which MaxWarpCells bounds. Both inputs must be non-empty.
    std::vector<float> cost(n * m);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < m; ++j) {
            const float d = Distance(a[i], b[j]);
            float best = 0.f;
            if (i > 0 && j > 0)
                best = std::min({cost[(i - 1) * m + j - 1], cost[(i - 1) * m + j], cost[i * m + j - 1]});
            else if (i > 0)
                best = cost[(i - 1) * m];
            else if (j > 0)
                best = cost[j - 1];
            // Each cell adds its own distance to the cheapest of its diagonal, upper and left
            // predecessors; the first row and the first column can only run straight.
            cost[i * m + j] = d + best;
        }
    std::vector<double> sum(n, 0.0);
    std::vector<int> count(n, 0);
    size_t i = n - 1;
    size_t j = m - 1;
    size_t steps = 1;
    // Backtracks from the last cell to the first, preferring the diagonal on ties and then up.
    // Each cell visited adds its column to its row's tally.
    while (true) {
        sum[i] += double(j);
        ++count[i];
        if (i == 0 && j == 0)
            break;
        if (i == 0)
            --j;
        else if (j == 0)
            --i;
        else {
            const float diagonal = cost[(i - 1) * m + j - 1];
            const float up = cost[(i - 1) * m + j];
            const float left = cost[i * m + j - 1];
            if (diagonal <= up && diagonal <= left) {
                --i;
                --j;
            } else if (up <= left) {
                --i;
            } else {
                --j;
            }
        }
        ++steps;
    }
    if (meanDistance)
        *meanDistance = double(cost[n * m - 1]) / double(steps);
    std::vector<int> map(n);
    for (size_t k = 0; k < n; ++k)
        map[k] = int(std::lround(sum[k] / count[k]));
    return map;
}

int LinearFrame(int frame, int fromFirst, int fromEnd, int toFirst, int toEnd)
{
    // An empty source span maps every frame to the target's start.
    if (fromEnd <= fromFirst)
        return toFirst;
    // Proportional mapping: frame 5 of 0..10 onto 0..20 gives 10.
    return toFirst + int(std::lround(double(frame - fromFirst) * double(toEnd - toFirst) /
                                     double(fromEnd - fromFirst)));
}

} // namespace

std::vector<float> AnalysisSignal(const Media::TWaveData &wave)
{
    const Media::TPcmFormat &format = wave.Format;
    std::vector<float> mono;
    const int channels = std::max(1, format.Channels);
    const int bytes = format.BitsPerSample / 8;
    // Only 8-bit unsigned and 16-bit little-endian samples are read; any other width, or a rate
    // that is not positive, gives an empty signal.
    if ((bytes != 1 && bytes != 2) || format.SampleRate <= 0)
        return mono;
    // A channel count below 1 counts as 1, and a trailing partial frame is dropped.
    const qsizetype frames = wave.Samples.size() / (channels * bytes);
    mono.resize(size_t(frames));
    const auto *data = reinterpret_cast<const uchar *>(wave.Samples.constData());
    for (qsizetype f = 0; f < frames; ++f) {
        float sum = 0.f;
        for (int c = 0; c < channels; ++c) {
            const uchar *at = data + (f * channels + c) * bytes;
            sum += bytes == 2 ? float(qFromLittleEndian<qint16>(at)) / 32768.f : (float(*at) - 128.f) / 128.f;
        }
        mono[size_t(f)] = sum / float(channels);
    }
    // Resample returns the signal unchanged when it is already at AnalysisRate.
    return Resample(mono, format.SampleRate, AnalysisRate);
}

std::vector<float> SemitonesAboutMedian(const std::vector<float> &hz, float *median)
{
    std::vector<float> voiced;
    for (float f : hz)
        if (f > 0.f)
            voiced.push_back(f);
    float middle = 0.f;
    if (!voiced.empty()) {
        // nth_element puts the upper median in place: with 4 voiced frames it is the third
        // smallest.
        std::nth_element(voiced.begin(), voiced.begin() + qsizetype(voiced.size() / 2), voiced.end());
        middle = voiced[voiced.size() / 2];
    }
    if (median)
        *median = middle;
    std::vector<float> out(hz.size(), Unvoiced);
    if (middle > 0.f)
        for (size_t i = 0; i < hz.size(); ++i)
            if (hz[i] > 0.f)
                out[i] = 12.f * std::log2(hz[i] / middle);
    return out;
}

TRecordingAnalysis AnalyseRecording(const std::vector<float> &samples, const QString &sentence)
{
    TRecordingAnalysis a;
    // LevelDb is computed before the word thread starts, because that thread reads it to find the
    // speech.
    a.Seconds = double(samples.size()) / AnalysisRate;
    a.LevelDb = FrameLevels(samples);
    // The libraries are opened here, one after the other, before any thread of the analysis
    // would open them at once.
    PitchAndFeaturesAvailable();
    WordAlignerAvailable();
    // Finding the words costs the most, a frame of silence as much as one of speech: it runs
    // beside the rest, on a thread of its own, over the speech and a margin of silence about it.
    std::future<void> words;
    if (!sentence.trimmed().isEmpty())
        words = std::async(std::launch::async, [&] {
            const TFrameRange spoken = SpokenFrames(a.LevelDb);
            const size_t first =
                spoken.Empty() ? 0 : size_t(std::max(0, spoken.First - WordsMarginFrames)) * FrameHop;
            const size_t end =
                spoken.Empty()
                    ? samples.size()
                    : std::min(samples.size(), size_t(spoken.End + WordsMarginFrames) * size_t(FrameHop));
            const std::vector<float> speech(samples.begin() + qsizetype(first),
                                            samples.begin() + qsizetype(end));
            // A failed alignment leaves no partial words behind.
            if (!AlignWords(speech, sentence, a.Words, &a.WordsProblem))
                a.Words.clear();
            // Word times come back relative to the cut, so the cut's start is added back: a cut
            // starting AnalysisRate samples in adds 1 s.
            const double offset = double(first) / AnalysisRate;
            for (TWordSpan &span : a.Words)
                if (span.Found) {
                    span.Start += offset;
                    span.End += offset;
                }
        });
    a.PitchHz = TrackPitch(samples);
    a.Semitones = SemitonesAboutMedian(a.PitchHz, &a.MedianHz);
    a.Cepstra = Cepstra(samples);
    // Joining here also rethrows anything the word thread threw.
    if (words.valid())
        words.get();
    return a;
}

TFrameRange SpokenFrames(const std::vector<float> &levelDb)
{
    TFrameRange range;
    if (levelDb.empty())
        return range;
    const float loudest = *std::max_element(levelDb.begin(), levelDb.end());
    // Digital silence, or a take with nothing above the noise of a quiet room.
    if (loudest < -55.f)
        return range;
    // Speech is anything within 40 dB of the loudest frame: with a peak of −10 dB, frames above
    // −50 dB count.
    const float threshold = loudest - 40.f;
    const auto first = std::find_if(levelDb.begin(), levelDb.end(), [&](float l) { return l > threshold; });
    const auto last = std::find_if(levelDb.rbegin(), levelDb.rend(), [&](float l) { return l > threshold; });
    range.First = int(first - levelDb.begin());
    // rend() − last turns the reverse iterator into one past the last loud frame: with 5 frames
    // whose last loud one is index 3, End is 4.
    range.End = int(levelDb.rend() - last);
    return range;
}

std::vector<int> WarpTakeOntoModel(const TRecordingAnalysis &model, const TRecordingAnalysis &take,
                                   double *meanDistance)
{
    // Frame counts use the shorter of cepstra and levels, so both vectors can be indexed.
    const int modelFrames = int(std::min(model.Cepstra.size(), model.LevelDb.size()));
    const int takeFrames = int(std::min(take.Cepstra.size(), take.LevelDb.size()));
    std::vector<int> map(size_t(modelFrames), 0);
    if (meanDistance)
        *meanDistance = std::numeric_limits<double>::infinity();
    const TFrameRange m = SpokenFrames(model.LevelDb);
    const TFrameRange t = SpokenFrames(take.LevelDb);
    if (m.Empty() || t.Empty() || takeFrames == 0) {
        for (int i = 0; i < modelFrames; ++i)
            map[size_t(i)] = LinearFrame(i, 0, modelFrames, 0, std::max(0, takeFrames - 1));
        return map;
    }
    std::vector<TCepstrum> a = NormalisedFeatures(model.Cepstra, m);
    std::vector<TCepstrum> b = NormalisedFeatures(take.Cepstra, t);
    int factor = 1;
    // Halving both sides quarters the cell count: 3000 × 2000 frames, 6 000 000 cells, become 1500
    // × 1000 with factor 2.
    while (a.size() * b.size() > MaxWarpCells) {
        a = AveragePairs(a);
        b = AveragePairs(b);
        factor *= 2;
    }
    const std::vector<int> inner = Warp(a, b, meanDistance);
    for (int i = 0; i < modelFrames; ++i) {
        // Frames before the speech, after it and within it are mapped separately, and the silences
        // are stretched linearly onto each other.
        int j = 0;
        if (i < m.First)
            j = LinearFrame(i, 0, m.First, 0, t.First);
        else if (i >= m.End)
            j = LinearFrame(i, m.End, modelFrames, t.End, takeFrames);
        else
            j = t.First +
                inner[size_t(std::min<int>(int(inner.size()) - 1, (i - m.First) / factor))] * factor;
        // Clamping keeps every entry a valid take frame, since the mapping after the speech can
        // reach takeFrames.
        map[size_t(i)] = std::clamp(j, 0, takeFrames - 1);
    }
    return map;
}

int LikenessFromDistance(double meanDistance)
{
    // Measured on the course's voices: the same sentence by another voice lies near 0.65,
    // another sentence near 1.1, a recording against itself at 0.
    constexpr double Same = 0.6;
    constexpr double Unrelated = 1.25;
    if (!std::isfinite(meanDistance))
        return 0;
    // Linear between the two anchors and clamped: a distance of 0.6 or less gives 100, 1.25 or
    // more gives 0, and 0.925 gives 50.
    const double t = std::clamp((Unrelated - meanDistance) / (Unrelated - Same), 0.0, 1.0);
    return int(std::lround(100.0 * t));
}

TComparison Compare(const TRecordingAnalysis &model, const TRecordingAnalysis &take)
{
    TComparison c;
    double distance = 0.0;
    c.TakeFrameAtModelFrame = WarpTakeOntoModel(model, take, &distance);
    // A take with no spoken frame scores 0, whatever the warp distance.
    c.Silent = SpokenFrames(take.LevelDb).Empty();
    c.Likeness = c.Silent ? 0 : LikenessFromDistance(distance);
    for (size_t i = 0; i < model.Words.size(); ++i) {
        const TWordSpan &said = model.Words[i];
        const TWordSpan *taken = i < take.Words.size() ? &take.Words[i] : nullptr;
        // Words are matched by position, so model words beyond the take's count become LeftOut
        // when the model found them.
        TWordMark mark = TWordMark::Fine;
        if (!said.Known)
            mark = TWordMark::Unknown;
        else if (!said.Found)
            mark = TWordMark::Fine; // not found in the model either: nothing to hold the take to
        else if (!taken || !taken->Found)
            mark = TWordMark::LeftOut;
        else if (said.Found) {
            const double modelLength = said.End - said.Start;
            const double takeLength = taken->End - taken->Start;
            // Longer needs both nearly double the length and more than a quarter second extra: 0.5
            // s against 0.2 s is marked, 0.3 s against 0.1 s is not.
            if (takeLength > 1.8 * modelLength && takeLength - modelLength > 0.25)
                mark = TWordMark::Longer;
        }
        c.Marks.push_back(mark);
    }
    // What is left out is not like the model, however alike the rest sounds.
    const auto looked =
        std::count_if(model.Words.begin(), model.Words.end(), [](const TWordSpan &w) { return w.Found; });
    const auto missing = std::count(c.Marks.begin(), c.Marks.end(), TWordMark::LeftOut);
    // The likeness is scaled by the share of found model words the take keeps: 80 with 1 of 4 left
    // out becomes 60.
    if (looked > 0)
        c.Likeness =
            int(std::lround(c.Likeness * double(std::max<qsizetype>(0, looked - missing)) / double(looked)));
    return c;
}

double ModelTimeOfTakeTime(const std::vector<int> &takeFrameAtModelFrame, double takeSeconds, TSpanEdge edge)
{
    if (takeFrameAtModelFrame.empty())
        return 0.0;
    // The take time is rounded to a frame, and the binary searches need the map to be
    // non-decreasing.
    const int frame = int(std::lround(takeSeconds / FrameSeconds));
    const auto first = std::lower_bound(takeFrameAtModelFrame.begin(), takeFrameAtModelFrame.end(), frame);
    auto at = first;
    if (edge == TSpanEdge::Start) {
        // Among equal entries, Start moves to the last model frame holding that take frame. With
        // no equal entry both edges take the first model frame above it, and past the map's last
        // value the result is the model's end.
        const auto past = std::upper_bound(first, takeFrameAtModelFrame.end(), frame);
        if (past != first)
            at = past - 1;
    }
    return double(at - takeFrameAtModelFrame.begin()) * FrameSeconds;
}

} // namespace Voice
