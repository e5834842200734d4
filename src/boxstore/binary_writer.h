#pragma once

#include "frame.h"
#include "value.h"

#include <QByteArray>

namespace boxstore {

class AdapterRegistry;

// Encodes values and frames into a growing buffer (little-endian throughout).
// Record adapters use it to write their fields.
class BinaryWriter {
public:
    static constexpr qsizetype kInitialCapacity = 4096;

    explicit BinaryWriter(const AdapterRegistry *registry = nullptr);

    void writeByte(quint8 value);
    void writeBool(bool value);
    void writeUint32(quint32 value);
    void writeInt32(qint32 value);
    void writeDouble(double value);
    // Integers are stored as doubles.
    void writeInteger(qint64 value);
    // Byte count, then UTF-8.
    void writeText(const QString &text);
    void writeRaw(const char *data, qsizetype size);

    // One tag byte and its payload; records go through their adapter.
    void writeValue(const Value &value);

    // The field-numbered record layout: the field count, then per field its
    // number and its tagged value.
    void writeFieldCount(int count);
    void writeField(int number, const Value &value);

    // A whole frame with its length and CRC; returns the frame's length.
    quint32 writeFrame(const Frame &frame);
    // The same for a key and its value, or a deletion when value is null.
    quint32 writeFrame(const Key &key, const Value *value);

    const char *data() const { return _buffer.constData(); }
    qsizetype size() const { return _size; }
    qsizetype capacity() const { return _buffer.size(); }
    QByteArray toByteArray() const { return _buffer.left(_size); }

private:
    char *reserve(qsizetype needed);
    void enterNested();
    void writeKey(const Key &key);

    QByteArray _buffer;
    qsizetype _size = 0;
    const AdapterRegistry *_registry;
    int _depth = 0;
};

} // namespace boxstore
