#include "media/OggPlayer.h"

#include <QFile>
#include <QFileInfo>

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

namespace {
// Consecutive decoder errors after which the rest of the file is given up.
constexpr int MaxDecodeErrors = 16;

// The decoder reads the file stream only through these.
size_t ReadCallback(void *ptr, size_t size, size_t count, void *source)
{
    if (size == 0 || count == 0)
        return 0;
    auto *file = static_cast<QFile *>(source);
    const qint64 got = file->read(static_cast<char *>(ptr), qint64(size * count));
    if (got <= 0)
        return 0;
    return size_t(got) / size;
}

int SeekCallback(void *source, ogg_int64_t offset, int whence)
{
    auto *file = static_cast<QFile *>(source);
    if (file->isSequential())
        return -1;
    qint64 target = offset;
    if (whence == SEEK_CUR)
        target += file->pos();
    else if (whence == SEEK_END)
        target += file->size();
    else if (whence != SEEK_SET)
        return -1;
    return target >= 0 && file->seek(target) ? 0 : -1;
}

int CloseCallback(void *source)
{
    auto *file = static_cast<QFile *>(source);
    file->close();
    delete file;
    return 0;
}

long TellCallback(void *source)
{
    auto *file = static_cast<QFile *>(source);
    if (file->isSequential())
        return -1;
    return long(file->pos());
}
} // namespace

struct TOggPlayer::Decoder
{
    OggVorbis_File File{};
    int ErrorRun = 0;
};

TOggPlayer::TOggPlayer(QObject *owner) : QObject(owner)
{
}

TOggPlayer::~TOggPlayer()
{
    OnPlayingDone = nullptr;
    Release();
}

bool TOggPlayer::Play()
{
    Stop();
    if (FileName.isEmpty() || !QFileInfo::exists(FileName))
        return false;
    auto *file = new QFile(FileName);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        return false;
    }
    auto *decoder = new Decoder;
    const ov_callbacks callbacks{ReadCallback, SeekCallback, CloseCallback, TellCallback};
    if (ov_open_callbacks(file, &decoder->File, nullptr, 0, callbacks) != 0) {
        // On failure the decoder does not own the stream.
        delete decoder;
        delete file;
        return false;
    }
    m_decoder = decoder;
    const vorbis_info *info = ov_info(&m_decoder->File, -1);
    // The stream's numbers are checked where they are read: a rate or a channel count the
    // sound output (mono or stereo) cannot hold is no playable file. Three or more channels
    // would otherwise be played as mono noise, and stop early, as the decoder refuses room
    // for less than one of their frames.
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < Media::MinSampleRate ||
        info->rate > Media::MaxSampleRate) {
        Release();
        return false;
    }
    // A start inside the file is sought in the decoder; a file that cannot seek plays from
    // its beginning.
    if (StartMs > 0 && ov_seekable(&m_decoder->File) &&
        ov_time_seek(&m_decoder->File, double(StartMs) / 1000.0) != 0) {
        ov_time_seek(&m_decoder->File, 0);
    }
    return StartRing(info->channels, int(info->rate));
}

bool TOggPlayer::PlayDecoded(const Media::TWaveData &pcm)
{
    Stop();
    const Media::TPcmFormat &format = pcm.Format;
    if (format.BitsPerSample != 16 || format.Channels < 1 || format.Channels > 2 ||
        format.SampleRate < Media::MinSampleRate || format.SampleRate > Media::MaxSampleRate ||
        pcm.Samples.size() < format.BlockAlign())
        return false;
    m_decoded = pcm;
    const qint64 startFrame = qint64(double(StartMs) * format.SampleRate / 1000.0);
    m_readBytes = qBound<qint64>(0, startFrame * format.BlockAlign(), pcm.Samples.size());
    return StartRing(format.Channels, format.SampleRate);
}

bool TOggPlayer::StartRing(int channels, int rate)
{
    m_channels = channels;
    m_rate = rate;
    m_speed = Media::NearestPlaybackSpeed(Speed);
    m_startMs = qMax<qint64>(0, StartMs);
    m_endFrame = EndMs >= 0 && EndMs > m_startMs ? qint64(double(EndMs - m_startMs) * rate / 1000.0) : -1;
    m_sourceFrames = 0;
    m_sourceDone = false;
    m_stretch = std::make_unique<Media::TTimeStretch>(rate, channels, m_speed);
    try {
        m_waveOut = new TWaveOut(this);
        m_waveOut->SetFormat(channels == 2, rate, 16);
        m_waveOut->OnDone = [this](TWaveOut *) { PlaybackEnded(); };
        m_waveOut->OnData = [this](TWaveBuffer &buffer, qint64 capacity, double &timestamp) {
            return Fill(buffer, capacity, timestamp);
        };
        m_waveOut->Open();
        m_waveOut->Start();
    } catch (const EWaveOut &) {
        // Nothing of this playback may stay open: not the device, the decoder or the file.
        Release();
        throw;
    }
    m_playing = true;
    return true;
}

