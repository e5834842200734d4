#include "prepared_frames.h"

#include "binary_writer.h"
#include "box.h"

namespace boxstore {

namespace {

// Room for a piece and the frame that ends it.
constexpr qsizetype kPieceRoom = Box::kWritePieceBytes + Box::kWritePieceBytes / 4;

} // namespace

PreparedFrames::PreparedFrames(std::shared_ptr<const AdapterRegistry> registry)
    : _registry(std::move(registry)), _writer(std::make_unique<BinaryWriter>(_registry.get()))
{
}

PreparedFrames::~PreparedFrames() = default;
PreparedFrames::PreparedFrames(PreparedFrames &&) noexcept = default;
PreparedFrames &PreparedFrames::operator=(PreparedFrames &&) noexcept = default;

void PreparedFrames::put(const Key &key, Value value)
{
    const qsizetype start = _writer->size();
    quint32 length = 0;
    try {
        length = _writer->writeFrame(key, &value);
    } catch (...) {
        _writer->cutTo(start);
        throw;
    }
    _frames.push_back(Frame{key, std::move(value), length});
    if (_writer->size() >= Box::kWritePieceBytes) {
        _pieces.push_back(_writer->takeBytes(kPieceRoom));
        _pieceEnds.push_back(_frames.size());
    }
}

qsizetype PreparedFrames::byteSize() const
{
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
    return QByteArrayView(_writer->data(), _writer->size());
}

size_t PreparedFrames::pieceEnd(size_t index) const
{
    return index < _pieceEnds.size() ? _pieceEnds[index] : _frames.size();
}

} // namespace boxstore
