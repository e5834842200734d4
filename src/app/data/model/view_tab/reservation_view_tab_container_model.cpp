#include "app/data/model/view_tab/reservation_view_tab_container_model.h"

#include "app/data/model/home_modules/menu_json_fields.h"
#include "app/data/model/home_modules/menu_stored_fields.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"

using namespace menu_json;

ReservationViewTabContainerModel ReservationViewTabContainerModel::fromJson(const boost::json::object &json)
{
    ReservationViewTabContainerModel model;
    model.show = requiredInt(json, "show");
    model.order = requiredInt(json, "order");
    model.title = requiredText(json, "title");
    model.moduleId = requiredInt(json, "module_id");
    model.webAccess = requiredInt(json, "web_access");
    model.containerId = requiredInt(json, "container_id");
    model.mobileAccess = intOr(json, "mobile_access", 0);
    model.tabletAccess = requiredInt(json, "tablet_access");
    model.isSelected = boolOr(json, "is_selected", false);
    model.isFavourite = boolOr(json, "is_favourite", false);
    model.userId = intOr(json, "user_id", 0);
    return model;
}

boost::json::object ReservationViewTabContainerModel::toJson() const
{
    return {{"show", show},
            {"order", order},
            {"title", toJsonText(title)},
            {"module_id", moduleId},
            {"web_access", webAccess},
            {"container_id", containerId},
            {"mobile_access", mobileAccess},
            {"tablet_access", tabletAccess},
            {"is_selected", isSelected},
            {"is_favourite", isFavourite},
            {"user_id", userId}};
}

void ReservationViewTabContainerModelAdapter::write(boxstore::BinaryWriter &writer,
                                                    const ReservationViewTabContainerModel &value) const
{
    writer.writeFieldCount(kFieldCount);
    writer.writeField(0, value.show);
    writer.writeField(1, value.order);
    writer.writeField(2, value.title);
    writer.writeField(3, value.moduleId);
    writer.writeField(4, value.webAccess);
    writer.writeField(5, value.containerId);
    writer.writeField(6, value.mobileAccess);
    writer.writeField(7, value.tabletAccess);
    writer.writeField(8, value.isSelected);
    writer.writeField(9, value.isFavourite);
    writer.writeField(10, value.userId);
}

ReservationViewTabContainerModel
ReservationViewTabContainerModelAdapter::read(boxstore::BinaryReader &reader) const
{
    using namespace menu_stored;
    const boxstore::FieldTable fields = reader.readFields();
    ReservationViewTabContainerModel model;
    model.show = requiredInt(fields, 0);
    model.order = requiredInt(fields, 1);
    model.title = requiredText(fields, 2);
    model.moduleId = requiredInt(fields, 3);
    model.webAccess = requiredInt(fields, 4);
    model.containerId = requiredInt(fields, 5);
    model.mobileAccess = intOr(fields, 6, 0);
    model.tabletAccess = requiredInt(fields, 7);
    model.isSelected = boolOr(fields, 8, false);
    model.isFavourite = boolOr(fields, 9, false);
    model.userId = intOr(fields, 10, 0);
    return model;
}
