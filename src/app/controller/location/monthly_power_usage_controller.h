#pragma once

// The monthly power usage screen's state. It runs in one of two modes, fixed
// when it starts:
// - filter mode: fetches the building, month and year lists, chooses the
//   first building and the two calendar months before the current one, and
//   loads the comparison table whenever one of the five choices changes;
// - alert mode (the page was opened with a "notificationAlertId" that is not
//   0): loads that alert's table once and has no choices.
//
// Failures show the error status with their message; the sync action retries
// the filters when they failed, else reloads the table (in filter mode), or
// the alert's table when it failed. Answers for choices since left are dropped.

#include "app/controller/base_controller.h"
#include "app/controller/load_status.h"
#include "app/controller/location/power_usage_selection.h"
#include "app/core/observable.h"
#include "app/data/model/location/monthly_power_usage_model.h"
#include "app/data/model/location/power_usage_filter_items.h"
#include "app/data/service/location/annual_power_usage_service.h"

#include <QDate>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class AnnualPowerUsageRepository;

class MonthlyPowerUsageController : public BaseController {
    Q_OBJECT
public:
    using Status = LoadStatus<std::shared_ptr<MonthlyPowerUsageModel>>;
    // An alert id argument that is no whole number.
    static inline const QString kInvalidAlertId = QStringLiteral("Invalid notificationAlertId");
    template <class T> using Items = std::vector<std::shared_ptr<T>>;
    // Today's date on the device.
    using Clock = std::function<QDate()>;

    // arguments: the opening page's route arguments.
    MonthlyPowerUsageController(std::shared_ptr<AnnualPowerUsageRepository> repository,
                                QVariantMap arguments = {}, Clock clock = &QDate::currentDate);

    void onInit() override;

    // Sets the four defaults from the clock: the month before the current one
    // and the month before that, with their years. Month names are English,
    // as the server's "month_list" names are.
    void calculateMonthsAndYearsFromCurrentDate();
    QCoro::Task<> getFilter();
    // Filter mode: the table of the five choices; nothing while one is missing.
    QCoro::Task<> loadData();
    // Alert mode: the table of the alert.
    QCoro::Task<> loadDataNotification();
    QCoro::Task<> sync();

    bool isAlertMode() const { return notificationAlertId != 0; }

    core::Observable<Status> status;
    core::Observable<std::shared_ptr<MonthlyPowerUsageModel>> monthlyPowerUsageModel;
    core::Observable<Items<UserBuildingsList>> userBuildingsList;
    core::Observable<std::shared_ptr<UserBuildingsList>> selectedUserBuilding;
    core::Observable<Items<MonthList>> monthList1;
    core::Observable<std::shared_ptr<MonthList>> selectedMonth1;
    core::Observable<Items<YearList>> yearList1;
    core::Observable<std::shared_ptr<YearList>> selectedYear1;
    core::Observable<Items<MonthList>> monthList2;
    core::Observable<std::shared_ptr<MonthList>> selectedMonth2;
    core::Observable<Items<YearList>> yearList2;
    core::Observable<std::shared_ptr<YearList>> selectedYear2;

    power_usage::ScreenState screen;

    QString defaultMonth1 = QStringLiteral("0");
    QString defaultYear1 = QStringLiteral("0");
    QString defaultMonth2 = QStringLiteral("0");
    QString defaultYear2 = QStringLiteral("0");
    qint64 notificationAlertId = 0;

private:
    QCoro::Task<> load(MonthlyPowerUsageQuery query);

    std::shared_ptr<AnnualPowerUsageRepository> _repository;
    QVariantMap _arguments;
    Clock _clock;
    core::GenerationGuard _loads;
    bool _filtersFailed = false;
    bool _alertFailed = false;
};
