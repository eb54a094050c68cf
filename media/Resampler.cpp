/*
 * Converts mono float sound between sample rates in one libsamplerate call, sizing the output from
 * the rate ratio and trimming it to the frames actually generated.
 */
#include "media/Resampler.h"

#include <samplerate.h>

#include <cmath>

namespace Voice {

std::vector<float> Resample(const std::vector<float> &in, int fromRate, int toRate)
{
    if (fromRate <= 0 || toRate <= 0)
        return {};
    if (fromRate == toRate || in.empty())
        return in;
    const double ratio = double(toRate) / double(fromRate);
    // Room for the scaled length plus spare: 1000 samples from 48000 to 16000 Hz give 334 + 16 =
    // 350.
    std::vector<float> out(size_t(std::ceil(double(in.size()) * ratio)) + 16);
    SRC_DATA data{};
    data.data_in = in.data();
    data.input_frames = long(in.size());
    data.data_out = out.data();
    data.output_frames = long(out.size());
    data.src_ratio = ratio;
    // Speech analysis needs no more than the fastest band-limited converter gives.
    if (src_simple(&data, SRC_SINC_FASTEST, 1) != 0)
        return {};
    out.resize(size_t(data.output_frames_gen));
    return out;
}

} // namespace Voice
