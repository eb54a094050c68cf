/*
 * Reads a picture's width and height from the header of a PNG, BMP or JPEG file without decoding
 * it. Any other file, or one too short or unreadable, gives an empty size.
 */
#include "exercises/shared/PictureSize.h"

#include <QFile>

namespace Exercises {

QSize PictureFileSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.readAll();
    // Past the end of the data, byteAt gives -1, and the size checks below keep that from reaching
    // a result.
    auto byteAt = [&head](qsizetype i) { return i < head.size() ? int(uchar(head[i])) : -1; };
    auto word16 = [&](qsizetype i) { return byteAt(i) * 256 + byteAt(i + 1); };
    auto word32 = [&](qsizetype i) { return (word16(i) << 16) | word16(i + 2); };

    // In a PNG, the IHDR chunk follows the signature, holding the width and height as big-endian
    // 32-bit values at bytes 16 and 20.
    if (head.startsWith("\x89PNG\r\n\x1a\n") && head.mid(12, 4) == "IHDR" && head.size() >= 24)
        return QSize(word32(16), word32(20));

    if (head.startsWith("BM") && head.size() >= 26) {
        auto little32 = [&](qsizetype i) {
            return qint32(quint32(byteAt(i)) | quint32(byteAt(i + 1)) << 8 | quint32(byteAt(i + 2)) << 16 |
                          quint32(byteAt(i + 3)) << 24);
        };
        const qint32 width = little32(18);
        const qint32 height = little32(22); // negative for a picture stored top-down
        // A width of zero or less, or a height of zero, gives an empty size.
        return width > 0 && height != 0 ? QSize(width, height < 0 ? -height : height) : QSize();
    }

    if (byteAt(0) != 0xFF || byteAt(1) != 0xD8)
        return {};
    // Walk the JPEG segments to the first frame header (SOF0 to SOF15 but DHT, JPG, DAC).
    qsizetype i = 2;
    while (i + 3 < head.size()) {
        if (byteAt(i) != 0xFF)
            return {};
        const int marker = byteAt(i + 1);
        if (marker == 0xFF) {
            // A run of 0xFF bytes before a marker is padding, so the walk moves on one byte at a
            // time.
            ++i; // fill byte
            continue;
        }
        // These markers have no length field, so only their two bytes are skipped.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            i += 2;
            continue;
        }
        const int length = word16(i + 2);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (i + 8 >= head.size())
                return {};
            // A frame header gives a 2-byte length, a 1-byte precision, then the height and the
            // width. For a header at byte 20, the height is read from bytes 25 and 26, and the
            // width from 27 and 28.
            return QSize(word16(i + 7), word16(i + 5));
        }
        // A length under 2 cannot cover its own two bytes, so the walk stops there.
        if (length < 2)
            return {};
        i += 2 + length;
    }
    return {};
}

} // namespace Exercises
