#pragma once

// A module of the menu tree, as "/home-modules" sends it, and its stored form
// (type id 1).

#include "app/data/box/record_layout.h"

#include <QString>

#include <boost/json/object.hpp>

class HomeModulesListModel {
public:
    int id = 0;
    QString name = QStringLiteral("Unknown");
    // The tile picture's asset path below "assets".
    QString image;
    // 0: available; anything else: shown faded, cannot be opened.
    int status = 0;
    int galleryId = 0;
    int sortOrder = 0;
    QString description;
    bool isSelected = false;
    bool isFavourite = false;
    int userId = 0;
    int mobileAccess = 0;
    // The drawer's collapsed state of the branch; never stored.
    bool isHide = true;

    // Throws record::JsonError for a value of the wrong JSON type.
    static HomeModulesListModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;

    friend bool operator==(const HomeModulesListModel &, const HomeModulesListModel &) = default;
};

class HomeModulesListModelAdapter final : public record_layout::RecordAdapter<HomeModulesListModel> {
public:
    static constexpr int kTypeId = 1;

    HomeModulesListModelAdapter();
};
