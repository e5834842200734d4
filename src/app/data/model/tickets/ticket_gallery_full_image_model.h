#pragma once

// A gallery picture at full size. "status" has no default: an answer
// without it is not a full-image answer.

#include <QString>

#include <boost/json/object.hpp>

struct TicketGalleryFullImageModel {
    bool status = false;
    QString subject;
    QString image; // standard Base64 without prefix; empty: no picture

    // Every key is required; throws record::JsonError.
    static TicketGalleryFullImageModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};
