#pragma once

// The card-reader report's state: the year and month, the building
// structure cascade (complex, property, tower, floor, room), the card-reader
// devices of the chosen level, and the month and day answers behind the
// charts. The screens write the selections; everything else follows here.
//
// Choosing a level empties every lower level and selects its empty record,
// then loads the next level's list (which starts with its placeholder, e.g.
// "Select Tower") and the devices of the chosen level. An answer for a
// selection that has since changed is dropped, so a list never mixes two
// selections; the chosen devices that the new device list lacks are dropped
// with it. A year or month change loads the month report at once; the other
// selections take effect at the next report request (Submit) or drill-down.
//
// Failures: a failed building list ends the start (the period lists are not
// asked for); a failed level, period or device list leaves its list empty.
// A failed month or day request shows "Failed!" with its message and keeps
// the month chart, or leaves the day empty. Every failure is also kept in
// notice, which the screen shows over the month chart, so a page that could
// not load never looks merely empty; so is a month answer with nothing to
// draw and a complex list with nothing to choose. Nothing here throws.

#include "app/controller/base_controller.h"
#include "app/core/observable.h"
#include "app/data/model/access_reporting/access_reporting_model.h"
#include "app/data/repository/building_structure_source.h"
#include "app/data/service/access_reporting/access_reporting_service.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class AccessReportingRepository;

class AccessReportingController : public BaseController {
    Q_OBJECT
public:
    using Item = std::shared_ptr<const StructureItem>;
    using Items = std::vector<Item>;
    using Device = std::shared_ptr<const CardSwipeDevice>;
    using Devices = std::vector<Device>;
    using Report = std::shared_ptr<const AccessReportingModel>;
    using Year = std::shared_ptr<const YearList>;
    using Month = std::shared_ptr<const MonthList>;
    // Today's date on the device's local clock (a test pins it).
    using Clock = std::function<QDate()>;

    enum class Level { building, property, tower, floor, room };
    static constexpr int kLevelCount = 5;

    AccessReportingController(std::shared_ptr<AccessReportingRepository> repository,
                              std::shared_ptr<BuildingStructureSource> structure, Clock clock = {});

    // Starts the building list, then the years and months.
    void onInit() override;

    // What the screen says over the month chart: nothing, "No Records", or
    // the message of the last failure.
    struct Notice {
        enum class Kind { none, noRecords, failed };
        Kind kind = Kind::none;
        QString message;
        friend bool operator==(const Notice &, const Notice &) = default;
    };
    core::Observable<Notice> notice;

    // The answer behind the month chart and table; null until the first kept one.
    core::Observable<Report> monthReport;
    // The answer behind the day view; null while a day loads or had nothing.
    core::Observable<Report> dayReport;

    core::Observable<std::vector<Year>> yearList;
    core::Observable<Year> selectedYear{std::make_shared<const YearList>()};
    core::Observable<std::vector<Month>> monthList;
    core::Observable<Month> selectedMonth{std::make_shared<const MonthList>()};

    core::Observable<Items> buildingList;
    core::Observable<Item> selectedBuilding{emptyItem()};
    core::Observable<Items> propertyList;
    core::Observable<Item> selectedProperty{emptyItem()};
    core::Observable<Items> towerList;
    core::Observable<Item> selectedTower{emptyItem()};
    core::Observable<Items> floorList;
    core::Observable<Item> selectedFloor{emptyItem()};
    core::Observable<Items> roomList;
    core::Observable<Item> selectedRoom{emptyItem()};

    // The devices the device selector offers, and those chosen in it.
    core::Observable<Devices> deviceList;
    core::Observable<Devices> selectedDevices;

    core::Observable<Items> &list(Level level);
    core::Observable<Item> &selection(Level level);
    // "Select Complex", "Select Property", ... (fixed English texts).
    static QString placeholderName(Level level);
    // A new record with id 0 and no name.
    static Item emptyItem();

    // Fetches the month answer for the current selections; nothing while no
    // complex is chosen. Keeps it when its status is true and it has points.
    QCoro::Task<> getCardReaderReport();
    // Fetches one day (> 0) of the selected month into dayReport.
    QCoro::Task<> getCardReaderDrillDownReport(qint64 day);

    // The request of the current selections; the year and month fall back
    // to today's when their entry has no integer id.
    CardReaderQuery currentQuery(qint64 day) const;

    // Chooses the devices with these ids, in the order of the device list.
    void chooseDevices(const QStringList &ids);

private:
    QCoro::Task<> start();
    QCoro::Task<> getYears();
    QCoro::Task<> getMonths();
    QCoro::Task<> getLevel(Level level, core::GenerationGuard::Ticket ticket);
    QCoro::Task<> getDevices(qint64 id, SpaceType type, core::GenerationGuard::Ticket ticket);
    void onSelection(Level level, const Item &item);
    void reportFailure(const std::exception &error);
    void listFailed(const char *what, const std::exception &error);

    std::shared_ptr<AccessReportingRepository> _repository;
    std::shared_ptr<BuildingStructureSource> _structure;
    Clock _clock;
    // One guard per level list, one for the devices, one per report kind.
    std::array<core::GenerationGuard, kLevelCount> _listLoads;
    core::GenerationGuard _deviceLoads;
    core::GenerationGuard _monthLoads;
    core::GenerationGuard _dayLoads;
};
