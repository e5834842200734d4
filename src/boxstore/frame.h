#pragma once

#include "key.h"
#include "value.h"

#include <optional>

namespace boxstore {

// One change of a box: a key with its new value, or a deletion of the key
// (no value at all, which differs from a null value).
struct Frame {
    Key key;
    std::optional<Value> value;

    bool isDeletion() const { return !value.has_value(); }
};

// Fixed parts of a frame: length (4), key kind (1), CRC (4).
inline constexpr int kFrameLengthBytes = 4;
inline constexpr int kFrameCrcBytes = 4;
inline constexpr int kMinFrameLength = kFrameLengthBytes + kFrameCrcBytes;
inline constexpr int kMaxTextKeyBytes = 255;

enum KeyKind : quint8 { IntKeyKind = 0, TextKeyKind = 1 };

} // namespace boxstore
