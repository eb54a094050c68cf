#include "media/AubioAnalysis.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Voice {

namespace {

constexpr int PitchWindow = 1024; // two periods of the lowest voice
constexpr int SpectrumWindow = 512;
constexpr float MinVoiceHz = 60.f;
constexpr float MaxVoiceHz = 500.f;
constexpr float MinConfidence = 0.7f;

struct FvecDeleter
{
    void operator()(fvec_t *v) const { del_fvec(v); }
};
using Fvec = std::unique_ptr<fvec_t, FvecDeleter>;

// Calls step with each hop of samples in turn, the last one padded with silence.
template <typename Step> void ForEachHop(const std::vector<float> &samples, fvec_t *hop, Step step)
{
    for (size_t at = 0; at < samples.size(); at += FrameHop) {
        const size_t n = std::min<size_t>(FrameHop, samples.size() - at);
        std::copy_n(samples.data() + at, n, hop->data);
        std::fill(hop->data + n, hop->data + FrameHop, 0.f);
        step();
    }
}

} // namespace

std::vector<float> TrackPitch(const std::vector<float> &samples)
{
    std::vector<float> track;
    aubio_pitch_t *pitch = new_aubio_pitch("yinfast", PitchWindow, FrameHop, AnalysisRate);
    if (!pitch)
        return track;
    aubio_pitch_set_unit(pitch, "Hz");
    aubio_pitch_set_tolerance(pitch, 0.15f);
    aubio_pitch_set_silence(pitch, -45.f);
    Fvec hop(new_fvec(FrameHop));
    Fvec out(new_fvec(1));
    track.reserve(samples.size() / FrameHop + 1);
    ForEachHop(samples, hop.get(), [&] {
        aubio_pitch_do(pitch, hop.get(), out.get());
        const float hz = out->data[0];
        const bool voiced =
            hz >= MinVoiceHz && hz <= MaxVoiceHz && aubio_pitch_get_confidence(pitch) >= MinConfidence;
        track.push_back(voiced ? hz : 0.f);
    });
    del_aubio_pitch(pitch);
    return track;
}

std::vector<TCepstrum> Cepstra(const std::vector<float> &samples)
{
    std::vector<TCepstrum> frames;
    aubio_pvoc_t *pvoc = new_aubio_pvoc(SpectrumWindow, FrameHop);
    aubio_mfcc_t *mfcc = new_aubio_mfcc(SpectrumWindow, 40, CepstralCount, AnalysisRate);
    cvec_t *spectrum = new_cvec(SpectrumWindow);
    if (pvoc && mfcc && spectrum) {
        Fvec hop(new_fvec(FrameHop));
        Fvec out(new_fvec(CepstralCount));
        frames.reserve(samples.size() / FrameHop + 1);
        ForEachHop(samples, hop.get(), [&] {
            aubio_pvoc_do(pvoc, hop.get(), spectrum);
            aubio_mfcc_do(mfcc, spectrum, out.get());
            TCepstrum c;
            // Digital silence has no logarithm: its coefficients count as nothing at all.
            std::transform(out->data, out->data + CepstralCount, c.begin(),
                           [](float v) { return std::isfinite(v) ? v : 0.f; });
            frames.push_back(c);
        });
    }
    if (spectrum)
        del_cvec(spectrum);
    if (mfcc)
        del_aubio_mfcc(mfcc);
    if (pvoc)
        del_aubio_pvoc(pvoc);
    return frames;
}

} // namespace Voice
