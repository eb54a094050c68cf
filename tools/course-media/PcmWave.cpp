/*
 * Reads and writes 16-bit PCM RIFF/WAVE data and works on the samples in place. ParseWav walks the
 * chunks of a file and fills a PcmWave from its "fmt " and "data" chunks, toWav writes the
 * canonical 44-byte header in front of the samples, and appendSilence, append and normalise change
 * the sample bytes between the two. The small helpers read and write little-endian integers at a
 * byte offset; the readers do not check bounds, so callers make sure the offset plus the width
 * lies inside the array.
 */
#include "PcmWave.h"

#include <QtEndian>

#include <cmath>

namespace CourseMedia {

namespace {

quint32 U32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(b.constData()) + at);
}
quint16 U16(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(b.constData()) + at);
}
void Put32(QByteArray &b, quint32 v)
{
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}
void Put16(QByteArray &b, quint16 v)
{
    char raw[2];
    qToLittleEndian(v, raw);
    b.append(raw, 2);
}

} // namespace

void PcmWave::appendSilence(int ms)
{
    // Whole frames only: at 22050 Hz, 150 ms gives 3307500 / 1000 = 3307 frames, which is 6614
    // zero bytes in mono.
    const qsizetype frames = qsizetype(sampleRate) * ms / 1000;
    samples.append(frames * channels * 2, '\0');
}

bool PcmWave::append(const PcmWave &other)
{
    // Only the format is compared; the bytes are joined as they are.
    if (other.sampleRate != sampleRate || other.channels != channels)
        return false;
    samples.append(other.samples);
    return true;
}

void PcmWave::normalise(double rmsDb, double peakDb)
{
    // Every channel's samples are counted together, so the level is taken over the whole
    // interleaved stream.
    const qsizetype n = samples.size() / 2;
    auto *data = reinterpret_cast<uchar *>(samples.data());
    double sum = 0;
    int peak = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const int v = qFromLittleEndian<qint16>(data + 2 * i);
        sum += double(v) * v;
        peak = qMax(peak, qAbs(v));
    }
    // An empty or all-zero wave is left alone, which also keeps the divisions below away from
    // zero.
    if (n == 0 || peak == 0)
        return;
    const double rms = std::sqrt(sum / double(n));
    // The smaller of two gains wins. With rmsDb -20, the RMS target is 3276.8; an RMS of 1000 asks
    // for 3.28. With peakDb -1, the peak limit is about 29205; a peak of 12000 allows only 2.43,
    // so 2.43 is used.
    const double gain =
        qMin(32768.0 * std::pow(10.0, rmsDb / 20) / rms, 32767.0 * std::pow(10.0, peakDb / 20) / peak);
    for (qsizetype i = 0; i < n; ++i) {
        const double v = qFromLittleEndian<qint16>(data + 2 * i) * gain;
        // Rounded and clamped to the 16-bit range before it is stored back in the same place.
        qToLittleEndian<qint16>(qint16(qBound(-32768.0, std::round(v), 32767.0)), data + 2 * i);
    }
}

QByteArray PcmWave::toWav() const
{
    QByteArray out;
    out.reserve(44 + samples.size());
    out.append("RIFF", 4);
    // The RIFF size counts everything after its own 8 bytes: the rest of the 44-byte header (36)
    // plus the data.
    Put32(out, quint32(36 + samples.size()));
    out.append("WAVEfmt ", 8);
    // A 16-byte fmt chunk with format 1 (integer PCM).
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, quint16(channels));
    Put32(out, quint32(sampleRate));
    // Byte rate and block align follow from 2 bytes per sample per channel.
    Put32(out, quint32(sampleRate * channels * 2));
    Put16(out, quint16(channels * 2));
    Put16(out, 16);
    out.append("data", 4);
    Put32(out, quint32(samples.size()));
    out.append(samples);
    return out;
}

bool ParseWav(const QByteArray &bytes, PcmWave &wave, QString &error)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        error = QStringLiteral("not a WAVE file");
        return false;
    }
    bool haveFormat = false;
    qsizetype at = 12;
    // Each chunk needs its 8-byte id and size header; a trailing fragment shorter than that ends
    // the walk.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        // espeak-ng writing to a pipe leaves the sizes at 0x7ffff...; take what is there.
        const qsizetype size = qMin<qsizetype>(U32(bytes, at + 4), bytes.size() - at - 8);
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            // Offset 0 of the fmt body holds the format tag and offset 14 the bits per sample.
            if (size < 16 || U16(bytes, body) != 1 || U16(bytes, body + 14) != 16) {
                error = QStringLiteral("only 16-bit PCM is supported");
                return false;
            }
            wave.channels = U16(bytes, body + 2);
            wave.sampleRate = int(U32(bytes, body + 4));
            // A zero channel count or zero rate leaves the format unusable, which also keeps the
            // modulo below from dividing by zero.
            haveFormat = wave.channels > 0 && wave.sampleRate > 0;
        } else if (id == "data") {
            // A data chunk ahead of any usable fmt chunk ends the walk with "no sound data".
            if (!haveFormat)
                break;
            // Cut to whole frames: in stereo, a 10-byte body keeps 8 bytes.
            wave.samples = bytes.mid(body, size - size % (2 * wave.channels));
            return true;
        }
        // Chunk bodies of odd length are followed by one pad byte.
        at = body + size + (size & 1);
    }
    error = QStringLiteral("no sound data");
    return false;
}

} // namespace CourseMedia
