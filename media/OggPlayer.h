#pragma once
// TOggPlayer: plays an Ogg Vorbis file by decoding it with libvorbisfile block by block
// into the ring of a TWaveOut. No pause. The same ring also plays a recording decoded
// beforehand (an mp3 or wav slowed down), and both can be slowed without a change of pitch
// (TTimeStretch) and started at a moment of the recording and stopped at another.

#include "media/AudioWaveOut.h"
#include "media/TimeStretch.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QFile;

class TOggPlayer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TOggPlayer)

public:
    explicit TOggPlayer(QObject *owner);
    ~TOggPlayer() override;

    QString FileName;
    // Fired after the last block has been played, when the player has stopped itself.
    std::function<void()> OnPlayingDone;

    // Speed of the next Play(), per cent of the recording's own (Media::PlaybackSpeeds).
    int Speed = 100;
    // The stretch of the recording the next Play() plays, in its own milliseconds; an end
    // of -1 (or beyond the recording) plays to the end.
    qint64 StartMs = 0;
    qint64 EndMs = -1;

    // Stops, then starts FileName. False for a missing, unreadable or non-Vorbis file;
    // EWaveOut from the sound output, after which nothing is left open.
    bool Play();
    // Stops, then plays a decoded 16-bit mono or stereo recording the same way (FileName is
    // left as it is). False for a format the ring cannot hold or an empty recording.
    bool PlayDecoded(const Media::TWaveData &pcm);
    void Stop();
    bool IsPlaying() const { return m_playing; }
    // Whole seconds played, counted in the recording's own time; 0 when not playing.
    int Position();
    // Whole seconds of the whole file; 0 when unknown (or not open).
    int Length();
    // The same in milliseconds: the recording's moment now heard, whatever the speed.
    qint64 PositionMs();
    qint64 LengthMs() const;

    // The ring of the current playback (null when idle), for tests and diagnostics.
    TWaveOut *WaveOut() const { return m_waveOut; }

private:
    qint64 Fill(TWaveBuffer &buffer, qint64 capacity, double &timestamp);
    // Up to room bytes of the recording's own PCM from the current source; 0 at its end.
    qint64 ReadSource(char *out, qint64 room);
    bool StartRing(int channels, int rate);
    void PlaybackEnded();
    void Release();

    struct Decoder;
    Decoder *m_decoder = nullptr;
    QPointer<TWaveOut> m_waveOut;
    bool m_playing = false;
    std::unique_ptr<Media::TTimeStretch> m_stretch;
    Media::TWaveData m_decoded; // the source of PlayDecoded
    qint64 m_readBytes = 0;     // of m_decoded
    qint64 m_endFrame = -1;     // the source's frames stop here (-1: at its end)
    qint64 m_sourceFrames = 0;  // frames read from the source since the start
    qint64 m_startMs = 0;
    int m_rate = 0;
    int m_channels = 0;
    int m_speed = 100;
    bool m_sourceDone = false;
    QByteArray m_scratch;
};
