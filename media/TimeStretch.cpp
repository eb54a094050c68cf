/*
 * Maps any percentage onto the fixed playback speeds, converts milliseconds between recording time
 * and slowed time, and wraps SoundTouch in a streaming stretcher. At 100 % no engine is built:
 * Put() queues raw bytes and Take() copies them out. Otherwise Put() scales 16-bit samples into
 * SoundTouch's sample type, and Take() scales them back with clamping; after Finish(), output is
 * capped at the input length scaled by the speed. Stretch() runs a whole recording through one
 * TTimeStretch in 4096-frame chunks, draining after each chunk and after Finish().
 */
#include "media/TimeStretch.h"

#include <SoundTouch.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Media {

int NearestPlaybackSpeed(int percent)
{
    int best = 100;
    for (int speed : PlaybackSpeeds) {
        if (std::abs(speed - percent) < std::abs(best - percent))
            best = speed;
    }
    // Takes the nearest speed of the list by absolute difference, and ties keep the speed met
    // first; anything below 40 (55 − 15) falls back to 100, so 60 gives 55, 39 gives 100 and 0
    // gives 100.
    return percent < PlaybackSpeeds.back() - 15 ? 100 : best;
}

int NextPlaybackSpeed(int percent)
{
    const int current = NearestPlaybackSpeed(percent);
    for (size_t i = 0; i + 1 < PlaybackSpeeds.size(); ++i) {
        if (PlaybackSpeeds[i] == current)
            return PlaybackSpeeds[i + 1];
    }
    // The last speed, 55, has no successor in the loop, so it wraps round to 100.
    return PlaybackSpeeds.front();
}

qint64 SlowedMs(qint64 recordingMs, int speedPercent)
{
    // A lower speed lengthens time: 1000 ms at 70 % lands at 1429 ms. A speed that is not positive
    // leaves the time unchanged.
    return speedPercent > 0 ? qRound64(double(recordingMs) * 100.0 / speedPercent) : recordingMs;
}

qint64 RecordingMs(qint64 slowedMs, int speedPercent)
{
    // The inverse of SlowedMs: 1429 ms at 70 % gives 1000 ms.
    return qRound64(double(slowedMs) * speedPercent / 100.0);
}

struct TTimeStretch::Engine
{
    soundtouch::SoundTouch Touch;
    std::vector<soundtouch::SAMPLETYPE> Scratch;
};

TTimeStretch::TTimeStretch(int sampleRate, int channels, int speedPercent)
    : m_speed(NearestPlaybackSpeed(speedPercent)), m_channels(std::clamp(channels, 1, 2))
{
    // With no engine, Put() and Take() pass bytes through m_pending unchanged.
    if (m_speed == 100)
        return;
    m_engine = std::make_unique<Engine>();
    soundtouch::SoundTouch &touch = m_engine->Touch;
    touch.setSampleRate(uint(std::max(sampleRate, 1)));
    touch.setChannels(uint(m_channels));
    // Only the tempo changes, which keeps the pitch: 70 % gives setTempo(0.7).
    touch.setTempo(m_speed / 100.0);
    // Speech: short sequences keep syllables crisp; the anti-alias filter only matters for
    // rate changes, which are not used.
    touch.setSetting(SETTING_SEQUENCE_MS, 40);
    touch.setSetting(SETTING_SEEKWINDOW_MS, 15);
    touch.setSetting(SETTING_OVERLAP_MS, 8);
}

TTimeStretch::~TTimeStretch() = default;

void TTimeStretch::Put(const qint16 *samples, qint64 frames)
{
    // Input after Finish() is dropped, so m_framesIn stays the figure that the tail cap in Take()
    // is computed from.
    if (frames <= 0 || m_finished)
        return;
    m_framesIn += frames;
    if (!m_engine) {
        m_pending.append(reinterpret_cast<const char *>(samples), frames * m_channels * 2);
        return;
    }
    std::vector<soundtouch::SAMPLETYPE> &scratch = m_engine->Scratch;
    scratch.resize(size_t(frames * m_channels));
    for (size_t i = 0; i < scratch.size(); ++i)
        scratch[i] = soundtouch::SAMPLETYPE(samples[i] / 32768.0f);
    m_engine->Touch.putSamples(scratch.data(), uint(frames));
}

void TTimeStretch::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_engine)
        m_engine->Touch.flush();
}

qint64 TTimeStretch::Take(qint16 *out, qint64 maxFrames)
{
    if (maxFrames <= 0)
        return 0;
    if (!m_engine) {
        const qint64 frames = std::min<qint64>(maxFrames, m_pending.size() / (m_channels * 2));
        // Only whole frames leave m_pending.
        std::memcpy(out, m_pending.constData(), size_t(frames * m_channels * 2));
        m_pending.remove(0, frames * m_channels * 2);
        return frames;
    }
    // The flush pads the tail with silence; the stream ends where the input's stretch does.
    qint64 room = maxFrames;
    if (m_finished)
        room = std::min(room, std::max<qint64>(0, SlowedMs(m_framesIn, m_speed) - m_framesOut));
    if (room <= 0)
        return 0;
    std::vector<soundtouch::SAMPLETYPE> &scratch = m_engine->Scratch;
    scratch.resize(size_t(room * m_channels));
    const qint64 got = m_engine->Touch.receiveSamples(scratch.data(), uint(room));
    for (qint64 i = 0; i < got * m_channels; ++i) {
        const float v = scratch[size_t(i)] * 32768.0f;
        // Rounding and clamping stop an overshoot near full scale from wrapping round in the
        // 16-bit result.
        out[i] = qint16(std::clamp(std::lround(v), -32768L, 32767L));
    }
    m_framesOut += got;
    return got;
}

void TTimeStretch::Clear()
{
    m_pending.clear();
    if (m_engine)
        m_engine->Touch.clear();
    m_framesIn = 0;
    m_framesOut = 0;
    // Speed and channel count are kept, so the same object restarts the stream at the same speed.
    m_finished = false;
}

TWaveData Stretch(const TWaveData &in, int speedPercent)
{
    TWaveData out;
    out.Format = in.Format;
    // Only 16-bit mono or stereo is stretched; any other input gives an empty recording that
    // carries the input's format.
    if (in.Format.BitsPerSample != 16 || in.Format.Channels < 1 || in.Format.Channels > 2)
        return out;
    const int channels = in.Format.Channels;
    TTimeStretch stretch(in.Format.SampleRate, channels, speedPercent);
    // A trailing partial frame is ignored.
    const qint64 frames = in.Samples.size() / (2 * channels);
    const auto *samples = reinterpret_cast<const qint16 *>(in.Samples.constData());
    constexpr qint64 Chunk = 4096;
    std::vector<qint16> block(size_t(Chunk * channels));
    const auto drain = [&] {
        // The drain ends when Take() returns 0: either nothing is ready yet, or, after Finish(),
        // the stream is over.
        while (const qint64 got = stretch.Take(block.data(), Chunk))
            out.Samples.append(reinterpret_cast<const char *>(block.data()), got * channels * 2);
    };
    for (qint64 at = 0; at < frames; at += Chunk) {
        stretch.Put(samples + at * channels, std::min(Chunk, frames - at));
        drain();
    }
    stretch.Finish();
    // This last drain after Finish() collects the tail that SoundTouch held back.
    drain();
    return out;
}

} // namespace Media
