#pragma once

// The water-leakage report's state: the seven filter levels the server
// offers one at a time (value type, company, building, tower, floor, office,
// device) and the report of the chosen device.
//
// filterType names the level the next options answer may fill: "init",
// "company" (only while the company level is on), "buildings", "towers",
// "floors", "offices", "datapoints", and "" once a device is chosen. An
// answer fills each level whose turn it is, selecting its first entry; each
// selection moves filterType on, empties the lower lists (their selections
// stay) and asks for the next level, and a device loads the report. An
// options answer for a request that a newer one superseded is dropped, and
// so is a report answer.
//
// Failures: a failed options request changes nothing but, while the report
// area still waits for its first outcome, shows the error with its message;
// a failed report load shows its message. An options answer that fills no
// level (e.g. "{}") ends the cascade: before any report was asked for, the
// area shows "No Records" instead of waiting for ever. Nothing here throws.

#include "app/controller/base_controller.h"
#include "app/controller/report_status.h"
#include "app/core/observable.h"
#include "app/data/model/advanced_reporting/water_leakage_options_model.h"
#include "app/data/service/advanced_report_service.h"

#include <QByteArray>
#include <QSize>

#include <array>
#include <memory>

class AdvancedReportRepository;

class AdvancedReportingController : public BaseController {
    Q_OBJECT
public:
    using Report = WaterLeakageAverageComparisionReportModel;
    using Status = ReportStatus<Report>;
    using Level = water_leakage::Level;
    using Item = water_leakage::Item;
    using Items = water_leakage::Items;

    explicit AdvancedReportingController(std::shared_ptr<AdvancedReportRepository> repository);

    void onInit() override;

    QString filterType() const { return _filterType; }
    bool companyDropdown() const { return _companyDropdown; }

    core::Observable<Status> status;
    core::Observable<std::shared_ptr<const Report>> report;

    core::Observable<Items> &list(Level level) { return _lists[size_t(level)]; }
    core::Observable<Item> &selection(Level level) { return _selections[size_t(level)]; }

    // The filter type a level's answer list fills, and the one its selection moves to.
    static QString fillValue(Level level);
    QString nextValue(Level level) const;

    // Sends the options request for the current filter type and selections
    // and applies the answer. Throws the request's failure.
    QCoro::Task<> initOptions();
    // Loads the report of the current selections into the status.
    QCoro::Task<> loadData();
    // The selections as the requests send them ("0" for none).
    AdvancedReportService::Selections selections() const;
    QString deviceSelection() const;

    QString shareFilePlusChart(const QByteArray &png, const QSize &screen);

private:
    QCoro::Task<> start();
    void watchLevel(Level level);
    void onSelection(Level level);
    void askForOptions();
    // Fills the levels whose turn it is; false when it filled none.
    bool apply(const WaterLeakageOptionsModel &answer);
    void cascadeStopped();
    void optionsFailed(const std::exception &error);

    std::shared_ptr<AdvancedReportRepository> _repository;
    QString _filterType = QStringLiteral("init");
    bool _companyDropdown = false;
    std::array<core::Observable<Items>, water_leakage::kLevelCount> _lists;
    std::array<core::Observable<Item>, water_leakage::kLevelCount> _selections;
    core::GenerationGuard _options;
    core::GenerationGuard _loads;
    bool _reportAsked = false;
};
