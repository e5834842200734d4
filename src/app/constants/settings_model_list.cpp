/*
 * Holds the selectable number formats in one constant, built at the first call.
 */
#include "app/constants/settings_model_list.h"

namespace app_global {

const SettingsModel &gSettingsModel()
{
    static const SettingsModel model{
        {NumberFormat{1, QStringLiteral("en_US")}, NumberFormat{2, QStringLiteral("de_DE")}}};
    return model;
}

} // namespace app_global
