/*
 * Shows the controller's notice and month report and redraws when they change. The view keeps no
 * report data itself: makeChart() and showNotice() read the controller afresh at each call,
 * whether a watch, a theme or language change or the constructor led to them. The filters act on
 * the same shared controller, so a report fetched by Submit reaches the chart through the
 * monthReport watch and not through the panel.
 */
#include "app/ui/view/access_reporting/month_chart/access_reporting_month_view.h"

#include "app/controller/access_reporting/access_reporting_controller.h"
#include "app/core/registry.h"
#include "app/ui/view/access_reporting/month_chart/access_reporting_filters.h"
#include "app/ui/view/access_reporting/report_chart.h"
#include "app/ui/view/access_reporting/table_report_popup.h"
#include "app/ui/widget/bottom_sheet.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/message_label.h"
#include "platform/platform.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

AccessReportingView::AccessReportingView(QWidget *parent)
    : QWidget(parent), _controller(core::Registry::findShared<AccessReportingController>()),
      _chartCard(new QFrame), _chartColumn(new QVBoxLayout(_chartCard)), _notice(new MessageLabel)
{
    setObjectName(QStringLiteral("accessReportingView"));
    auto *row = new QHBoxLayout(this);
    _chartCard->setObjectName(QStringLiteral("chartCard"));
    _chartCard->setFrameShape(QFrame::StyledPanel);
    row->addWidget(_chartCard, 4);
    if (!platform::isMobile()) {
        _filters = new AccessReportingFilters(_controller);
        row->addWidget(_filters, 2);
    }
    _notice->setObjectName(QStringLiteral("accessReportingNotice"));
    _chartColumn->addWidget(_notice);
    _controller->notice.watch(this, [this](const auto &) { showNotice(); });
    showNotice();
    // The first chart is made after the notice has been added, because makeChart() appends to the
    // column and the notice has to stand above it.
    _controller->monthReport.watch(this, [this](const auto &) { makeChart(); });
    makeChart();
}

void AccessReportingView::showNotice()
{
    using Kind = AccessReportingController::Notice::Kind;
    const AccessReportingController::Notice &notice = _controller->notice();
    // Only noRecords has a text of its own in the interface's language; the other kinds show the
    // message the notice carries.
    _notice->setMessage(notice.kind == Kind::noRecords ? localizedTexts(this).noRecords() : notice.message);
    _notice->setProperty("failed", notice.kind == Kind::failed);
    _notice->setVisible(notice.kind != Kind::none);
}

void AccessReportingView::makeChart()
{
    // deleteLater() waits for the event loop, so the old chart is hidden at once; otherwise both
    // would show until then. The delay also lets a handler of the old chart that led here finish
    // first.
    if (_chart) {
        _chart->hide();
        _chart->deleteLater();
    }
    const auto &report = _controller->monthReport();
    _chart = report ? access_reporting::reportChart(*report, this, QString::fromLatin1(kChartKey), true)
                    : access_reporting::emptyMonthChart(this, QString::fromLatin1(kChartKey));
    _chartColumn->addWidget(_chart);
}

void AccessReportingView::openMonthSummary()
{
    const auto controller = _controller;
    auto *popup = new PopupDialogWidget(
        localizedTexts(this).day(),
        [controller] { return access_reporting::monthRows(controller->monthReport().get()); }, this);
    controller->monthReport.watch(popup, [popup](const auto &) { popup->rebuildRows(); });
    popup->showPopup();
}

void AccessReportingView::openFilterSheet()
{
    // One sheet at a time. _sheet is a QPointer, so it turns null when the sheet is deleted and
    // the next call opens a new one.
    if (_sheet)
        return;
    auto *filters = new AccessReportingFilters(_controller);
    // applyWidth() reaches only the desktop panel, so the sheet's filters get their form here.
    filters->setWide(isWide(window()->width()));
    _sheet = BottomSheet::open(filters, this, BottomSheet::Mode::ModalSheet);
    connect(filters, &AccessReportingFilters::submitted, _sheet, &BottomSheet::dismiss);
}

void AccessReportingView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

// Goes by the window's width, not this view's: 1600 hides the labels, 1601 shows them. On mobile
// there is no panel and nothing happens.
void AccessReportingView::applyWidth()
{
    if (_filters)
        _filters->setWide(isWide(window()->width()));
}

void AccessReportingView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The chart is drawn in the theme's colours and with the language's axis titles.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LocaleChange)
        makeChart();
}
