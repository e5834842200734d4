#include "app/data/model/view_tab/reservation_view_tab_group_response_model.h"

#include "app/data/model/home_modules/menu_json_fields.h"

using namespace menu_json;

ReservationViewTabGroupResponseModel
ReservationViewTabGroupResponseModel::fromJson(const boost::json::object &json)
{
    ReservationViewTabGroupResponseModel model;
    model.status = boolOr(json, "status", false);
    model.message = textOr(json, "message", QStringLiteral("Internal Error!"));
    return model;
}

boost::json::object ReservationViewTabGroupResponseModel::toJson() const
{
    return {{"status", status}, {"message", toJsonText(message)}};
}
