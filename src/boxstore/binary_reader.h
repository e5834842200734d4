#pragma once

#include "field_table.h"
#include "value.h"

#include <QByteArray>
#include <QString>

namespace boxstore {

class AdapterRegistry;

// Decodes values from a byte range; reading past its end fails with
// "Not enough bytes available.". Record adapters use it to read their fields.
class BinaryReader {
public:
    BinaryReader(const char *data, qsizetype size, const AdapterRegistry *registry = nullptr);

    qsizetype position() const { return m_position; }
    qsizetype remaining() const { return m_size - m_position; }
    void skip(qsizetype count) { take(count); }

    quint8 readByte();
    // Any non-zero byte is true.
    bool readBool();
    quint32 readUint32();
    qint32 readInt32();
    double readDouble();
    // A stored double, truncated toward zero.
    qint64 readInteger();
    // Byte count, then UTF-8.
    QString readText();
    QString readUtf8(qsizetype byteCount);
    QByteArray readBytes(qsizetype count);

    Value readValue();
    // The field-numbered record layout written by BinaryWriter::writeField.
    FieldTable readFields();

private:
    const char *take(qsizetype count);
    // A stored count whose items take at least itemBytes each.
    qsizetype readCount(qsizetype itemBytes);
    Value readRecord(int tag);

    const char *m_data;
    qsizetype m_size;
    qsizetype m_position = 0;
    const AdapterRegistry *m_registry;
};

} // namespace boxstore
