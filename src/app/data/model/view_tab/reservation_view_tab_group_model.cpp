#include "app/data/model/view_tab/reservation_view_tab_group_model.h"

#include "app/data/model/home_modules/menu_json_fields.h"
#include "app/data/model/home_modules/menu_stored_fields.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"

using namespace menu_json;

ReservationViewTabGroupModel ReservationViewTabGroupModel::fromJson(const boost::json::object &json)
{
    ReservationViewTabGroupModel model;
    model.show = requiredInt(json, "show");
    model.order = requiredInt(json, "order");
    model.title = textOr(json, "title", QStringLiteral("Unknown"));
    model.htmlId = textOr(json, "html_id", QString());
    model.groupId = requiredInt(json, "group_id");
    model.moduleId = requiredInt(json, "module_id");
    model.htmlClass = textOr(json, "html_class", QString());
    model.webAccess = requiredInt(json, "web_access");
    model.containerId = requiredInt(json, "container_id");
    model.mobileAccess = intOr(json, "mobile_access", 0);
    model.tabletAccess = requiredInt(json, "tablet_access");
    model.softwareCompType = intOr(json, "software_comp_type", 0);
    model.isSelected = boolOr(json, "is_selected", false);
    model.isFavourite = boolOr(json, "is_favourite", false);
    model.userId = intOr(json, "user_id", 0);
    model.count = intOr(json, "count", 0);
    return model;
}

boost::json::object ReservationViewTabGroupModel::toJson() const
{
    return {{"show", show},
            {"order", order},
            {"title", toJsonText(title)},
            {"html_id", toJsonText(htmlId)},
            {"group_id", groupId},
            {"module_id", moduleId},
            {"html_class", toJsonText(htmlClass)},
            {"web_access", webAccess},
            {"container_id", containerId},
            {"mobile_access", mobileAccess},
            {"tablet_access", tabletAccess},
            {"software_comp_type", softwareCompType},
            {"is_selected", isSelected},
            {"is_favourite", isFavourite},
            {"user_id", userId},
            {"count", count}};
}

void ReservationViewTabGroupModelAdapter::write(boxstore::BinaryWriter &writer,
                                                const ReservationViewTabGroupModel &value) const
{
    writer.writeFieldCount(kFieldCount);
    writer.writeField(0, value.show);
    writer.writeField(1, value.order);
    writer.writeField(2, value.title);
    writer.writeField(3, value.htmlId);
    writer.writeField(4, value.groupId);
    writer.writeField(5, value.moduleId);
    writer.writeField(6, value.htmlClass);
    writer.writeField(7, value.webAccess);
    writer.writeField(8, value.containerId);
    writer.writeField(9, value.mobileAccess);
    writer.writeField(10, value.tabletAccess);
    writer.writeField(11, value.softwareCompType);
    writer.writeField(12, value.isSelected);
    writer.writeField(13, value.isFavourite);
    writer.writeField(14, value.userId);
    writer.writeField(15, value.count);
}

ReservationViewTabGroupModel ReservationViewTabGroupModelAdapter::read(boxstore::BinaryReader &reader) const
{
    using namespace menu_stored;
    const boxstore::FieldTable fields = reader.readFields();
    ReservationViewTabGroupModel model;
    model.show = requiredInt(fields, 0);
    model.order = requiredInt(fields, 1);
    model.title = requiredText(fields, 2);
    model.htmlId = requiredText(fields, 3);
    model.groupId = requiredInt(fields, 4);
    model.moduleId = requiredInt(fields, 5);
    model.htmlClass = requiredText(fields, 6);
    model.webAccess = requiredInt(fields, 7);
    model.containerId = requiredInt(fields, 8);
    model.mobileAccess = intOr(fields, 9, 0);
    model.tabletAccess = requiredInt(fields, 10);
    model.softwareCompType = requiredInt(fields, 11);
    model.isSelected = boolOr(fields, 12, false);
    model.isFavourite = boolOr(fields, 13, false);
    model.userId = intOr(fields, 14, 0);
    model.count = intOr(fields, 15, 0);
    return model;
}
