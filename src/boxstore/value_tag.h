#pragma once

#include <QtGlobal>

namespace boxstore {

// The tag byte in front of every stored value. Tags 12 to 31 are reserved;
// 32 and above carry a record type id + 32.
enum ValueTag : quint8 {
    NullTag = 0,
    IntTag = 1,
    RealTag = 2,
    BoolTag = 3,
    TextTag = 4,
    BytesTag = 5,
    IntListTag = 6,
    RealListTag = 7,
    BoolListTag = 8,
    TextListTag = 9,
    ListTag = 10,
    MapTag = 11,
    FirstRecordTag = 32,
};

// Lists, maps and records nest at most this deep in a stored value: the
// writer refuses deeper values and the reader fails them as damage, before
// the stack runs out.
inline constexpr int kMaxNesting = 64;

} // namespace boxstore
