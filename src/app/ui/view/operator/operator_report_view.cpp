#include "app/ui/view/operator/operator_report_view.h"

#include "app/controller/operator/operator_report_controller.h"
#include "app/core/registry.h"
#include "app/ui/widget/chart_image.h"
#include "app/ui/widget/choice_box.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/report_chart_draw.h"
#include "app/ui/widget/report_status_area.h"
#include "platform/platform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace {

void smallEntries(QComboBox *box)
{
    QFont font = box->font();
    font.setPixelSize(11);
    box->setFont(font);
    box->setMinimumContentsLength(16);
    // As wide as the longest name where the window has room (sized on first show, an empty
    // box stayed ~144 px and cut names); down to 16 characters where it has not.
    box->setMinimumWidth(box->minimumSizeHint().width());
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

} // namespace

ContractFilterDropdown::ContractFilterDropdown(std::shared_ptr<OperatorReportController> controller,
                                               QWidget *parent)
    : QComboBox(parent), _controller(std::move(controller))
{
    setObjectName(QStringLiteral("contractFilterDropdown"));
    smallEntries(this);
    choice_box::bind<OperatorReportController::Contract>(
        this, _controller->contracts, _controller->selectedContract,
        [](const OperatorReportController::Contract &contract) { return contract->contractsName; });
}

ReportFilterDropdown::ReportFilterDropdown(std::shared_ptr<OperatorReportController> controller,
                                           QWidget *parent)
    : QComboBox(parent), _controller(std::move(controller))
{
    setObjectName(QStringLiteral("reportFilterDropdown"));
    smallEntries(this);
    choice_box::bind<OperatorReportController::Report>(
        this, _controller->reports, _controller->selectedReport,
        [](const OperatorReportController::Report &report) { return report->reportName; });
}

OperatorReportView::OperatorReportView(QWidget *parent)
    : QWidget(parent), _controller(core::Registry::findShared<OperatorReportController>()),
      _filters(new QWidget), _contracts(new ContractFilterDropdown(_controller)),
      _reports(new ReportFilterDropdown(_controller)), _band(new ReportStatusArea)
{
    setObjectName(QStringLiteral("operatorReportView"));
    auto *column = new QVBoxLayout(this);
    auto *row = new QHBoxLayout(_filters);
    row->addStretch(1);
    row->addWidget(_contracts);
    row->addStretch(1);
    row->addWidget(_reports);
    row->addStretch(1);
    column->addWidget(_filters, 2);
    column->addWidget(_band, 15);
    column->addSpacing(10);
    _controller->status.watch(this, [this](const auto &) { showStatus(); });
    showStatus();
}

void OperatorReportView::showStatus()
{
    using Kind = OperatorReportController::Status::Kind;
    const OperatorReportController::Status &status = _controller->status();
    switch (status.kind) {
    case Kind::loading:
        _band->showLoading();
        break;
    case Kind::empty:
        _band->showMessage(localizedTexts(this).noRecords());
        break;
    case Kind::error:
        _band->showMessage(status.message);
        break;
    case Kind::success: {
        const auto &report = _controller->reportModel();
        if (!report || report->chartData.empty()) {
            _band->showMessage(localizedTexts(this).noRecords());
            break;
        }
        report_chart::Points points;
        if (const auto *list = report->points())
            points = *list;
        _band->showContent(report_chart::draw(*report->chartData.front(), points, this,
                                              QString::fromLatin1(kChartKey), true));
        break;
    }
    }
}

void OperatorReportView::share()
{
    operator_report::shareChart(*_controller, QString::fromLatin1(kChartKey), this);
}

void OperatorReportView::refresh()
{
    _controller->loadData(false);
}

void OperatorReportView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFilters();
}

void OperatorReportView::placeFilters()
{
    // Mobile in landscape gives the whole height to the chart.
    const bool landscape = width() > height();
    _filters->setVisible(!(platform::isMobile() && landscape));
}

namespace operator_report {

void shareChart(OperatorReportController &controller, const QString &chartKey, QWidget *from)
{
    const std::optional<QByteArray> png = renderChartAsPng(chartKey);
    if (!png)
        return;
    const QSize screen = from && from->screen() ? from->screen()->size() : QSize();
    controller.shareFilePlusChart(*png, screen);
}

} // namespace operator_report

void OperatorReportView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        showStatus();
}
