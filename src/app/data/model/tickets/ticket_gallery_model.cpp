/*
 * Maps a gallery row to and from JSON; both directions use the same table, so they cannot disagree
 * about a key. A row without a picture still has to carry "image", as an empty text, or the
 * reading fails. The Base64 is kept as text and is not decoded here.
 */
#include "app/data/model/tickets/ticket_gallery_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = TicketGalleryModel;

constexpr auto kFields = describe<M>(
    "TicketGalleryModel",
    jsonField(&M::assetGalleryId, "asset_gallery_id", json::required()),
    jsonField(&M::ticketId,       "ticket_id",        json::required()),
    jsonField(&M::subject,        "subject",          json::required()),
    jsonField(&M::description,    "description",      json::required()),
    jsonField(&M::image,          "image",            json::required()),
    jsonField(&M::createdBy,      "created_by",       json::required()),
    jsonField(&M::createdDate,    "created_date",     json::required()));

} // namespace

TicketGalleryModel TicketGalleryModel::fromJson(const boost::json::object &json)
{
    return kFields.fromJson(json);
}

boost::json::object TicketGalleryModel::toJson() const
{
    return kFields.toJson(*this);
}
