#pragma once
// Pitch and spectral features of speech, frame by frame (aubio behind our types). Every
// analysis works on mono sound at AnalysisRate and steps one frame every FrameHop samples.

#include <array>
#include <vector>

namespace Voice {

inline constexpr int AnalysisRate = 16000;
inline constexpr int FrameHop = 160; // 10 ms
inline constexpr double FrameSeconds = double(FrameHop) / AnalysisRate;
inline constexpr int CepstralCount = 13;

using TCepstrum = std::array<float, CepstralCount>;

// The fundamental frequency of each frame in Hz by the YIN method, 0 where the frame is
// unvoiced, silent or outside the range of speaking voices (60–500 Hz).
std::vector<float> TrackPitch(const std::vector<float> &samples);

// Whether the pitch and the features can be had: the library that finds them is opened on
// first use; without it both give nothing.
bool PitchAndFeaturesAvailable();

// Mel-frequency cepstral coefficients of each frame (40 mel bands, 13 coefficients).
std::vector<TCepstrum> Cepstra(const std::vector<float> &samples);

} // namespace Voice
