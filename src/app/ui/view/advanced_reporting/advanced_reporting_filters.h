#pragma once

// The water-leakage report's filter dropdowns, one per level: a framed box
// with the level's caption over a dropdown of the level's entries, showing
// the level's selection (nothing while it has none). Choosing an entry
// selects it in the controller, which reloads the levels below or, for a
// device, the report. A level without entries shows its caption and an
// empty, disabled dropdown. The company level shows only while the
// controller's company flag is on when the dropdown is built.

#include "app/data/model/advanced_reporting/water_leakage_options_model.h"

#include <QFrame>

#include <memory>

class AdvancedReportingController;
class QComboBox;
class QLabel;

class LeakageLevelDropdown : public QFrame {
    Q_OBJECT
public:
    LeakageLevelDropdown(water_leakage::Level level, QWidget *parent = nullptr);

    water_leakage::Level level() const { return _level; }
    QLabel *caption() const { return _caption; }
    // Null for a company level that is not shown.
    QComboBox *box() const { return _box; }

private:
    water_leakage::Level _level;
    std::shared_ptr<AdvancedReportingController> _controller;
    QLabel *_caption = nullptr;
    QComboBox *_box = nullptr;
};

#define BREVALO_LEAKAGE_DROPDOWN(Name, Member)                                                               \
    class Name : public LeakageLevelDropdown {                                                               \
    public:                                                                                                  \
        explicit Name(QWidget *parent = nullptr)                                                             \
            : LeakageLevelDropdown(water_leakage::Level::Member, parent)                                     \
        {                                                                                                    \
        }                                                                                                    \
    };
BREVALO_LEAKAGE_DROPDOWN(BvoValueTypeListFilterDropdown, valueType)
BREVALO_LEAKAGE_DROPDOWN(CompanyListFilterDropdown, company)
BREVALO_LEAKAGE_DROPDOWN(BuildingListFilterDropdown, building)
BREVALO_LEAKAGE_DROPDOWN(BuildingTowerListFilterDropdown, tower)
BREVALO_LEAKAGE_DROPDOWN(BuildingFloorListFilterDropdown, floor)
BREVALO_LEAKAGE_DROPDOWN(BuildingOfficeListFilterDropdown, office)
BREVALO_LEAKAGE_DROPDOWN(DeviceListFilterDropdown, device)
#undef BREVALO_LEAKAGE_DROPDOWN

// The seven dropdowns one under the other, in level order.
QWidget *buildLeakageFilters();
