#pragma once

// A view-tab group (a leaf of the menu tree; each opens one page), as
// "/reservation-view-tab-group" sends it, and its stored form (type id 3).

#include "app/data/box/record_layout.h"

#include <QString>

#include <boost/json/object.hpp>

class ReservationViewTabGroupModel {
public:
    int show = 0;
    int order = 0;
    QString title = QStringLiteral("Unknown");
    QString htmlId;
    int groupId = 0;
    int moduleId = 0;
    QString htmlClass;
    int webAccess = 0;
    // The container (ReservationViewTabContainerModel::containerId) of the group.
    int containerId = 0;
    int mobileAccess = 0;
    int tabletAccess = 0;
    int softwareCompType = 0;
    bool isSelected = false;
    bool isFavourite = false;
    int userId = 0;
    // The server's count of the items behind the group.
    int count = 0;

    // Throws record::JsonError for a missing required key or a value
    // of the wrong JSON type.
    static ReservationViewTabGroupModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;

    friend bool operator==(const ReservationViewTabGroupModel &,
                           const ReservationViewTabGroupModel &) = default;
};

class ReservationViewTabGroupModelAdapter final : public record_layout::RecordAdapter<ReservationViewTabGroupModel> {
public:
    static constexpr int kTypeId = 3;

    ReservationViewTabGroupModelAdapter();
};
