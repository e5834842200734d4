/*
 * Encodes frames for a later box write in one of two modes. A whole batch keeps its full pieces in
 * _pieces and the last, partial one in the writer until the box reads them. A growing batch queues
 * full pieces in a Stream: put() encodes outside the mutex, queues under it and waits once the
 * queue reaches the bound, while the box takes pieces, parks when there are none and is woken by
 * the next change. seal(), fail() and stop() end the exchange.
 */
#include "prepared_frames.h"

#include "binary_writer.h"
#include "box.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace boxstore {

namespace {

// Room for a piece and the frame that ends it.
constexpr qsizetype kPieceRoom = Box::kWritePieceBytes + Box::kWritePieceBytes / 4;

// Rethrowing is how the type behind an exception_ptr is found; a BoxError passes through
// unchanged. error must not be null, which std::rethrow_exception does not allow.
BoxError asBoxError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const BoxError &boxError) {
        return boxError;
    } catch (const std::exception &other) {
        return BoxError(QStringLiteral("The frames of the write could not be made: %1")
                            .arg(QString::fromLocal8Bit(other.what())));
    } catch (...) {
        return BoxError(QStringLiteral("The frames of the write could not be made."));
    }
}

} // namespace

// The hand-over between the producer and the box. The producer alone
// touches the writer; the frames and the pieces change under the mutex.
struct PreparedFrames::Stream {
    explicit Stream(qsizetype bound) : bound(bound) {}

    // Under the mutex: a full piece for the box.
    void queueLocked(QByteArray piece)
    {
        readyBytes += piece.size();
        peakBytes = std::max(peakBytes, readyBytes);
        ready.push_back(std::move(piece));
    }
    // Under the mutex: put() cannot go on (the box stopped taking the
    // pieces, or the batch failed).
    void throwIfEndedLocked() const
    {
        // Both can be set, as stop() may follow a failure; the box's reason is then the one
        // thrown.
        if (stopped)
            throw *stopped;
        if (failure)
            throw *failure;
    }
    // Under the mutex: whether the box has something to take or to learn.
    bool hasNewsLocked() const { return failure || !ready.empty() || sealed || stopped; }
    // Under the mutex: tells a waiting party that something changed.
    void changedLocked()
    {
        changed.notify_all();
        if (parked && wake) {
            // Cleared first, so one park() brings at most one wake. wake runs with the mutex held,
            // so it must not call back into methods that lock it.
            parked = false;
            wake();
        }
    }

    mutable std::mutex mutex;
    std::condition_variable changed;
    const qsizetype bound;
    std::deque<QByteArray> ready;
    qsizetype readyBytes = 0;
    qsizetype peakBytes = 0;
    bool sealed = false;
    bool producerWaits = false;
    std::optional<BoxError> failure; // the producer's
    std::optional<BoxError> stopped; // the box's: why it takes no more
    std::function<void()> wake;
    bool parked = false;
};

// The bound is 8 << 20 = 8388608 bytes, so this holds only while a slice is 2097152 bytes.
static_assert(PreparedFrames::kUnwrittenBoundBytes == 4 * Box::kSliceBytes,
              "a growing batch holds back its producer at four slices");

PreparedFrames::PreparedFrames(std::shared_ptr<const AdapterRegistry> registry)
    : _registry(std::move(registry)), _writer(std::make_unique<BinaryWriter>(_registry.get()))
{
}

std::shared_ptr<PreparedFrames> PreparedFrames::growing(std::shared_ptr<const AdapterRegistry> registry,
                                                        qsizetype boundBytes)
{
    auto frames = std::make_shared<PreparedFrames>(std::move(registry));
    frames->_stream = std::make_unique<Stream>(boundBytes);
    return frames;
}

// Defaulted here, where Stream and BinaryWriter are complete types, as destroying their unique_ptr
// members needs.
PreparedFrames::~PreparedFrames() = default;
PreparedFrames::PreparedFrames(PreparedFrames &&) noexcept = default;
PreparedFrames &PreparedFrames::operator=(PreparedFrames &&) noexcept = default;

void PreparedFrames::put(const Key &key, Value value)
{
    if (_stream) {
        putGrowing(key, std::move(value));
        return;
    }
    const quint32 length = encode(key, value);
    _frames.push_back(Frame{key, std::move(value), length});
    if (_writer->size() >= Box::kWritePieceBytes) {
        _pieces.push_back(_writer->takeBytes(kPieceRoom));
        // With three frames in the first piece and two after it, _pieceEnds is {3}: piece 0 holds
        // frames 0 to 2, and pieceEnd(1) falls back to the frame count, 5.
        _pieceEnds.push_back(_frames.size());
    }
}

void PreparedFrames::putGrowing(const Key &key, Value value)
{
    Stream &stream = *_stream;
    {
        // The bound is checked before encoding, so the queue can pass it by one piece: at one byte
        // below it, put() still goes on.
        std::unique_lock lock(stream.mutex);
        // Held back while the box has the bound's worth to write.
        while (!stream.stopped && !stream.failure && stream.readyBytes >= stream.bound) {
            stream.producerWaits = true;
            stream.changed.wait(lock);
        }
        stream.producerWaits = false;
        stream.throwIfEndedLocked();
    }
    // Encoded without the mutex, so the box can take pieces meanwhile; the batch may also end
    // meanwhile, hence the second check below.
    quint32 length = 0;
    try {
        length = encode(key, value);
    } catch (...) {
        // The batch can no longer be whole: its write fails with this.
        fail(std::current_exception());
        throw;
    }
    const std::lock_guard lock(stream.mutex);
    stream.throwIfEndedLocked();
    _frames.push_back(Frame{key, std::move(value), length});
    if (_writer->size() >= Box::kWritePieceBytes) {
        stream.queueLocked(_writer->takeBytes(kPieceRoom));
        stream.changedLocked();
    }
}

