#pragma once

// Large pictures for the tests of what is decoded and kept: a photo of any
// size as a JPEG, its colours soft bands and a grain of noise, so that it
// is small to send (a few hundred KB for 4000 x 3000) yet decodes to all its
// pixels (48 MB for 4000 x 3000).

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace testsupport {

// grain: how far the noise moves each colour; a coarser grain makes a
// larger file (41 at quality 95 makes about 7 MB of 4000 x 3000).
inline QByteArray jpegPhoto(int width, int height, int seed = 1, int quality = 85, int grain = 16)
{
    QImage photo(width, height, QImage::Format_RGB32);
    quint32 state = 2463534242u + quint32(seed) * 7919u;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int noise = int(state % quint32(grain));
            line[x] = qRgb((x * 240 / width + seed * 40) % 240 + noise, y * 240 / height + noise,
                           ((x + y) * 240 / (width + height) + seed * 90) % 240 + noise);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG", quality);
    return bytes;
}

} // namespace testsupport
