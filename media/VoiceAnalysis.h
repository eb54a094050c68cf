#pragma once
// The voice analyser's comparison of a model recording and the learner's take, free of
// widgets: pitch in semitones about each speaker's own median, the take's frames warped onto
// the model's time by dynamic time warping of cepstral features, one figure of likeness, and
// the sentence's words found in both. Works on mono sound at Voice::AnalysisRate.

#include "media/AubioAnalysis.h"
#include "media/WaveFile.h"
#include "media/WordAligner.h"

#include <QString>

#include <utility>
#include <vector>

namespace Voice {

// A recording as the analysis reads it: mono (the channels averaged), samples in −1..1, at
// AnalysisRate.
std::vector<float> AnalysisSignal(const Media::TWaveData &wave);

// Each voiced frame's pitch in semitones above (or below) the median of the voiced frames;
// NaN where the frame is unvoiced. median receives the median in Hz (0 when nothing is voiced).
std::vector<float> SemitonesAboutMedian(const std::vector<float> &hz, float *median = nullptr);

struct TRecordingAnalysis
{
    double Seconds = 0.0;
    std::vector<float> PitchHz;   // a frame each, 0 = unvoiced
    std::vector<float> Semitones; // a frame each, NaN = unvoiced
    float MedianHz = 0.f;
    std::vector<TCepstrum> Cepstra; // a frame each
    std::vector<float> LevelDb;     // a frame each
    std::vector<TWordSpan> Words;   // the sentence's words, in order (empty without a sentence)
    QString WordsProblem;           // why the words could not be looked for
};

TRecordingAnalysis AnalyseRecording(const std::vector<float> &samples, const QString &sentence);

// The first and one past the last frame louder than 40 dB below the loudest; an empty range
// for silence.
struct TFrameRange
{
    int First = 0;
    int End = 0;
    bool Empty() const { return End <= First; }
};
TFrameRange SpokenFrames(const std::vector<float> &levelDb);

// For each model frame, the take's frame said at the same point of the utterance; the
// silences before and after the speech are stretched onto each other. meanDistance receives
// the mean feature distance along the warping path (0 for identical speech).
std::vector<int> WarpTakeOntoModel(const TRecordingAnalysis &model, const TRecordingAnalysis &take,
                                   double *meanDistance = nullptr);

// 0..100 from the mean distance: 100 for the same recording, 0 for unrelated speech. Compare
// also takes off the share of the sentence's words the take leaves out.
int LikenessFromDistance(double meanDistance);

enum class TWordMark { Fine, LeftOut, Longer, Unknown };

struct TComparison
{
    std::vector<int> TakeFrameAtModelFrame;
    int Likeness = 0;
    std::vector<TWordMark> Marks; // a word of the sentence each
    bool Silent = false;          // the take holds no speech
};

TComparison Compare(const TRecordingAnalysis &model, const TRecordingAnalysis &take);

// The model's time (seconds) at which the take's time lies, through the warp (the inverse of
// TakeFrameAtModelFrame; the warp is monotonic). Where many model frames meet one take frame
// (the model says something the take leaves out), a word's start is taken at the last of
// them and any other moment at the first.
enum class TSpanEdge { Start, Other };
double ModelTimeOfTakeTime(const std::vector<int> &takeFrameAtModelFrame, double takeSeconds,
                           TSpanEdge edge = TSpanEdge::Other);

} // namespace Voice
