#pragma once

// The body that attaches a picture to a ticket, and its answer. "image" is a
// data URL: a media-type prefix and the standard Base64 of the bytes.

#include "app/data/model/userauth/logout_response_model.h"

#include <QByteArray>
#include <QString>

#include <boost/json/object.hpp>

struct TicketAddImagesModel {
    qint64 ticketId = 0;
    QString image;

    // "ticket_id", "image", in that order.
    boost::json::object toJson() const;

    // "data:image/jpeg;base64," and the padded Base64 of the bytes as they
    // are, whatever picture format they hold: the prefix the server expects.
    static QString dataUrl(const QByteArray &bytes);
};

using TicketAddImagesResponseModel = LogoutResponseModel;
