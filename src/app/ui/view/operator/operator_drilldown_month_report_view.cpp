/*
 * Shows one month's operator chart with share and refresh buttons. The constructor builds the bar
 * and the body and starts the first load; load runs a coroutine on the shared controller, and
 * showResult then reads the month record back from that controller and puts a chart or a message
 * in the body. The result sits in the controller and not in the view, so a counter decides which
 * finished load may draw.
 */
#include "app/ui/view/operator/operator_drilldown_month_report_view.h"

#include "app/controller/operator/operator_report_controller.h"
#include "app/core/registry.h"
#include "app/ui/view/operator/operator_report_view.h"
#include "app/ui/widget/app_bar_button.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/report_chart_draw.h"
#include "app/ui/widget/report_status_area.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
Q_LOGGING_CATEGORY(lcOperatorView, "brevalo.operator_report.view")
}

OperatorDrillDownMonthReportView::OperatorDrillDownMonthReportView(const QString &yearMonth, QWidget *parent)
    : QWidget(parent), _yearMonth(yearMonth),
      _controller(core::Registry::findShared<OperatorReportController>()), _body(new ReportStatusArea)
{
    setObjectName(QStringLiteral("operatorMonthView"));
    _share =
        appBarButton(QStringLiteral("shareButton"), MaterialGlyph::share, &AppLocalizations::shareThisReport);
    _refresh = appBarButton(QStringLiteral("refreshButton"), MaterialGlyph::refresh,
                            &AppLocalizations::syncWithServer);
    connect(_share, &QToolButton::clicked, this, &OperatorDrillDownMonthReportView::share);
    connect(_refresh, &QToolButton::clicked, this, &OperatorDrillDownMonthReportView::refresh);
    auto *column = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(_share);
    bar->addWidget(_refresh);
    column->addLayout(bar);
    column->addWidget(_body, 15);
    column->addSpacing(10);
    setMinimumSize(560, 360);
    load(true);
}

void OperatorDrillDownMonthReportView::load(bool useCache)
{
    _body->showLoading();
    _loaded = false;
    // Each load takes a new number: if refresh starts load 2 while load 1 still waits, load 1
    // returns with 1 against a _pending of 2 and draws nothing.
    const int pending = ++_pending;
    // Everything goes in as parameters, not captures: a coroutine copies its parameters into its
    // frame, while captures would die with this temporary lambda at the end of the statement. The
    // shared pointer keeps the controller alive over the wait, and the QPointer turns null if the
    // view goes.
    [](QPointer<OperatorDrillDownMonthReportView> self, std::shared_ptr<OperatorReportController> controller,
       bool useCache, QString yearMonth, int pending) -> QCoro::Task<> {
        bool failed = false;
        try {
            co_await controller->loadMonthlyData(useCache, yearMonth);
        } catch (const std::exception &error) {
            qCWarning(lcOperatorView) << "Month drill-down failed:" << error.what();
            failed = true;
        }
        // Only the latest load of this view shows.
        if (self && self->_pending == pending)
            self->showResult(failed);
    }(this, _controller, useCache, _yearMonth, pending);
}

void OperatorDrillDownMonthReportView::showResult(bool failed)
{
    const auto &record = _controller->monthReportModel();
    if (failed || !record || record->chartData.empty()) {
        _body->showMessage(localizedTexts(this).noRecords());
    } else {
        report_chart::Points points;
        // Without a list the points stay at the variant's empty state, and the chart is still
        // drawn.
        if (const auto *list = record->points())
            points = *list;
        _body->showContent(
            report_chart::draw(*record->chartData.front(), points, this, QString::fromLatin1(kChartKey)));
    }
    // Set after a failure too: it says that the load has ended, not that there is a chart.
    _loaded = true;
    emit loaded();
}

void OperatorDrillDownMonthReportView::share()
{
    operator_report::shareChart(*_controller, QString::fromLatin1(kChartKey), this);
}

void OperatorDrillDownMonthReportView::refresh()
{
    load(false);
}
