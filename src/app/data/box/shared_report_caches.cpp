/*
 * Empties three per-server boxes when the given user id differs from the one remembered in the
 * preferences. The ids are compared first, then each box is looked up through its holder's name
 * and cleared, and the new id is stored last.
 */
#include "app/data/box/shared_report_caches.h"

#include "app/core/registry.h"
#include "app/data/box/alert_attachment_model_box.h"
#include "app/data/box/operator_report_model_box.h"
#include "app/data/box/report_drill_down_model_box.h"
#include "app/data/shared/my_shared_preferences.h"
#include "boxstore/box_store.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcSharedCaches, "brevalo.shared_caches")

// The user the shared stores were filled for; kept at logout.
constexpr pref_keys::IntKey kFilledFor{"shared_cache_user_id", 0};

template <class Record, class Holder> void empty()
{
    // Both registrations are checked before anything is looked up, so a call made without them
    // changes nothing.
    if (!core::Registry::isRegistered<Holder>() || !core::Registry::isRegistered<boxstore::BoxStore>())
        return;
    // Caught for each box on its own: a failure with one is logged, and the next is still tried.
    try {
        const auto &store = core::Registry::find<boxstore::BoxStore>();
        const QString name = core::Registry::find<Holder>().getBoxName();
        if (store.isBoxOpen(name))
            store.typedBox<Record>(name).clear();
    } catch (const std::exception &error) {
        qCWarning(lcSharedCaches) << "A shared store could not be emptied:" << error.what();
    }
}

} // namespace

namespace shared_report_caches {

void keepForUser(MySharedPreferences &preferences, int userId)
{
    if (preferences.get(kFilledFor) == userId)
        return;
    empty<OperatorReportModel, OperatorReportModelBox>();
    empty<ReportDrillDownModel, ReportDrillDownModelBox>();
    empty<AlertAttachmentsModel, AlertAttachmentModelBox>();
    preferences.set(kFilledFor, userId);
}

} // namespace shared_report_caches
