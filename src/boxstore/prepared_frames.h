#pragma once

#include "box_error.h"
#include "key.h"
#include "value.h"

#include <QByteArray>
#include <QByteArrayView>

#include <exception>
#include <functional>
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
//
// A growing batch (growing()) is written while its producer still encodes
// it: Box::putPreparedInSlices takes each piece as soon as it is full and
// frees its bytes once they are in the file, and the producer waits in put()
// while the pieces not yet written reach the bound, so a batch of any size
// holds a few MB of encoded bytes at a time. One producer thread puts and
// ends with seal() (or fail()); the box's thread takes.
//
//   auto frames = PreparedFrames::growing(box.registry());
//   box.putPreparedInSlices(frames, done);          // on the box's thread, once the producer runs
//   ... on the producer: frames->put(key, record) for each record, then frames->seal() ...
class PreparedFrames {
public:
    // Encoded pieces a growing batch holds before its producer waits.
    static constexpr qsizetype kUnwrittenBoundBytes = 8 << 20;

    // registry: the one of the store whose box will write the frames.
    explicit PreparedFrames(std::shared_ptr<const AdapterRegistry> registry);
    // A batch that the box writes while it grows; boundBytes: the encoded
    // pieces not yet taken by the box at which put() waits.
    static std::shared_ptr<PreparedFrames> growing(std::shared_ptr<const AdapterRegistry> registry,
                                                   qsizetype boundBytes = kUnwrittenBoundBytes);
    ~PreparedFrames();
    PreparedFrames(PreparedFrames &&) noexcept;
    PreparedFrames &operator=(PreparedFrames &&) noexcept;

    // Encodes the frame that puts value under key. A value that cannot be
    // written (an unknown type, a text key too long) throws the BoxError a
    // write would, and nothing is added; in a growing batch it also fails the
    // batch (fail()). A growing batch's put waits while the unwritten pieces
    // reach the bound, and throws once the batch cannot be completed: the
    // box's BoxError once it has stopped taking the pieces (the write failed,
    // was given up or its box closed), or the batch's own failure.
    void put(const Key &key, Value value);
    // A growing batch is complete: the box writes the rest and takes the keys.
    void seal();
    // A growing batch cannot be completed: the box's write fails with error
    // (its BoxError, or one that names another exception), leaving the box
    // as it was. Nothing happens once sealed or stopped.
    void fail(std::exception_ptr error);

    bool isGrowing() const { return _stream != nullptr; }
    // The frames put so far.
    size_t size() const;
    bool empty() const { return size() == 0; }
    // The bytes of every frame (of a whole batch).
    qsizetype byteSize() const;
    const AdapterRegistry *registry() const { return _registry.get(); }

    struct Frame {
        Key key;
        Value value;
        quint32 length = 0;
    };
    // In a growing batch, read only once it is sealed or its box stopped it.
    const Frame &frame(size_t index) const { return _frames[index]; }

    // The frames' bytes of a whole batch come in pieces of about
    // Box::kWritePieceBytes, each holding whole frames; piece i ends before
    // frame pieceEnd(i). A growing batch hands its pieces to its box alone.
    size_t pieceCount() const;
    QByteArrayView piece(size_t index) const;
    size_t pieceEnd(size_t index) const;

    // What a growing batch holds encoded and not yet taken by its box, and
    // the most it held; whether its producer waits for the box now.
    qsizetype unwrittenBytes() const;
    qsizetype peakUnwrittenBytes() const;
    bool producerIsWaiting() const;

private:
    friend class Box;
    struct Stream;

    // The box's side of a growing batch, on its thread. Another piece, the
    // end of the batch, or the producer's failure; with wait, waits for the
    // producer until one of them, else says none is there yet.
    enum class Next { piece, none, sealed, failed };
    Next takePiece(QByteArray &piece, bool wait) const;
    // The box waits for the next piece: wake is called (on the producer's
    // thread) when it comes. False when there is something to take already.
    bool park() const;
    // The box calls wake (on the producer's thread) when it parked and a piece,
    // the end or a failure comes.
    void attach(std::function<void()> wake) const;
    // The box takes no more: the pieces are let go, a waiting producer
    // wakes, and put() throws why from now on. Nothing happens once sealed
    // but that the box is no longer woken, nor to a whole batch.
    void stop(const BoxError &why) const;
    // The producer's failure (fail()).
    BoxError failure() const;

    void putGrowing(const Key &key, Value value);
    // Appends the frame to the piece being filled; on failure nothing.
    quint32 encode(const Key &key, Value &value);

    std::shared_ptr<const AdapterRegistry> _registry;
    std::vector<Frame> _frames;
    std::vector<QByteArray> _pieces;
    std::vector<size_t> _pieceEnds;
    // The piece being filled: the frames after the full pieces.
    std::unique_ptr<BinaryWriter> _writer;
    // A growing batch's pieces on their way to the box.
    std::unique_ptr<Stream> _stream;
};

} // namespace boxstore
