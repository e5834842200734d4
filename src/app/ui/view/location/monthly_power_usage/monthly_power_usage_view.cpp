/*
 * Builds the monthly comparison screen and turns table rows into device cards that lead to a chart
 * page. The view's constructor has the state made, and the state looks up the controller, creates
 * the PowerUsageScreen and passes status changes on to it. The screen calls back into the state
 * for a report, the report calls card for its rows, and a card's button leads through openChart
 * and chartQuery to a DailyComparisionChart. Filter mode and alert mode share this path but differ
 * in the filters, the red frame and the query's fields.
 */
#include "app/ui/view/location/monthly_power_usage/monthly_power_usage_view.h"

#include "app/controller/location/monthly_power_usage_controller.h"
#include "app/l10n/language_follower.h"
#include "app/navigation/navigator.h"
#include "app/ui/view/location/monthly_power_usage/daily_comparision_chart.h"
#include "app/ui/view/location/power_usage_dropdowns.h"
#include "app/ui/view/location/power_usage_report.h"
#include "app/ui/view/location/power_usage_screen.h"
#include "app/ui/view/reports/report_view_state.h"
#include "app/ui/widget/app_bar_button.h"
#include "app/ui/widget/filter_panel.h"
#include "app/ui/widget/label_value_card.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/reading_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both columns have special roles: the id is kept out of sight and feeds the chart query, and the
// name becomes the card's title.
const QString kDeviceId = QStringLiteral("device_id");
const QString kDeviceName = QStringLiteral("device_name");

// Gives 0 when nothing is chosen, and parses "0" when the chosen item has no id. A chosen id of
// "7" gives 7.
qint64 choiceNumber(const std::optional<QString> &id, bool chosen)
{
    return chosen ? power_usage::lenientNumber(id.value_or(QStringLiteral("0"))) : 0;
}

} // namespace

// Joins the controller, which the base holds, to the screen widget. makeBody has to run before
// showStatus, which uses the screen without a null check.
class _MonthlyPowerUsageViewState : public ReportViewState<MonthlyPowerUsageController> {
public:
    using ReportViewState::ReportViewState;

    // A QPointer, so that the view's screen() gives null, not a dangling pointer, once the widget
    // is deleted.
    QPointer<PowerUsageScreen> screen;

protected:
    QWidget *makeBody() override { return screen = makeScreen(); }
    void showStatus() override { screen->follow(controller->status()); }

private:
    PowerUsageScreen *makeScreen()
    {
        auto *monthly = static_cast<MonthlyPowerUsageView *>(view());
        auto *made = new PowerUsageScreen(controller->screen);
        // The mode is read once, while the screen is built, so the controller must already have
        // its alert values by then.
        if (!controller->isAlertMode()) {
            auto *filters = new QWidget;
            auto *column = new QVBoxLayout(filters);
            column->setContentsMargins(0, 0, 0, 0);
            // The qualified name picks the dropdown for the monthly controller; the global class
            // of the same name takes the annual one. `made` is passed as parent because the
            // constructor reads its texts from the parent; the layout then moves the dropdown
            // under `filters`.
            column->addWidget(new monthly_power_usage::UserBuildingsFilterDropdown(*controller, made));
            auto *months = new QHBoxLayout;
            // Equal stretch gives the four dropdowns the same share of the row, while the bar
            // keeps its own width.
            months->addWidget(new MonthFilterDropdown1(*controller, made), 1);
            months->addWidget(new YearFilterDropdown1(*controller, made), 1);
            auto *bar = new QLabel(QStringLiteral("|"));
            bar->setAlignment(Qt::AlignCenter);
            months->addWidget(bar);
            months->addWidget(new MonthFilterDropdown2(*controller, made), 1);
            months->addWidget(new YearFilterDropdown2(*controller, made), 1);
            column->addLayout(months);
            made->setFilters(localizedTexts(monthly).filters(), filters);
            l10n::followLanguage(made, [made, monthly] {
                if (FilterPanel *panel = made->filterPanel())
                    panel->setTitle(localizedTexts(monthly).filters());
            });
        }
        made->setReportBuilder([this, monthly]() -> PowerUsageReport * {
            // Read when the builder runs, not when it is set, so each report gets the answer of
            // that moment. The status must hold a value by then.
            const auto &model = *controller->status().value;
            PowerUsageReport::Options options;
            options.textSwitch = false;
            // Hidden from the reader only: chartQuery still reads the id from the row, so the
            // column has to stay in the table data.
            options.hiddenColumns = {kDeviceId};
            options.card = [monthly](const ReportRow &row) { return monthly->card(row); };
            return new PowerUsageReport(model->title, power_usage::reportRows(model->tableData),
                                        controller->screen, options);
        });
        return made;
    }
};

// The screen is built from this constructor's body because a virtual call made while the base is
// under construction would not reach this class's createState.
MonthlyPowerUsageView::MonthlyPowerUsageView(QWidget *parent)
    : SampleView(QStringLiteral("MonthlyPowerUsageView"), parent)
{
    setObjectName(QStringLiteral("MonthlyPowerUsageView"));
    // Built now, not on the first show: the page and its callers reach the screen at once.
    ensureBuilt();
}

std::unique_ptr<ViewState> MonthlyPowerUsageView::createState() const
{
    return std::make_unique<_MonthlyPowerUsageViewState>(
        core::Registry::findShared<MonthlyPowerUsageController>());
}

