/*
 * Opens the settings box in the registered BoxStore and reports its state from there.
 */
#include "app/data/box/settings_model_box.h"

#include "app/core/registry.h"
#include "app/data/model/settings/settings_model.h"
#include "boxstore/box_store.h"

QCoro::Task<> SettingsModelBox::openBox()
{
    core::Registry::find<boxstore::BoxStore>().openTypedBox<SettingsModel>(kBoxName);
    co_return;
}

bool SettingsModelBox::isOpen() const
{
    // Tested first, so find() isn't reached before the store is prepared.
    return core::Registry::isPrepared<boxstore::BoxStore>() &&
           core::Registry::find<boxstore::BoxStore>().isBoxOpen(kBoxName);
}
