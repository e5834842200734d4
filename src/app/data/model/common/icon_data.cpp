/*
 * Stores an icon as its code point alone, so an icon from another font comes back with the same
 * code point in the Material font.
 */
#include "app/data/model/common/icon_data.h"

void IconDataAdapter::write(boxstore::BinaryWriter &writer, const IconData &icon) const
{
    writer.writeUint32(icon.codePoint);
}

void IconDataAdapter::skipObject(boxstore::BinaryReader &reader) const
{
    // The size of the one quint32 that write() emits.
    reader.skip(4);
}

IconData IconDataAdapter::read(boxstore::BinaryReader &reader) const
{
    return IconData{reader.readUint32(), IconData::kMaterialIconsFamily};
}
