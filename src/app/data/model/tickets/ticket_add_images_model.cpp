/*
 * Builds the request body for a ticket picture, and the data URL that the caller has to put into
 * "image" beforehand.
 */
#include "app/data/model/tickets/ticket_add_images_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = TicketAddImagesModel;

constexpr auto kFields = describe<M>(
    "TicketAddImagesModel",
    jsonField(&M::ticketId, "ticket_id", json::required()),
    jsonField(&M::image,    "image",     json::required()));

} // namespace

boost::json::object TicketAddImagesModel::toJson() const
{
    return kFields.toJson(*this);
}

QString TicketAddImagesModel::dataUrl(const QByteArray &bytes)
{
    // Base64 is plain ASCII, so Latin-1 loses nothing; the single byte "M" gives
    // "data:image/jpeg;base64,TQ==".
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}
