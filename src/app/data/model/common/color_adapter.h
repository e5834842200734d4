#pragma once

#include "boxstore/type_adapter.h"

#include <QColor>

// Four bytes, the colour's 32-bit ARGB value (alpha in the top byte); a
// colour is written as what it resolves to now and read back as a plain one.
class ColorAdapter final : public boxstore::TypeAdapterFor<QColor> {
public:
    int typeId() const override { return 12; }
    void write(boxstore::BinaryWriter &writer, const QColor &color) const override;
    QColor read(boxstore::BinaryReader &reader) const override;
    // Any four bytes are a colour.
    void skipObject(boxstore::BinaryReader &reader) const override;
};
