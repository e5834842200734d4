/*
 * Puts together the annual report page from a view and a private state class. The view's
 * constructor forces the state to be built, createState hands it the registered controller, and
 * makeBody then creates the screen with its three filters and a report builder. From there the
 * controller drives the page: the filter dropdowns work on it, and showStatus passes its status to
 * the screen, which can call the builder for a fresh report. The view's accessors read through the
 * state, so they return null when there is none.
 */
#include "app/ui/view/location/annual_power_usage_view.h"

#include "app/controller/location/annual_power_usage_controller.h"
#include "app/core/registry.h"
#include "app/l10n/language_follower.h"
#include "app/ui/view/location/power_usage_dropdowns.h"
#include "app/ui/view/location/power_usage_report.h"
#include "app/ui/view/location/power_usage_screen.h"
#include "app/ui/view/reports/report_view_state.h"
#include "app/ui/widget/filter_panel.h"
#include "app/ui/widget/label_value_card.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "platform/platform.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

class _AnnualPowerUsageViewState : public ReportViewState<AnnualPowerUsageController> {
public:
    using ReportViewState::ReportViewState;

    // A guarded pointer: it turns null if the screen is deleted before the state, so
    // AnnualPowerUsageView::screen() then gives null and not a dangling address.
    QPointer<PowerUsageScreen> screen;

protected:
    // The assignment keeps the screen for showStatus and the view's accessor as well as returning
    // it, so makeBody has to run before showStatus, which uses the pointer without a test.
    QWidget *makeBody() override { return screen = makeScreen(); }
    void showStatus() override { screen->follow(controller->status()); }

private:
    PowerUsageScreen *makeScreen()
    {
        auto *made = new PowerUsageScreen(controller->screen);
        auto *filters = new QWidget;
        auto *grid = new QGridLayout(filters);
        grid->setContentsMargins(0, 0, 0, 0);
        // The building filter spans both columns of the first row; value type and year share the
        // second.
        grid->addWidget(new UserBuildingsFilterDropdown(*controller, filters), 0, 0, 1, 2);
        grid->addWidget(new ValueTypesFilterDropdown(*controller, filters), 1, 0);
        grid->addWidget(new YearFilterDropdown(*controller, filters), 1, 1);
        QWidget *texts = view();
        made->setFilters(localizedTexts(texts).filterOptions(), filters);
        // The panel is asked for again at every language switch and may be null, so no pointer to
        // it is held here.
        l10n::followLanguage(made, [made, texts] {
            if (FilterPanel *panel = made->filterPanel())
                panel->setTitle(localizedTexts(texts).filterOptions());
        });
        // The builder reads the status when it is called, not when it is set. It dereferences the
        // loaded value without a test, so it may be called only while the status holds a report.
        made->setReportBuilder([this, texts]() -> PowerUsageReport * {
            const auto &model = *controller->status().value;
            PowerUsageReport::Options options;
            options.searchLabel = localizedTexts(texts).search();
            options.card = [](const ReportRow &row) { return AnnualPowerUsageView::card(row); };
            return new PowerUsageReport(model->title, power_usage::reportRows(model->tableDataUpdated),
                                        controller->screen, options);
        });
        return made;
    }
};

AnnualPowerUsageView::AnnualPowerUsageView(QWidget *parent)
    : SampleView(QStringLiteral("AnnualPowerUsageView"), parent)
{
    setObjectName(QStringLiteral("AnnualPowerUsageView"));
    // Built now, not on the first show: the page and its callers reach the screen at once.
    ensureBuilt();
}

std::unique_ptr<ViewState> AnnualPowerUsageView::createState() const
{
    return std::make_unique<_AnnualPowerUsageViewState>(
        core::Registry::findShared<AnnualPowerUsageController>());
}

PowerUsageScreen *AnnualPowerUsageView::screen() const
{
    // The cast is unchecked and relies on createState making no other kind of state.
    const auto *made = static_cast<const _AnnualPowerUsageViewState *>(state());
    return made ? made->screen.data() : nullptr;
}

std::shared_ptr<AnnualPowerUsageController> AnnualPowerUsageView::controller() const
{
    const auto *made = static_cast<const _AnnualPowerUsageViewState *>(state());
    return made ? made->controller : nullptr;
}

bool AnnualPowerUsageView::isSubtitleKey(const QString &key)
{
    const QString lower = key.toLower();
    return lower.contains(QLatin1String("meter")) || lower.contains(QLatin1String("projected")) ||
           lower.contains(QLatin1String("percentage"));
}

LabelValueCard *AnnualPowerUsageView::card(const ReportRow &row)
{
    ReportRow subtitle;
    ReportRow details;
    // For the keys "name", "meter_no" and "city", the first value becomes the title, "meter_no"
    // goes under it and "city" into the details. The subtitle test comes before the index test, so
    // a first cell whose key contains "meter" is both title and subtitle. An empty row gives a
    // card with an empty title.
    for (qsizetype i = 0; i < row.size(); ++i) {
        const RowCell &entry = row.at(i);
        // Quantities with decimals read in the user's number format, as in the grid; a
        // whole number under "meter" is the meter's id, not an amount, and stays as sent.
        if (isSubtitleKey(entry.key))
            subtitle << entry;
        else if (i != 0)
            details << entry;
    }
    return new LabelValueCard(row.isEmpty() ? QString() : row.first().text,
                              power_usage::labelledCells(subtitle), power_usage::labelledCells(details),
                              nullptr, power_usage::cellColumns());
}