PowerUsageScreen *MonthlyPowerUsageView::screen() const
{
    // The cast holds because createState makes no other type of state. Without a state the result
    // is null.
    const auto *made = static_cast<const _MonthlyPowerUsageViewState *>(state());
    return made ? made->screen.data() : nullptr;
}

std::shared_ptr<MonthlyPowerUsageController> MonthlyPowerUsageView::controller() const
{
    const auto *made = static_cast<const _MonthlyPowerUsageViewState *>(state());
    return made ? made->controller : nullptr;
}

// Ignores case and matches anywhere in the key, so "Total_Percentage_Diff" counts as well as
// "percentage_diff".
bool MonthlyPowerUsageView::isSubtitleKey(const QString &key)
{
    return key.toLower().contains(QLatin1String("percentage_diff"));
}

// Needs a built state, since it asks the controller for the mode. The card is returned without a
// parent, for the caller to place.
QWidget *MonthlyPowerUsageView::card(const ReportRow &row) const
{
    ReportRow subtitle;
    ReportRow details;
    // Keeps the row's order within each group. For device_id, device_name, usage and
    // percentage_diff, the subtitle gets percentage_diff, the details get usage, and the other two
    // are left out.
    for (const RowCell &entry : row) {
        if (isSubtitleKey(entry.key))
            subtitle << entry;
        else if (entry.key != kDeviceId && entry.key != kDeviceName)
            details << entry;
    }
    // The key has to be spelled as in the table data, and the text must be exactly "true". Outside
    // alert mode a row is not flagged, whatever it holds.
    const bool flagged = controller()->isAlertMode() &&
                         rowText(row, QStringLiteral("higer_percentage_flag")) == QLatin1String("true");

    auto *block = new QFrame;
    block->setObjectName(QStringLiteral("deviceBlock"));
    block->setProperty("flagged", flagged);
    block->setFrameShape(QFrame::Box);
    block->setLineWidth(2);
    // A plain box frame is drawn in the WindowText colour, so changing that role colours the
    // border. The title below uses the Link role and does not turn red with it.
    QPalette framePalette = block->palette();
    framePalette.setColor(QPalette::WindowText,
                          flagged ? QColor(0xF4, 0x43, 0x36) : framePalette.color(QPalette::WindowText));
    block->setPalette(framePalette);

    auto *title = new QLabel(rowText(row, kDeviceName));
    title->setObjectName(QStringLiteral("deviceName"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    keepToReadingStart(title);
    // A server name never widens the card: a word longer than it is cut.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setForegroundRole(QPalette::Link);
    // Drawn again in the new text colour at a theme switch.
    // Named by its device: every device has one.
    auto *chart = appBarButton(QStringLiteral("chartButton"), MaterialGlyph::barChart, nullptr);
    const QString device = rowText(row, kDeviceName);
    // Holds the name by value, because it runs again at a language change, long after this method
    // has returned.
    const auto nameChart = [chart, device] {
        chart->setToolTip(localizedTexts(chart).viewChartOf().arg(device));
    };
    nameChart();
    l10n::followLanguage(chart, nameChart);
    // The row is copied into the handler; the reference may no longer be valid when the button is
    // clicked.
    connect(chart, &QToolButton::clicked, this, [this, row] { openChart(row); });

    auto *line = new QHBoxLayout;
    line->addWidget(title, 1);
    line->addWidget(chart);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(8, 4, 4, 8);
    column->addLayout(line);
    auto *cells =
        new LabelValueCard(QString(), power_usage::labelledCells(subtitle),
                           power_usage::labelledCells(details), nullptr, power_usage::cellColumns());
    cells->setSubject(device);
    column->addWidget(cells);
    return block;
}

MonthlyPowerUsageQuery MonthlyPowerUsageView::chartQuery(const ReportRow &row) const
{
    const std::shared_ptr<MonthlyPowerUsageController> shown = controller();
    MonthlyPowerUsageQuery query;
    query.deviceId = power_usage::lenientNumber(rowText(row, kDeviceId));
    // An alert's chart is identified by the alert and the device alone, so the building, months
    // and years keep their defaults.
    if (shown->isAlertMode()) {
        query.notificationAlertId = shown->notificationAlertId;
        return query;
    }
    const auto &building = shown->selectedUserBuilding();
    const auto &month1 = shown->selectedMonth1();
    const auto &year1 = shown->selectedYear1();
    const auto &month2 = shown->selectedMonth2();
    const auto &year2 = shown->selectedYear2();
    // The day is not set here, so the page opens on the whole months, from which a double tap
    // leads to one day.
    query.building = choiceNumber(building ? building->buildingId : std::nullopt, bool(building));
    query.month1 = choiceNumber(month1 ? month1->id : std::nullopt, bool(month1));
    query.year1 = choiceNumber(year1 ? year1->id : std::nullopt, bool(year1));
    query.month2 = choiceNumber(month2 ? month2->id : std::nullopt, bool(month2));
    query.year2 = choiceNumber(year2 ? year2->id : std::nullopt, bool(year2));
    return query;
}

void MonthlyPowerUsageView::openChart(const ReportRow &row) const
{
    if (!core::Registry::isRegistered<navigation::Navigator>())
        return;
    auto &navigator = core::Registry::find<navigation::Navigator>();
    // Keeps a second quick click from stacking another chart page over the first.
    if (qobject_cast<DailyComparisionChart *>(navigator.current()))
        return;
    navigator.push(new DailyComparisionChart(chartQuery(row)));
}
