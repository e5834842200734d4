/*
 * Puts two filter dropdowns above a report band and keeps the band in step with the controller's
 * status. The view holds none of these widgets itself: its state object makes them, and the view's
 * accessors reach through that state and give null when there is none. A status change rebuilds
 * through the state's watch, while language and theme changes rebuild from the view. A resize only
 * decides whether the filters show. The chart key ties the drawn chart to sharing, which finds the
 * chart again by that key.
 */
#include "app/ui/view/operator/operator_report_view.h"

#include "app/controller/operator/operator_report_controller.h"
#include "app/core/registry.h"
#include "app/l10n/language_follower.h"
#include "app/ui/view/reports/report_view_state.h"
#include "app/ui/widget/chart_image.h"
#include "app/ui/widget/choice_box.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/report_chart_draw.h"
#include "app/ui/widget/report_status_area.h"
#include "platform/platform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Shared by both dropdowns. The order matters: the font and the 16-character minimum come first,
// because the minimum width is measured from them.
void smallEntries(QComboBox *box)
{
    QFont font = box->font();
    font.setPixelSize(11);
    box->setFont(font);
    box->setMinimumContentsLength(16);
    // As wide as the longest name where the window has room (sized on first show, an empty
    // box stayed ~144 px and cut names); down to 16 characters where it has not.
    box->setMinimumWidth(box->minimumSizeHint().width());
    // The preferred width follows the entries as they arrive, while the minimum set above still
    // lets a narrow layout squeeze the box.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

} // namespace

ContractFilterDropdown::ContractFilterDropdown(std::shared_ptr<OperatorReportController> controller,
                                               QWidget *parent)
    : QComboBox(parent), _controller(std::move(controller))
{
    // The parameter has been moved from by now and is empty, so the body has to use _controller.
    // Holding it as a shared pointer keeps the bound list and selection alive while the box
    // exists.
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
    // As in the contract box, only _controller is usable here, not the moved-from parameter.
    setObjectName(QStringLiteral("reportFilterDropdown"));
    smallEntries(this);
    choice_box::bind<OperatorReportController::Report>(
        this, _controller->reports, _controller->selectedReport,
        [](const OperatorReportController::Report &report) { return report->reportName; });
}

// The state keeps its widgets in QPointers because the widget tree owns them: if the body is
// deleted first, the accessors read null instead of a dangling pointer.
class _OperatorReportViewState : public ReportViewState<OperatorReportController> {
public:
    using ReportViewState::ReportViewState;

    QPointer<QWidget> filters;
    QPointer<ContractFilterDropdown> contracts;
    QPointer<ReportFilterDropdown> reports;
    QPointer<ReportStatusArea> band;

protected:
    QWidget *makeBody() override
    {
        auto *body = new QWidget;
        filters = new QWidget;
        contracts = new ContractFilterDropdown(controller);
        reports = new ReportFilterDropdown(controller);
        // Read by what they choose, their entries as their values (the body
        // is built again at a language switch).
        contracts->setAccessibleName(localizedTexts(view()).contract());
        reports->setAccessibleName(localizedTexts(view()).report());
        band = new ReportStatusArea;
        auto *column = new QVBoxLayout(body);
        auto *row = new QHBoxLayout(filters);
        row->addStretch(1);
        row->addWidget(contracts);
        row->addStretch(1);
        row->addWidget(reports);
        row->addStretch(1);
        // Filters and band share the height 2 to 15: of 170 px to spare, about 20 go to the
        // filters and 150 to the band. When placeFilters hides the filters, the layout gives their
        // part to the band.
        column->addWidget(filters, 2);
        column->addWidget(band, 15);
        column->addSpacing(10);
        return body;
    }

    void showStatus() override
    {
        QWidget *from = view();
        // The lambda builds the chart from the controller's report at the time it is called. It
        // returns null when there is no report or no chart data, so front() is not called on an
        // empty list.
        band->follow(controller->status(), localizedTexts(from).noRecords(), [this, from]() -> QWidget * {
            const auto &report = controller->reportModel();
            if (!report || report->chartData.empty())
                return nullptr;
            report_chart::Points points;
            if (const auto *list = report->points())
                points = *list;
            // The last argument turns on the drill-down by double tap, which the month view leaves
            // at its default of off.
            return report_chart::draw(*report->chartData.front(), points, from,
                                      QString::fromLatin1(OperatorReportView::kChartKey), true);
        });
    }
};

namespace {

const _OperatorReportViewState *operatorState(const SampleView *view)
{
    // The cast is unchecked and relies on createState making this type of state. A null state
    // stays null through it, which is what the accessors test for.
    return static_cast<const _OperatorReportViewState *>(view->state());
}

} // namespace

OperatorReportView::OperatorReportView(QWidget *parent)
    : SampleView(QStringLiteral("operatorReportView"), parent)
{
    setObjectName(QStringLiteral("operatorReportView"));
    // Built now, not on the first show: the page connects to the controller at once.
    ensureBuilt();
    // "No Records" follows a language switch: the report band is built again
    // (the chart's titles and series names are the server's).
    l10n::followLanguage(this, [this] { rebuild(); });
}

// The constructor builds the view, so this runs during construction, when an override in a further
// subclass would not be reached.
std::unique_ptr<ViewState> OperatorReportView::createState() const
{
    return std::make_unique<_OperatorReportViewState>(core::Registry::findShared<OperatorReportController>());
}

std::shared_ptr<OperatorReportController> OperatorReportView::controller() const
{
    const auto *made = operatorState(this);
    return made ? made->controller : nullptr;
}

QWidget *OperatorReportView::filterBand() const
{
    const auto *made = operatorState(this);
    return made ? made->filters.data() : nullptr;
}

ContractFilterDropdown *OperatorReportView::contracts() const
{
    const auto *made = operatorState(this);
    return made ? made->contracts.data() : nullptr;
}

ReportFilterDropdown *OperatorReportView::reports() const
{
    const auto *made = operatorState(this);
    return made ? made->reports.data() : nullptr;
}

ReportStatusArea *OperatorReportView::reportBand() const
{
    const auto *made = operatorState(this);
    return made ? made->band.data() : nullptr;
}

void OperatorReportView::share()
{
    if (const auto shown = controller())
        operator_report::shareChart(*shown, QString::fromLatin1(kChartKey), this);
}

void OperatorReportView::refresh()
{
    if (const auto shown = controller())
        shown->loadData(false);
}

void OperatorReportView::resizeEvent(QResizeEvent *event)
{
    SampleView::resizeEvent(event);
    placeFilters();
}

void OperatorReportView::placeFilters()
{
    // Mobile in landscape gives the whole height to the chart.
    const bool landscape = width() > height();
    // A square view counts as portrait, since the width must be greater than the height: on mobile
    // 800 x 400 hides the filters and 600 x 600 shows them. Other platforms show them at any
    // shape.
    if (QWidget *filters = filterBand())
        filters->setVisible(!(platform::isMobile() && landscape));
}

namespace operator_report {

// Used by this view and by the month drill-down, each with its own chart key and controller.
void shareChart(OperatorReportController &controller, const QString &chartKey, QWidget *from)
{
    const std::optional<QByteArray> png = renderChartAsPng(chartKey);
    if (!png)
        return;
    // Without a widget or a screen this is a default QSize, which is invalid (-1 x -1), not zero.
    const QSize screen = from && from->screen() ? from->screen()->size() : QSize();
    controller.shareFilePlusChart(*png, screen);
}

} // namespace operator_report

void OperatorReportView::changeEvent(QEvent *event)
{
    SampleView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        rebuild();
}