quint32 PreparedFrames::encode(const Key &key, Value &value)
{
    const qsizetype start = _writer->size();
    try {
        return _writer->writeFrame(key, &value);
    } catch (...) {
        // Drops any part of the frame already written, so the next one starts right after the last
        // whole frame.
        _writer->cutTo(start);
        throw;
    }
}

void PreparedFrames::seal()
{
    if (!_stream)
        return;
    Stream &stream = *_stream;
    const std::lock_guard lock(stream.mutex);
    if (stream.sealed || stream.stopped || stream.failure)
        return;
    // The partial piece goes into the queue too. Only the producer may do this, since the mutex
    // does not guard the writer against put().
    if (_writer->size() > 0)
        stream.queueLocked(_writer->takeBytes(0));
    stream.sealed = true;
    stream.changedLocked();
}

void PreparedFrames::fail(std::exception_ptr error)
{
    if (!_stream)
        return;
    Stream &stream = *_stream;
    BoxError why = asBoxError(std::move(error));
    const std::lock_guard lock(stream.mutex);
    if (stream.sealed || stream.stopped || stream.failure)
        return;
    stream.failure = std::move(why);
    // Never written now: let go at once.
    stream.ready.clear();
    stream.readyBytes = 0;
    stream.changedLocked();
}

size_t PreparedFrames::size() const
{
    if (!_stream)
        return _frames.size();
    const std::lock_guard lock(_stream->mutex);
    return _frames.size();
}

qsizetype PreparedFrames::byteSize() const
{
    // For a whole batch only: a growing one keeps nothing in _pieces, and its producer fills the
    // writer without the mutex.
    qsizetype bytes = _writer->size();
    for (const QByteArray &piece : _pieces)
        bytes += piece.size();
    return bytes;
}

size_t PreparedFrames::pieceCount() const
{
    return _pieces.size() + (_writer->size() > 0 ? 1 : 0);
}

QByteArrayView PreparedFrames::piece(size_t index) const
{
    if (index < _pieces.size())
        return _pieces[index];
    // The last piece is still in the writer, so this view is good only until the next put().
    return QByteArrayView(_writer->data(), _writer->size());
}

size_t PreparedFrames::pieceEnd(size_t index) const
{
    return index < _pieceEnds.size() ? _pieceEnds[index] : _frames.size();
}

qsizetype PreparedFrames::unwrittenBytes() const
{
    if (!_stream)
        return byteSize();
    const std::lock_guard lock(_stream->mutex);
    return _stream->readyBytes;
}

qsizetype PreparedFrames::peakUnwrittenBytes() const
{
    if (!_stream)
        return byteSize();
    const std::lock_guard lock(_stream->mutex);
    return _stream->peakBytes;
}

bool PreparedFrames::producerIsWaiting() const
{
    if (!_stream)
        return false;
    const std::lock_guard lock(_stream->mutex);
    return _stream->producerWaits;
}

PreparedFrames::Next PreparedFrames::takePiece(QByteArray &piece, bool wait) const
{
    Stream &stream = *_stream;
    std::unique_lock lock(stream.mutex);
    if (wait) {
        stream.changed.wait(lock, [&] { return stream.hasNewsLocked(); });
    }
    // A failure hides any queued piece, while sealed is reported only once the queue is empty, so
    // the last pieces are taken first.
    if (stream.failure)
        return Next::failed;
    if (!stream.ready.empty()) {
        piece = std::move(stream.ready.front());
        stream.ready.pop_front();
        // piece already holds the moved bytes, so its size is what left the queue.
        stream.readyBytes -= piece.size();
        // Room for the producer again.
        stream.changed.notify_all();
        return Next::piece;
    }
    return stream.sealed ? Next::sealed : Next::none;
}

bool PreparedFrames::park() const
{
    Stream &stream = *_stream;
    const std::lock_guard lock(stream.mutex);
    // Checked and parked under one lock: a piece queued after an empty takePiece() is seen here,
    // and a later one finds parked set.
    if (stream.hasNewsLocked())
        return false;
    stream.parked = true;
    return true;
}

void PreparedFrames::attach(std::function<void()> wake) const
{
    const std::lock_guard lock(_stream->mutex);
    _stream->wake = std::move(wake);
}

void PreparedFrames::stop(const BoxError &why) const
{
    if (!_stream)
        return;
    Stream &stream = *_stream;
    const std::lock_guard lock(stream.mutex);
    stream.wake = nullptr;
    stream.parked = false;
    // A sealed batch whose last piece was taken is finished and stays so; one with pieces still
    // queued is stopped like an unsealed one.
    if (stream.sealed && stream.ready.empty())
        return;
    if (!stream.stopped)
        stream.stopped = why;
    stream.ready.clear();
    stream.readyBytes = 0;
    stream.changed.notify_all();
}

BoxError PreparedFrames::failure() const
{
    const std::lock_guard lock(_stream->mutex);
    return _stream->failure ? *_stream->failure
                            : BoxError(QStringLiteral("The frames of the write could not be made."));
}

} // namespace boxstore