void TOggPlayer::Stop()
{
    if (!m_playing)
        return;
    Release();
}

void TOggPlayer::Release()
{
    m_playing = false;
    if (m_waveOut) {
        TWaveOut *waveOut = m_waveOut;
        m_waveOut = nullptr;
        waveOut->OnData = nullptr;
        waveOut->OnDone = nullptr;
        try {
            waveOut->Close();
        } catch (const EWaveOut &) {
            // The playback is over either way.
        }
        // The end of a playback is reported from inside the wave control's own event.
        waveOut->deleteLater();
    }
    if (m_decoder) {
        ov_clear(&m_decoder->File); // closes the file through the close callback
        delete m_decoder;
        m_decoder = nullptr;
    }
    m_stretch.reset();
    m_decoded = {};
    m_readBytes = 0;
}

int TOggPlayer::Position()
{
    return int(PositionMs() / 1000);
}

qint64 TOggPlayer::PositionMs()
{
    if (!m_playing || !m_waveOut)
        return 0;
    // The ring counts what was heard; at a slower speed that is less of the recording.
    const qint64 heardMs = qint64(m_waveOut->Position() * 1000.0);
    return m_startMs + Media::RecordingMs(heardMs, m_speed);
}

int TOggPlayer::Length()
{
    return int(LengthMs() / 1000);
}

qint64 TOggPlayer::LengthMs() const
{
    if (m_decoder) {
        const double total = ov_time_total(&m_decoder->File, -1);
        return total > 0 ? qint64(total * 1000.0) : 0;
    }
    const Media::TPcmFormat &format = m_decoded.Format;
    if (m_decoded.Samples.isEmpty() || format.BlockAlign() <= 0)
        return 0;
    return m_decoded.Samples.size() / format.BlockAlign() * 1000 / format.SampleRate;
}

qint64 TOggPlayer::ReadSource(char *out, qint64 room)
{
    const qint64 frameBytes = qint64(m_channels) * 2;
    if (m_endFrame >= 0)
        room = qMin(room, (m_endFrame - m_sourceFrames) * frameBytes);
    room -= room % frameBytes; // whole frames: the decoder refuses room for less than one
    if (room <= 0)
        return 0;
    qint64 offset = 0;
    if (!m_decoder) {
        offset = qMin(room, m_decoded.Samples.size() - m_readBytes);
        memcpy(out, m_decoded.Samples.constData() + m_readBytes, size_t(offset));
        m_readBytes += offset;
    } else {
        while (offset < room && m_decoder->ErrorRun < MaxDecodeErrors) {
            const long got = ov_read(&m_decoder->File, out + offset, int(room - offset), 0, 2, 1, nullptr);
            if (got == 0)
                break;
            if (got < 0) {
                // A hole or a damaged page: skip it, but give up on a file that is all damage.
                ++m_decoder->ErrorRun;
                continue;
            }
            m_decoder->ErrorRun = 0;
            offset += got;
        }
    }
    offset -= offset % frameBytes;
    m_sourceFrames += offset / frameBytes;
    return offset;
}

qint64 TOggPlayer::Fill(TWaveBuffer &buffer, qint64 capacity, double &timestamp)
{
    if ((!m_decoder && m_decoded.Samples.isEmpty()) || !m_stretch)
        return 0;
    const qint64 frameBytes = qint64(m_channels) * 2;
    timestamp = double(m_startMs) / 1000.0 + double(m_sourceFrames) / m_rate;
    // Decoding in pieces of a sixteenth of the block keeps the first block (the delay before
    // the first sound) as short as the stretch allows.
    const qint64 piece = qMax<qint64>(frameBytes, (capacity / 16) / frameBytes * frameBytes);
    if (m_scratch.size() < piece)
        m_scratch.resize(piece);
    qint64 offset = 0;
    while (capacity - offset >= frameBytes) {
        const qint64 got = m_stretch->Take(reinterpret_cast<qint16 *>(buffer.Data + offset),
                                           (capacity - offset) / frameBytes);
        if (got > 0) {
            offset += got * frameBytes;
            continue;
        }
        if (m_sourceDone)
            break;
        const qint64 read = ReadSource(m_scratch.data(), piece);
        if (read <= 0) {
            m_sourceDone = true;
            m_stretch->Finish();
            continue;
        }
        m_stretch->Put(reinterpret_cast<const qint16 *>(m_scratch.constData()), read / frameBytes);
    }
    return offset;
}

void TOggPlayer::PlaybackEnded()
{
    Stop();
    if (OnPlayingDone) {
        const auto done = OnPlayingDone;
        done();
    }
}
