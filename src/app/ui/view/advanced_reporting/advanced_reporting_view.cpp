#include "app/ui/view/advanced_reporting/advanced_reporting_view.h"

#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/core/registry.h"
#include "app/ui/view/advanced_reporting/advanced_reporting_filters.h"
#include "app/ui/widget/bottom_sheet.h"
#include "app/ui/widget/chart_image.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/report_chart_draw.h"
#include "app/ui/widget/report_status_area.h"
#include "platform/platform.h"

#include <QEvent>
#include <QFrame>
#include <QScreen>
#include <QVBoxLayout>

AdvancedReportView::AdvancedReportView(QWidget *parent)
    : QWidget(parent), _controller(core::Registry::findShared<AdvancedReportingController>()),
      _area(new ReportStatusArea)
{
    setObjectName(QStringLiteral("advancedReportView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(_area);
    _controller->status.watch(this, [this](const auto &) { showStatus(); });
    showStatus();
}

void AdvancedReportView::showStatus()
{
    using Kind = AdvancedReportingController::Status::Kind;
    const auto &status = _controller->status();
    switch (status.kind) {
    case Kind::loading:
        _area->showLoading();
        break;
    case Kind::empty:
        _area->showMessage(localizedTexts(this).noRecords());
        break;
    case Kind::error:
        _area->showMessage(status.message);
        break;
    case Kind::success: {
        const auto &report = _controller->report();
        if (!report || report->chartData.empty()) {
            _area->showMessage(localizedTexts(this).noRecords());
            break;
        }
        report_chart::Points points;
        if (!report->chartSampleData.empty())
            points = report->chartSampleData.front();
        _area->showContent(
            report_chart::draw(*report->chartData.front(), points, this, QString::fromLatin1(kChartKey)));
        break;
    }
    }
}

void AdvancedReportView::openFilters()
{
    if (_sheet)
        return;
    const bool mobile = platform::isMobile();
    _sheet = BottomSheet::open(buildLeakageFilters(), this,
                               mobile ? BottomSheet::Mode::ModalSheet : BottomSheet::Mode::SidePanel);
    if (mobile)
        _sheet->panel()->setFixedHeight(window()->height() * 3 / 4);
}

void AdvancedReportView::renderChartAsImage()
{
    const std::optional<QByteArray> png = renderChartAsPng(QString::fromLatin1(kChartKey));
    if (!png)
        return;
    const QSize screenSize = screen() ? screen()->size() : QSize();
    _controller->shareFilePlusChart(*png, screenSize);
}

void AdvancedReportView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        showStatus();
}
