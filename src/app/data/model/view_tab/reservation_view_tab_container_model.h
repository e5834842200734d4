#pragma once

// A view-tab container (second level of the menu tree), as
// "/reservation-view-tab-container" sends it, and its stored form (type id 2).

#include "app/data/box/record_layout.h"

#include <QString>

#include <boost/json/object.hpp>

class ReservationViewTabContainerModel {
public:
    int show = 0;
    int order = 0;
    QString title;
    // The module (HomeModulesListModel::id) the container belongs to.
    int moduleId = 0;
    int webAccess = 0;
    int containerId = 0;
    int mobileAccess = 0;
    int tabletAccess = 0;
    bool isSelected = false;
    bool isFavourite = false;
    int userId = 0;
    // The drawer's collapsed state of the branch; never stored.
    bool isHide = true;

    // Throws record::JsonError for a missing required key or a value
    // of the wrong JSON type.
    static ReservationViewTabContainerModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;

    friend bool operator==(const ReservationViewTabContainerModel &,
                           const ReservationViewTabContainerModel &) = default;
};

class ReservationViewTabContainerModelAdapter final : public record_layout::RecordAdapter<ReservationViewTabContainerModel> {
public:
    static constexpr int kTypeId = 2;

    ReservationViewTabContainerModelAdapter();
};
