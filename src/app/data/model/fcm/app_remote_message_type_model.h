/*
 * Stores the message type through an enum byte adapter whose 2 matches the member count.
 */
#pragma once

#include "app/data/box/record_layout.h"

#include <cstdint>

enum class AppRemoteMessageType : std::uint8_t { none, alert };

class AppRemoteMessageTypeAdapter final : public record_layout::EnumByteAdapter<AppRemoteMessageType> {
public:
    AppRemoteMessageTypeAdapter() : EnumByteAdapter(17, 2) {}
};
