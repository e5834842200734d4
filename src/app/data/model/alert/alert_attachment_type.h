#pragma once

#include "app/data/box/record_layout.h"

#include <cstdint>

enum class AlertAttachmentType : std::uint8_t { none, image, pdf };

// Stored as the member's position in four bytes, signed, little-endian; a
// position outside the members cannot be read.
class AlertAttachmentTypeAdapter final : public boxstore::TypeAdapterFor<AlertAttachmentType> {
public:
    int typeId() const override { return 13; }
    void write(boxstore::BinaryWriter &writer, const AlertAttachmentType &type) const override;
    AlertAttachmentType read(boxstore::BinaryReader &reader) const override;
};
