/*
 * Turns mono samples at AnalysisRate into per-frame pitch values and cepstral coefficients, using
 * aubio functions looked up at run time. Aubio() resolves every needed function once, on whichever
 * call comes first, and returns null if the library or any one symbol is missing; each public
 * function then returns an empty result. Both analyses pass their samples through ForEachHop,
 * which copies one FrameHop of samples per step into a reused fvec. The result therefore holds one
 * entry per hop. Objects made by aubio are freed through the same table, the fvecs by FvecDeleter.
 */
#include "media/AubioAnalysis.h"

#include "media/RuntimeLibrary.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace Voice {

namespace {

// aubio is opened on the first analysis, not linked: it brings in a hundred libraries of
// sound and video formats, and loading them at every start-up would cost more than the rest
// of the program's start. Only the analyser needs it.
struct TAubio
{
// Each member is a pointer typed from aubio's own declaration of the function of the same name, so
// a mismatched signature fails at compile time rather than at the call.
#define AUDIVOX_AUBIO_FUNCTION(name) decltype(&::name) name = nullptr
    AUDIVOX_AUBIO_FUNCTION(new_fvec);
    AUDIVOX_AUBIO_FUNCTION(del_fvec);
    AUDIVOX_AUBIO_FUNCTION(new_cvec);
    AUDIVOX_AUBIO_FUNCTION(del_cvec);
    AUDIVOX_AUBIO_FUNCTION(new_aubio_pitch);
    AUDIVOX_AUBIO_FUNCTION(del_aubio_pitch);
    AUDIVOX_AUBIO_FUNCTION(aubio_pitch_set_unit);
    AUDIVOX_AUBIO_FUNCTION(aubio_pitch_set_tolerance);
    AUDIVOX_AUBIO_FUNCTION(aubio_pitch_set_silence);
    AUDIVOX_AUBIO_FUNCTION(aubio_pitch_do);
    AUDIVOX_AUBIO_FUNCTION(aubio_pitch_get_confidence);
    AUDIVOX_AUBIO_FUNCTION(new_aubio_pvoc);
    AUDIVOX_AUBIO_FUNCTION(del_aubio_pvoc);
    AUDIVOX_AUBIO_FUNCTION(aubio_pvoc_do);
    AUDIVOX_AUBIO_FUNCTION(new_aubio_mfcc);
    AUDIVOX_AUBIO_FUNCTION(del_aubio_mfcc);
    AUDIVOX_AUBIO_FUNCTION(aubio_mfcc_do);
#undef AUDIVOX_AUBIO_FUNCTION
};

// The library's functions, or null when it cannot be opened (then nothing is analysed).
const TAubio *Aubio()
{
    static TAubio aubio;
    static bool loaded = false;
    static std::once_flag once;
    // call_once runs the lookup a single time even if analyses start on several threads at once;
    // later calls only read loaded and the table.
    std::call_once(once, [] {
        const TRuntimeLibrary library("libaubio.so.5");
        bool all = library.IsOpen();
// Find comes before && all, so every symbol is still looked up after one fails; loaded ends true
// only if the library opened and all seventeen were found.
#define AUDIVOX_AUBIO_FIND(name) all = library.Find(aubio.name, #name) && all
        AUDIVOX_AUBIO_FIND(new_fvec);
        AUDIVOX_AUBIO_FIND(del_fvec);
        AUDIVOX_AUBIO_FIND(new_cvec);
        AUDIVOX_AUBIO_FIND(del_cvec);
        AUDIVOX_AUBIO_FIND(new_aubio_pitch);
        AUDIVOX_AUBIO_FIND(del_aubio_pitch);
        AUDIVOX_AUBIO_FIND(aubio_pitch_set_unit);
        AUDIVOX_AUBIO_FIND(aubio_pitch_set_tolerance);
        AUDIVOX_AUBIO_FIND(aubio_pitch_set_silence);
        AUDIVOX_AUBIO_FIND(aubio_pitch_do);
        AUDIVOX_AUBIO_FIND(aubio_pitch_get_confidence);
        AUDIVOX_AUBIO_FIND(new_aubio_pvoc);
        AUDIVOX_AUBIO_FIND(del_aubio_pvoc);
        AUDIVOX_AUBIO_FIND(aubio_pvoc_do);
        AUDIVOX_AUBIO_FIND(new_aubio_mfcc);
        AUDIVOX_AUBIO_FIND(del_aubio_mfcc);
        AUDIVOX_AUBIO_FIND(aubio_mfcc_do);
#undef AUDIVOX_AUBIO_FIND
        loaded = all; // the library stays open for the run
    });
    return loaded ? &aubio : nullptr;
}

constexpr int PitchWindow = 1024; // two periods of the lowest voice
constexpr int SpectrumWindow = 512;
constexpr float MinVoiceHz = 60.f;
constexpr float MaxVoiceHz = 500.f;
// A frame whose YIN confidence is below this is reported unvoiced even when its pitch is in range.
constexpr float MinConfidence = 0.7f;

struct FvecDeleter
{
    // This looks the table up again, which only reads it; Fvecs are made only after Aubio()
    // returned non-null, so the result is not null here.
    void operator()(fvec_t *v) const { Aubio()->del_fvec(v); }
};
using Fvec = std::unique_ptr<fvec_t, FvecDeleter>;

// Calls step with each hop of samples in turn, the last one padded with silence.
template <typename Step> void ForEachHop(const std::vector<float> &samples, fvec_t *hop, Step step)
{
    // With 400 samples, hops start at 0, 160 and 320; the last copies 80 samples and zeroes the
    // other 80, so step runs ceil(size / FrameHop) = 3 times, and never for an empty input.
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
    const TAubio *aubio = Aubio();
    if (!aubio)
        return track;
    // yinfast looks at PitchWindow samples of context and is given FrameHop new samples per call;
    // a null return leaves the track empty.
    aubio_pitch_t *pitch = aubio->new_aubio_pitch("yinfast", PitchWindow, FrameHop, AnalysisRate);
    if (!pitch)
        return track;
    aubio->aubio_pitch_set_unit(pitch, "Hz");
    aubio->aubio_pitch_set_tolerance(pitch, 0.15f);
    // 0.15 is the YIN threshold, and -45 dB is the level below which the detector treats a hop as
    // silence.
    aubio->aubio_pitch_set_silence(pitch, -45.f);
    Fvec hop(aubio->new_fvec(FrameHop));
    Fvec out(aubio->new_fvec(1));
    // size / FrameHop rounded down, plus one, covers the padded last hop.
    track.reserve(samples.size() / FrameHop + 1);
    ForEachHop(samples, hop.get(), [&] {
        aubio->aubio_pitch_do(pitch, hop.get(), out.get());
        const float hz = out->data[0];
        // 220 Hz at confidence 0.8 is kept; 40 Hz, or 220 Hz at confidence 0.5, becomes 0.
        const bool voiced =
            hz >= MinVoiceHz && hz <= MaxVoiceHz && aubio->aubio_pitch_get_confidence(pitch) >= MinConfidence;
        track.push_back(voiced ? hz : 0.f);
    });
    // The pitch object is freed by hand; hop and out are freed by their deleters when the function
    // returns.
    aubio->del_aubio_pitch(pitch);
    return track;
}

std::vector<TCepstrum> Cepstra(const std::vector<float> &samples)
{
    std::vector<TCepstrum> frames;
    const TAubio *aubio = Aubio();
    if (!aubio)
        return frames;
    // All three objects are made before any is checked, so below each one is freed only if it was
    // created.
    aubio_pvoc_t *pvoc = aubio->new_aubio_pvoc(SpectrumWindow, FrameHop);
    aubio_mfcc_t *mfcc = aubio->new_aubio_mfcc(SpectrumWindow, 40, CepstralCount, AnalysisRate);
    cvec_t *spectrum = aubio->new_cvec(SpectrumWindow);
    // If any one failed, no frame is analysed and the list stays empty.
    if (pvoc && mfcc && spectrum) {
        Fvec hop(aubio->new_fvec(FrameHop));
        Fvec out(aubio->new_fvec(CepstralCount));
        frames.reserve(samples.size() / FrameHop + 1);
        ForEachHop(samples, hop.get(), [&] {
            aubio->aubio_pvoc_do(pvoc, hop.get(), spectrum);
            aubio->aubio_mfcc_do(mfcc, spectrum, out.get());
            TCepstrum c;
            // Digital silence has no logarithm: its coefficients count as nothing at all.
            std::transform(out->data, out->data + CepstralCount, c.begin(),
                           [](float v) { return std::isfinite(v) ? v : 0.f; });
            frames.push_back(c);
        });
    }
    if (spectrum)
        aubio->del_cvec(spectrum);
    if (mfcc)
        aubio->del_aubio_mfcc(mfcc);
    if (pvoc)
        aubio->del_aubio_pvoc(pvoc);
    return frames;
}

// This forces the one-time lookup, so an early call pays the loading cost before the first
// analysis.
bool PitchAndFeaturesAvailable()
{
    return Aubio() != nullptr;
}

} // namespace Voice
