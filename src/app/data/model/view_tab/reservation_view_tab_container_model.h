#pragma once

// A view-tab container (second level of the menu tree), as
// "/reservation-view-tab-container" sends it, and its stored form (type id 2).

#include "boxstore/type_adapter.h"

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

    // Throws menu_json::JsonFieldError for a missing required key or a value
    // of the wrong JSON type.
    static ReservationViewTabContainerModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;

    friend bool operator==(const ReservationViewTabContainerModel &,
                           const ReservationViewTabContainerModel &) = default;
};

class ReservationViewTabContainerModelAdapter
    : public boxstore::TypeAdapterFor<ReservationViewTabContainerModel> {
public:
    static constexpr int kTypeId = 2;
    static constexpr int kFieldCount = 11;

    int typeId() const override { return kTypeId; }
    void write(boxstore::BinaryWriter &writer, const ReservationViewTabContainerModel &value) const override;
    ReservationViewTabContainerModel read(boxstore::BinaryReader &reader) const override;
};
