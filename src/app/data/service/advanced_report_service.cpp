#include "app/data/service/advanced_report_service.h"

#include "app/data/shared/my_shared_preferences.h"

#include <boost/json.hpp>

namespace {

boost::json::string text(const QString &value)
{
    return boost::json::string(value.toStdString());
}

} // namespace

boost::json::object AdvancedReportService::optionsBody(int userId, const QString &filterType,
                                                       const Selections &selections)
{
    boost::json::object body{{"user_id", userId}};
    const std::pair<const char *, const QString *> levels[] = {
        {"selected_bvo_value_type", &selections.bvoValueType},
        {"selected_company", &selections.company},
        {"selected_building", &selections.building},
        {"selected_building_tower", &selections.tower},
        {"selected_building_floor", &selections.floor},
        {"selected_building_office", &selections.office}};
    for (const auto &[key, value] : levels)
        if (*value != QLatin1String("0"))
            body[key] = text(*value);
    if (!filterType.isEmpty())
        body["filter_type"] = text(filterType);
    return body;
}

boost::json::object AdvancedReportService::reportBody(int userId, const Selections &selections,
                                                      const QString &device)
{
    return boost::json::object{{"user_id", userId},
                               {"bvo_value_type", text(selections.bvoValueType)},
                               {"company", text(selections.company)},
                               {"building", text(selections.building)},
                               {"building_tower", text(selections.tower)},
                               {"building_floor", text(selections.floor)},
                               {"building_office", text(selections.office)},
                               {"device_id", text(device)}};
}

QCoro::Task<ApiResponse> AdvancedReportService::getWaterLeakageOptionsProvider(QString filterType,
                                                                               Selections selections)
{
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
