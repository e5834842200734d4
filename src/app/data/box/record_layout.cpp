/*
 * Reads and checks the containers a record field may hold, lists and text-keyed maps, for the
 * codecs that need them. The same question is answered for a stored value, for a built one and,
 * for maps, while the reader walks the bytes. These answers must agree, since accepts() and
 * check() tell what decode() would do.
 */
#include "app/data/box/record_layout.h"

#include <algorithm>

namespace record_layout {

namespace {

template <class List> boxstore::ValueList toValueList(const List &typed)
{
    boxstore::ValueList items;
    items.reserve(static_cast<size_t>(typed.size()));
    for (const auto &item : typed)
        items.emplace_back(item);
    return items;
}

// An empty map passes.
bool keysAreTexts(const boxstore::ValueMap &map)
{
    return std::all_of(map.begin(), map.end(),
                       [](const boxstore::MapEntry &entry) { return entry.key.kind() == Value::Kind::Text; });
}

} // namespace

std::optional<boxstore::ValueList> asList(const Value &v)
{
    // The writer picks a typed list form by element type, so a stored list of
    // plain values may come back in any of them.
    switch (v.kind()) {
    case Value::Kind::List:
        return v.toList();
    case Value::Kind::IntList:
        return toValueList(v.toIntList());
    case Value::Kind::RealList:
        return toValueList(v.toRealList());
    case Value::Kind::BoolList:
        return toValueList(v.toBoolList());
    case Value::Kind::TextList:
        return toValueList(v.toTextList());
    default:
        return std::nullopt;
    }
}

// Must name the same kinds as asList(): one listed only here would be accepted by the vector
// codec, then refused by its decode().
bool isListForm(const StoredValue &v)
{
    switch (v.kind()) {
    case Value::Kind::List:
    case Value::Kind::IntList:
    case Value::Kind::RealList:
    case Value::Kind::BoolList:
    case Value::Kind::TextList:
        return true;
    default:
        return false;
    }
}

bool Codec<boxstore::ValueMap>::accepts(const StoredValue &v)
{
    return v.kind() == Value::Kind::Map && v.allEntries([](const StoredValue &key, const StoredValue &) {
        return key.kind() == Value::Kind::Text;
    });
}

bool Codec<boxstore::ValueMap>::check(BinaryReader &r, quint8 tag)
{
    if (tag != boxstore::MapTag)
        return refuse(r, tag);
    bool textKeys = true;
    r.checkMapEntries([&](quint8 keyTag) {
        // A key of another kind does not end the walk, as its payload must still be taken. Keys of
        // text, integer, text turn the flag true, false, false.
        textKeys = textKeys && keyTag == boxstore::TextTag;
        r.skipPayload(keyTag);
    });
    return textKeys;
}

bool Codec<boxstore::ValueMap>::write(boxstore::BinaryWriter &w, const boxstore::ValueMap &v, bool)
{
    // Tested before anything is written, so a refused map adds nothing to the writer.
    if (!keysAreTexts(v))
        return false;
    w.writeMapValue(v);
    return true;
}

std::optional<boxstore::ValueMap> Codec<boxstore::ValueMap>::decode(const Value &v)
{
    if (v.kind() != Value::Kind::Map || !keysAreTexts(v.toMap()))
        return std::nullopt;
    return v.toMap();
}

} // namespace record_layout
