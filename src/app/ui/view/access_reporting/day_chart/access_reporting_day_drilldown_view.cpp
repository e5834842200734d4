/*
 * Fetches one day's report through the shared controller and shows the outcome. The constructor
 * lays out the title bar and body, shows the loading state and starts the request; when it ends,
 * showResult() reads the controller's dayReport and fills the body. The summary pop-up reads that
 * same dayReport, so chart and table share one source.
 */
#include "app/ui/view/access_reporting/day_chart/access_reporting_day_drilldown_view.h"

#include "app/controller/access_reporting/access_reporting_controller.h"
#include "app/core/registry.h"
#include "app/ui/view/access_reporting/report_chart.h"
#include "app/ui/view/access_reporting/table_report_popup.h"
#include "app/ui/widget/app_bar_button.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/report_status_area.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

AccessReportingDrillDownReportView::AccessReportingDrillDownReportView(qint64 day, const QString &title,
                                                                       QWidget *parent)
    : QWidget(parent), _day(day), _controller(core::Registry::findShared<AccessReportingController>()),
      _body(new ReportStatusArea),
      _summary(appBarButton(QStringLiteral("daySummaryButton"), MaterialGlyph::summarize,
                            &AppLocalizations::daySummary))
{
    setObjectName(QStringLiteral("accessReportingDayView"));
    auto *column = new QVBoxLayout(this);
    auto *appBar = new QHBoxLayout;
    appBar->addWidget(new ReportTitle(title), 1);
    connect(_summary, &QToolButton::clicked, this, &AccessReportingDrillDownReportView::openDaySummary);
    appBar->addWidget(_summary);
    column->addLayout(appBar);
    column->addWidget(_body, 15);
    column->addSpacing(10);
    setMinimumSize(480, 320);

    _body->showLoading();
    // The state travels as parameters, which are copied into the coroutine's frame; captures would
    // die with the temporary lambda while the request is still waiting. The shared pointer keeps
    // the controller alive until the end, and the QPointer turns null if the view is deleted
    // meanwhile.
    [](QPointer<AccessReportingDrillDownReportView> self,
       std::shared_ptr<AccessReportingController> controller, qint64 day) -> QCoro::Task<> {
        co_await controller->getCardReaderDrillDownReport(day);
        if (self)
            self->showResult();
    }(this, _controller, day);
}

void AccessReportingDrillDownReportView::showResult()
{
    const auto &report = _controller->dayReport();
    if (report)
        _body->showContent(
            access_reporting::reportChart(*report, this, QString::fromLatin1(kChartKey), false));
    else
        _body->showMessage(localizedTexts(this).noRecords());
    // Set before the signal, so a slot that asks isLoaded() gets true.
    _loaded = true;
    emit loaded();
}

void AccessReportingDrillDownReportView::openDaySummary()
{
    const auto controller = _controller;
    auto *popup = new PopupDialogWidget(
        localizedTexts(this).hour(),
        [controller] { return access_reporting::hourRows(controller->dayReport().get()); }, this);
    // Rebuilds the table when dayReport changes, so a pop-up opened before the answer arrives can
    // fill in later.
    controller->dayReport.watch(popup, [popup](const auto &) { popup->rebuildRows(); });
    popup->showPopup();
}
