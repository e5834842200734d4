#pragma once

// The number formats a user can choose from, as one constant record.

#include "app/data/model/settings/settings_model.h"

namespace app_global {

// (1, "en_US") and (2, "de_DE"), in that order.
const SettingsModel &gSettingsModel();

} // namespace app_global
