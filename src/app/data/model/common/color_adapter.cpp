/*
 * Stores a colour as one 32-bit number and restores it, with alpha kept in both directions.
 */
#include "app/data/model/common/color_adapter.h"

#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"

void ColorAdapter::write(boxstore::BinaryWriter &writer, const QColor &color) const
{
    // rgba() carries the alpha; rgb() would store each colour as opaque.
    writer.writeUint32(color.rgba());
}

void ColorAdapter::skipObject(boxstore::BinaryReader &reader) const
{
    // Must equal the width that write() produces, or the reader would be misplaced for whatever
    // follows.
    reader.skip(4);
}

QColor ColorAdapter::read(boxstore::BinaryReader &reader) const
{
    return QColor::fromRgba(reader.readUint32());
}
