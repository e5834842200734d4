#pragma once

// The annual power usage box of the current server. Nothing reads or writes it, so the holder keeps no handle
// of it.

#include "app/data/box/typed_box_holder.h"
#include "app/data/model/location/annual_power_usage_model.h"

class AnnualPowerUsageModelBox : public TypedBoxHolder<AnnualPowerUsageModel> {
public:
    static inline const QString kBoxPrefix = QStringLiteral("AnnualPowerUsageModelBoxV3_");

    explicit AnnualPowerUsageModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix, Keep::nothing)
    {
    }
};
