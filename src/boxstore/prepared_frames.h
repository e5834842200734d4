#pragma once

#include "key.h"
#include "value.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>
#include <vector>

namespace boxstore {

class AdapterRegistry;
class BinaryWriter;

// The frames of a later write, encoded ahead of it, on any thread: a worker
// encodes a large batch while the thread that owns the box goes on, and the
// box's write (Box::putPrepared, Box::replace) then only appends the bytes
// and takes the keys. The file gets the same bytes as from putAll.
//
// The values are kept with their frames and become the box's values as they
// are: they must not change between put() and the write. The registry must
// not change meanwhile either (adapters are registered before boxes open).
//
//   PreparedFrames frames(box.registry());          // on the box's thread
//   ... on a worker: frames.put(key, record) for each record ...
//   box.putPrepared(frames);                         // on the box's thread again
class PreparedFrames {
public:
    // registry: the one of the store whose box will write the frames.
    explicit PreparedFrames(std::shared_ptr<const AdapterRegistry> registry);
    ~PreparedFrames();
    PreparedFrames(PreparedFrames &&) noexcept;
    PreparedFrames &operator=(PreparedFrames &&) noexcept;

    // Encodes the frame that puts value under key. A value that cannot be
    // written (an unknown type, a text key too long) throws the BoxError a
    // write would, and nothing is added.
    void put(const Key &key, Value value);

    size_t size() const { return _frames.size(); }
    bool empty() const { return _frames.empty(); }
    // The bytes of every frame.
    qsizetype byteSize() const;
    const AdapterRegistry *registry() const { return _registry.get(); }

    struct Frame {
        Key key;
        Value value;
        quint32 length = 0;
    };
    const Frame &frame(size_t index) const { return _frames[index]; }

    // The frames' bytes come in pieces of about Box::kWritePieceBytes, each
    // holding whole frames; piece i ends before frame pieceEnd(i).
    size_t pieceCount() const;
    QByteArrayView piece(size_t index) const;
    size_t pieceEnd(size_t index) const;

private:
    std::shared_ptr<const AdapterRegistry> _registry;
    std::vector<Frame> _frames;
    std::vector<QByteArray> _pieces;
    std::vector<size_t> _pieceEnds;
    // The piece being filled: the frames after the full pieces.
    std::unique_ptr<BinaryWriter> _writer;
};

} // namespace boxstore
