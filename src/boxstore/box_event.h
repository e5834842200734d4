#pragma once

#include "key.h"
#include "value.h"

namespace boxstore {

// One change of a box as its listeners see it: the key with its new value,
// or the key alone (deleted) when it left the box.
struct BoxEvent {
    Key key;
    Value value;
    bool deleted = false;
};

} // namespace boxstore
