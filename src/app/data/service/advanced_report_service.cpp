/*
 * Builds the JSON bodies of the two water-leakage requests and posts them through BaseService.
 * Each provider reads the stored user id, hands it with the selections to a static body builder
 * and passes the result to postData, which adds the bearer header. The builders depend on their
 * arguments alone and differ in how they treat a level left at "0": optionsBody drops its key,
 * reportBody sends it.
 */
#include "app/data/service/advanced_report_service.h"
#include "app/data/record/json_codec.h"

#include "app/data/shared/my_shared_preferences.h"

#include <boost/json.hpp>

// A level counts as unset only when its text is exactly "0"; an empty string differs from "0" and
// is sent. With user 7, company "12", the other levels "0" and no filter type, the body holds just
// "user_id" and "selected_company".
boost::json::object AdvancedReportService::optionsBody(int userId, const QString &filterType,
                                                       const Selections &selections)
{
    boost::json::object body{{"user_id", userId}};
    // The table points into selections instead of copying the strings, so it is valid only while
    // that reference is.
    const std::pair<const char *, const QString *> levels[] = {
        {"selected_bvo_value_type", &selections.bvoValueType},
        {"selected_company", &selections.company},
        {"selected_building", &selections.building},
        {"selected_building_tower", &selections.tower},
        {"selected_building_floor", &selections.floor},
        {"selected_building_office", &selections.office}};
    for (const auto &[key, value] : levels)
        if (*value != QLatin1String("0"))
            body[key] = record::json::toJsonString(*value);
    if (!filterType.isEmpty())
        body["filter_type"] = record::json::toJsonString(filterType);
    return body;
}

boost::json::object AdvancedReportService::reportBody(int userId, const Selections &selections,
                                                      const QString &device)
{
    return boost::json::object{{"user_id", userId},
                               {"bvo_value_type", record::json::toJsonString(selections.bvoValueType)},
                               {"company", record::json::toJsonString(selections.company)},
                               {"building", record::json::toJsonString(selections.building)},
                               {"building_tower", record::json::toJsonString(selections.tower)},
                               {"building_floor", record::json::toJsonString(selections.floor)},
                               {"building_office", record::json::toJsonString(selections.office)},
                               {"device_id", record::json::toJsonString(device)}};
}

QCoro::Task<ApiResponse> AdvancedReportService::getWaterLeakageOptionsProvider(QString filterType,
                                                                               Selections selections)
{
    // The body is complete before postData starts, so a change of the stored user during the token
    // read does not alter the id sent.
    return postData(QStringLiteral("/water-leakage-options"),
                    optionsBody(preferences().get(pref_keys::userId), filterType, selections));
}

QCoro::Task<ApiResponse>
AdvancedReportService::getWaterLeakageAverageComparisionReportProvider(Selections selections, QString device)
{
    return postData(QStringLiteral("/water-leakage-average-comparision-report"),
                    reportBody(preferences().get(pref_keys::userId), selections, device),
                    answer_limits::reports);
}
