/*
 * Maps a full-size gallery picture to and from JSON through one field table. "status" has to be
 * present but may be false, and "image" may be an empty text; neither value is looked at after
 * reading.
 */
#include "app/data/model/tickets/ticket_gallery_full_image_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = TicketGalleryFullImageModel;

constexpr auto kFields = describe<M>(
    "TicketGalleryFullImageModel",
    jsonField(&M::status,  "status",  json::required()),
    jsonField(&M::subject, "subject", json::required()),
    jsonField(&M::image,   "image",   json::required()));

} // namespace

TicketGalleryFullImageModel TicketGalleryFullImageModel::fromJson(const boost::json::object &json)
{
    return kFields.fromJson(json);
}

boost::json::object TicketGalleryFullImageModel::toJson() const
{
    return kFields.toJson(*this);
}
