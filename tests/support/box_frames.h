#pragma once

// Box frames for tests of damaged and newer files.

#include "boxstore/crc32.h"

#include <QByteArray>
#include <QtEndian>

namespace testsupport {

// A whole frame (length, body, CRC-32 of both) around body.
inline QByteArray boxFrame(const QByteArray &body)
{
    QByteArray frame(4, '\0');
    qToLittleEndian<quint32>(quint32(4 + body.size() + 4), frame.data());
    frame += body;
    QByteArray crc(4, '\0');
    qToLittleEndian<quint32>(boxstore::crc32(frame.constData(), std::size_t(frame.size())), crc.data());
    return frame + crc;
}

// A frame whose checksum is right but whose key kind this version does not
// know, as a newer version may write.
inline QByteArray newerFrame()
{
    return boxFrame(QByteArray::fromHex("0701000000"));
}

} // namespace testsupport
