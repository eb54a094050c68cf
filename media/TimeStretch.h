#pragma once
// Slower playback that keeps the speaker's pitch: 16-bit PCM in, 16-bit PCM out, stretched in
// time by a WSOLA time-stretch made for speech (SoundTouch). The rest of the program sees only
// this unit; SoundTouch's header stays inside TimeStretch.cpp.

#include "media/WaveFile.h"

#include <QtGlobal>

#include <array>
#include <memory>

namespace Media {

// The speeds a learner can choose, in per cent of the recording's own speed.
inline constexpr std::array<int, 4> PlaybackSpeeds{100, 85, 70, 55};
// A stored or typed speed brought to the nearest speed of the list (100 for nonsense).
int NearestPlaybackSpeed(int percent);
// The next speed of the list after percent, from 55 round to 100 again.
int NextPlaybackSpeed(int percent);

// A running stretch of one stream. Frames go in by Put(), come out by Take(); Finish() says no
// more input comes, after which Take() delivers the tail. At 100 % the samples pass unchanged.
class TTimeStretch
{
public:
    TTimeStretch(int sampleRate, int channels, int speedPercent);
    ~TTimeStretch();
    TTimeStretch(const TTimeStretch &) = delete;
    TTimeStretch &operator=(const TTimeStretch &) = delete;

    int SpeedPercent() const { return m_speed; }
    int Channels() const { return m_channels; }
    void Put(const qint16 *samples, qint64 frames);
    void Finish();
    // Up to maxFrames frames into out; 0 when nothing is ready (or, after Finish, the end).
    qint64 Take(qint16 *out, qint64 maxFrames);
    // Drops everything held, for a new start (a seek) at the same speed.
    void Clear();
    // Frames of input taken in since the start or the last Clear().
    qint64 FramesIn() const { return m_framesIn; }

private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
    int m_speed = 100;
    int m_channels = 1;
    qint64 m_framesIn = 0;
    qint64 m_framesOut = 0;
    bool m_finished = false;
    // Pass-through at 100 %.
    QByteArray m_pending;
};

// A whole 16-bit recording stretched at once (pictures, tests, benchmarks).
TWaveData Stretch(const TWaveData &in, int speedPercent);

// Where a moment of the recording (ms) lands in its slowed playback, and back.
qint64 SlowedMs(qint64 recordingMs, int speedPercent);
qint64 RecordingMs(qint64 slowedMs, int speedPercent);

} // namespace Media
