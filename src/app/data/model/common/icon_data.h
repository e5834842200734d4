#pragma once

#include "app/data/box/record_layout.h"

#include <QString>

// An icon of an icon font, named by its code point.
struct IconData {
    static inline const QString kMaterialIconsFamily = QStringLiteral("Material Icons");

    quint32 codePoint = 0;
    QString fontFamily = kMaterialIconsFamily;

    friend bool operator==(const IconData &, const IconData &) = default;
};

// Four bytes, the code point; read back in the Material Design icon font
// (the written icon's font is not stored).
class IconDataAdapter final : public boxstore::TypeAdapterFor<IconData> {
public:
    int typeId() const override { return 11; }
    void write(boxstore::BinaryWriter &writer, const IconData &icon) const override;
    IconData read(boxstore::BinaryReader &reader) const override;
    // Any four bytes are a code point.
    void skipObject(boxstore::BinaryReader &reader) const override;
};

namespace record_layout {
template <> struct Codec<IconData> {
    static constexpr PlainKinds kPlain{};
    static bool accepts(const StoredValue &v) { return acceptsObjectOf<IconData>(v); }
    static bool check(BinaryReader &r, quint8 tag) { return checkObjectOf<IconData>(r, tag); }
    static Value encode(const IconData &v) { return Value(std::make_shared<IconData>(v)); }
    static std::optional<IconData> decode(const Value &v)
    {
        const std::shared_ptr<IconData> icon = v.as<IconData>();
        if (!icon)
            return std::nullopt;
        return *icon;
    }
};
} // namespace record_layout
