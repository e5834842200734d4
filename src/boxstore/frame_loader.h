#pragma once

#include "frame.h"

#include <QByteArrayView>

#include <functional>

namespace boxstore {

class AdapterRegistry;

struct LoadedFrame {
    Frame frame;
    qint64 offset = 0;
    quint32 length = 0;
};

// Walks the frames of a box file from offset 0. A short frame, an impossible
// length or a CRC mismatch stops the walk: the result is the offset of that
// bad frame (the file's size when every frame is good). A frame with a good
// CRC that cannot be decoded is damage too and stops the walk the same way.
qint64 loadFrames(QByteArrayView file, const AdapterRegistry &registry,
                  const std::function<void(LoadedFrame &&)> &apply);

// Decodes the key and the value (if any) between a frame's length and CRC.
Frame decodeFrameBody(const char *data, qsizetype size, const AdapterRegistry &registry);

} // namespace boxstore
