#include "app/data/model/home_modules/home_modules_list_model.h"

#include "app/data/model/home_modules/menu_json_fields.h"
#include "app/data/model/home_modules/menu_stored_fields.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"

using namespace menu_json;

HomeModulesListModel HomeModulesListModel::fromJson(const boost::json::object &json)
{
    HomeModulesListModel model;
    model.id = intOr(json, "id", 0);
    model.name = textOr(json, "name", QStringLiteral("Unknown"));
    model.image = textOr(json, "image", QString());
    model.status = intOr(json, "status", 0);
    model.galleryId = intOr(json, "gallery_id", 0);
    model.sortOrder = intOr(json, "sort_order", 0);
    model.description = textOr(json, "description", QString());
    model.isSelected = boolOr(json, "is_selected", false);
    model.isFavourite = boolOr(json, "is_favourite", false);
    model.userId = intOr(json, "user_id", 0);
    model.mobileAccess = intOr(json, "mobile_access", 0);
    return model;
}

boost::json::object HomeModulesListModel::toJson() const
{
    return {{"id", id},
            {"name", toJsonText(name)},
            {"image", toJsonText(image)},
            {"status", status},
            {"gallery_id", galleryId},
            {"sort_order", sortOrder},
            {"description", toJsonText(description)},
            {"is_selected", isSelected},
            {"is_favourite", isFavourite},
            {"user_id", userId},
            {"mobile_access", mobileAccess}};
}

void HomeModulesListModelAdapter::write(boxstore::BinaryWriter &writer,
                                        const HomeModulesListModel &value) const
{
    writer.writeFieldCount(kFieldCount);
    writer.writeField(0, value.id);
    writer.writeField(1, value.name);
    writer.writeField(2, value.image);
    writer.writeField(3, value.status);
    writer.writeField(4, value.galleryId);
    writer.writeField(5, value.sortOrder);
    writer.writeField(6, value.description);
    writer.writeField(7, value.isSelected);
    writer.writeField(8, value.isFavourite);
    writer.writeField(9, value.userId);
    writer.writeField(10, value.mobileAccess);
}

HomeModulesListModel HomeModulesListModelAdapter::read(boxstore::BinaryReader &reader) const
{
    using namespace menu_stored;
    const boxstore::FieldTable fields = reader.readFields();
    HomeModulesListModel model;
    model.id = requiredInt(fields, 0);
    model.name = requiredText(fields, 1);
    model.image = requiredText(fields, 2);
    model.status = requiredInt(fields, 3);
    model.galleryId = requiredInt(fields, 4);
    model.sortOrder = requiredInt(fields, 5);
    model.description = requiredText(fields, 6);
    model.isSelected = boolOr(fields, 7, false);
    model.isFavourite = boolOr(fields, 8, false);
    model.userId = intOr(fields, 9, 0);
    model.mobileAccess = intOr(fields, 10, 0);
    return model;
}
