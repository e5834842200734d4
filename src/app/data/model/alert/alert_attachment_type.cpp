#include "app/data/model/alert/alert_attachment_type.h"

void AlertAttachmentTypeAdapter::write(boxstore::BinaryWriter &writer, const AlertAttachmentType &type) const
{
    const qint32 position = static_cast<qint32>(type);
    if (position > static_cast<qint32>(AlertAttachmentType::pdf))
        throw boxstore::BoxError(
            QStringLiteral("Cannot write AlertAttachmentType: no member at %1.").arg(position));
    writer.writeInt32(position);
}

AlertAttachmentType AlertAttachmentTypeAdapter::read(boxstore::BinaryReader &reader) const
{
    const qint32 position = reader.readInt32();
    if (position < 0 || position > static_cast<qint32>(AlertAttachmentType::pdf))
        throw boxstore::BoxError(
            QStringLiteral("Cannot read AlertAttachmentType: no member at %1.").arg(position));
    return static_cast<AlertAttachmentType>(position);
}
