/*
 * Shows the water-leakage chart and opens its filters. The view's state object holds the
 * controller and the report area; the area follows the controller's status and calls back for a
 * chart widget drawn from the report. The same chart key is used for drawing and for sharing,
 * which is how the picture to export is found again.
 */
#include "app/ui/view/advanced_reporting/advanced_reporting_view.h"

#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/core/registry.h"
#include "app/l10n/language_follower.h"
#include "app/ui/view/advanced_reporting/advanced_reporting_filters.h"
#include "app/ui/view/reports/report_view_state.h"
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

class _AdvancedReportViewState : public ReportViewState<AdvancedReportingController> {
public:
    using ReportViewState::ReportViewState;

    // Becomes null by itself when the body that owns the area is deleted, so area() cannot return
    // a dangling pointer.
    QPointer<ReportStatusArea> area;

protected:
    QWidget *makeBody() override
    {
        auto *body = new QWidget;
        area = new ReportStatusArea;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(8, 8, 8, 8);
        column->addWidget(area);
        return body;
    }

    // Needs the area that makeBody() creates, so the body must be made first.
    void showStatus() override
    {
        QWidget *from = view();
        area->follow(controller->status(), localizedTexts(from).noRecords(), [this, from]() -> QWidget * {
            // The report is read when the area asks for the chart, not when following starts. Null
            // means there is nothing to draw.
            const auto &report = controller->report();
            if (!report || report->chartData.empty())
                return nullptr;
            // Only the first chart and the first sample list are drawn. Without samples the points
            // stay empty and the chart is drawn all the same.
            report_chart::Points points;
            if (!report->chartSampleData.empty())
                points = report->chartSampleData.front();
            return report_chart::draw(*report->chartData.front(), points, from,
                                      QString::fromLatin1(AdvancedReportView::kChartKey));
        });
    }
};

// The state is built in this constructor's body because createState() is virtual: called from the
// base's constructor, it would not reach the override here.
AdvancedReportView::AdvancedReportView(QWidget *parent)
    : SampleView(QStringLiteral("advancedReportView"), parent)
{
    setObjectName(QStringLiteral("advancedReportView"));
    // Built now, not on the first show: the page connects to the controller at once.
    ensureBuilt();
    // The chart's own words (the legend of day and night readings) follow a
    // language switch: it is drawn again.
    l10n::followLanguage(this, [this] { rebuild(); });
}

std::unique_ptr<ViewState> AdvancedReportView::createState() const
{
    return std::make_unique<_AdvancedReportViewState>(
        core::Registry::findShared<AdvancedReportingController>());
}

std::shared_ptr<AdvancedReportingController> AdvancedReportView::controller() const
{
    // The cast holds because createState() makes no other type of state; a null state stays null
    // and is checked below.
    const auto *made = static_cast<const _AdvancedReportViewState *>(state());
    return made ? made->controller : nullptr;
}

ReportStatusArea *AdvancedReportView::area() const
{
    const auto *made = static_cast<const _AdvancedReportViewState *>(state());
    return made ? made->area.data() : nullptr;
}

void AdvancedReportView::openFilters()
{
    // The pointer clears itself when the sheet is destroyed; until then a further call opens no
    // second one.
    if (_sheet)
        return;
    const bool mobile = platform::isMobile();
    _sheet = BottomSheet::open(buildLeakageFilters(), this,
                               mobile ? BottomSheet::Mode::ModalSheet : BottomSheet::Mode::SidePanel);
    // Multiplied before dividing, as 3 / 4 alone is 0 in integers: a window 800 high gives a panel
    // of 600.
    if (mobile)
        _sheet->panel()->setFixedHeight(window()->height() * 3 / 4);
}

void AdvancedReportView::renderChartAsImage()
{
    // No picture, or no controller below, ends the call without sharing anything.
    const std::optional<QByteArray> png = renderChartAsPng(QString::fromLatin1(kChartKey));
    if (!png)
        return;
    const auto shown = controller();
    if (!shown)
        return;
    // Without a screen the controller gets an invalid size, not a guessed one.
    const QSize screenSize = screen() ? screen()->size() : QSize();
    shown->shareFilePlusChart(*png, screenSize);
}

void AdvancedReportView::changeEvent(QEvent *event)
{
    SampleView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        rebuild();
}
