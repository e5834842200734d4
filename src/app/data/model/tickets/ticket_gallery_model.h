#pragma once

// One picture of a ticket's gallery. "image" is the picture as standard
// Base64 without any prefix; the empty text means the row has no picture.

#include <QString>

#include <boost/json/object.hpp>

struct TicketGalleryModel {
    qint64 assetGalleryId = 0; // the key of the full-size picture
    qint64 ticketId = 0;
    QString subject;
    QString description;
    QString image;
    QString createdBy;
    QString createdDate;

    // Every key is required; throws record::JsonError.
    static TicketGalleryModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};
