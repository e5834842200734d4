/*
 * Converts attachment kinds between the enum and three outside forms: a stored position, a text,
 * and the number in an attachment's JSON. The stored position is the enum value itself (none 0,
 * image 1, pdf 2), so reordering the members would change what stored records mean. Both adapter
 * directions throw on a position past pdf, whereas an unknown JSON number quietly becomes none.
 */
#include "app/data/model/alert/alert_attachment_type.h"

void AlertAttachmentTypeAdapter::write(boxstore::BinaryWriter &writer, const AlertAttachmentType &type) const
{
    const qint32 position = static_cast<qint32>(type);
    // The enum's underlying type is unsigned, so only the upper end needs a test. A member added
    // after pdf would have to move this bound and the one in read().
    if (position > static_cast<qint32>(AlertAttachmentType::pdf))
        throw boxstore::BoxError(
            QStringLiteral("Cannot write AlertAttachmentType: no member at %1.").arg(position));
    writer.writeInt32(position);
}

AlertAttachmentType AlertAttachmentTypeAdapter::read(boxstore::BinaryReader &reader) const
{
    const qint32 position = reader.readInt32();
    // The position is read as signed, so four 0xff bytes arrive as -1; both ends are tested before
    // the cast.
    if (position < 0 || position > static_cast<qint32>(AlertAttachmentType::pdf))
        throw boxstore::BoxError(
            QStringLiteral("Cannot read AlertAttachmentType: no member at %1.").arg(position));
    return static_cast<AlertAttachmentType>(position);
}

QString textOf(AlertAttachmentType type)
{
    switch (type) {
    case AlertAttachmentType::image:
        return QStringLiteral("AlertAttachmentType.image");
    case AlertAttachmentType::pdf:
        return QStringLiteral("AlertAttachmentType.pdf");
    case AlertAttachmentType::none:
        break;
    }
    return QStringLiteral("AlertAttachmentType.none");
}

AlertAttachmentKind AlertAttachmentKind::of(const boost::json::object &attachment)
{
    // Code points of the Material icon font: image, picture_as_pdf, note.
    constexpr quint32 kImage = 0xe3f4, kPdf = 0xe415, kNote = 0xe06f;
    const boost::json::value *kind = attachment.if_contains("attachment_type");
    // Only a JSON integer counts: the text "2" or the real 2.0 gives 0 here and ends as none with
    // the note icon.
    const std::int64_t number = kind && kind->is_int64() ? kind->get_int64() : 0;
    if (number == 1)
        return {AlertAttachmentType::image, IconData{kImage}};
    if (number == 2)
        return {AlertAttachmentType::pdf, IconData{kPdf}};
    return {AlertAttachmentType::none, IconData{kNote}};
}
