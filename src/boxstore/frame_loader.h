#pragma once

#include "frame.h"
#include "key.h"
#include "value.h"

#include <QByteArrayView>
#include <QIODevice>

#include <functional>

namespace boxstore {

class AdapterRegistry;

// The key of a frame and where its value lies: checked, not yet built.
struct FrameBody {
    Key key;
    // The tagged value's bytes; null for a deletion frame.
    const char *value = nullptr;
    quint32 valueSize = 0;
    // Where the value starts within its frame (from the frame's length
    // bytes); 0 for a deletion frame. Set by the frame walks.
    quint32 valueAt = 0;

    bool isDeletion() const { return value == nullptr; }
    // The value built from its bytes (as BinaryReader::readValue()).
    Value decodeValue(const AdapterRegistry &registry) const;
};

struct LoadedFrame {
    FrameBody body;
    qint64 offset = 0;
    quint32 length = 0;
};

// Walks the frames of a box file from offset 0. A short frame, an impossible
// length or a CRC mismatch stops the walk: the result is the offset of that
// bad frame (the file's size when every frame is good). A frame with a good
// CRC that cannot be decoded is not damage but content this version cannot
// read (a newer version may have written it): the walk throws a BoxError of
// kind unreadable naming its offset. Each value is checked as far as decoding
// it would go, without building it.
qint64 loadFrames(QByteArrayView file, const AdapterRegistry &registry,
                  const std::function<void(LoadedFrame &&)> &apply);

// The same walk over the first size bytes of a file that is read in pieces:
// memory stays at one piece (kLoadPieceBytes) or one good frame, whatever
// the size of the file or of a damaged length in it. body.value points into
// a buffer that is valid only during apply; use valueAt. Throws BoxError
// when the file cannot be read.
inline constexpr qint64 kLoadPieceBytes = 1 << 20;
qint64 loadFramesFrom(QIODevice &file, qint64 size, const AdapterRegistry &registry,
                      const std::function<void(LoadedFrame &&)> &apply);

// Reads the key and checks the value (if any) between a frame's length and
// CRC; fails with the error that decoding the frame would give.
FrameBody readFrameBody(const char *data, qsizetype size, const AdapterRegistry &registry);

} // namespace boxstore
