#pragma once
// Sample-rate conversion of mono sound for analysis (libsamplerate behind our types).

#include <vector>

namespace Voice {

// in at fromRate as the same sound at toRate; a copy when the rates are equal, empty when
// either rate is not positive.
std::vector<float> Resample(const std::vector<float> &in, int fromRate, int toRate);

} // namespace Voice
