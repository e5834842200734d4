#pragma once

#include "app/data/box/record_layout.h"
#include "app/data/model/common/icon_data.h"

#include <boost/json/object.hpp>

#include <cstdint>

enum class AlertAttachmentType : std::uint8_t { none, image, pdf };

// "AlertAttachmentType.image"
QString textOf(AlertAttachmentType type);

// The kind an attachment object names under "attachment_type" (the integer 1
// an image, 2 a PDF document, anything else or nothing none) with its icon.
struct AlertAttachmentKind {
    AlertAttachmentType type = AlertAttachmentType::none;
    IconData icon;

    static AlertAttachmentKind of(const boost::json::object &attachment);
};

// Stored as the member's position in four bytes, signed, little-endian; a
// position outside the members cannot be read.
class AlertAttachmentTypeAdapter final : public boxstore::TypeAdapterFor<AlertAttachmentType> {
public:
    int typeId() const override { return 13; }
    void write(boxstore::BinaryWriter &writer, const AlertAttachmentType &type) const override;
    AlertAttachmentType read(boxstore::BinaryReader &reader) const override;
    // read() without the allocation of a built value.
    void skipObject(boxstore::BinaryReader &reader) const override { read(reader); }
};
