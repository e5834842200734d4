#include "app/ui/view/location/annual_power_usage_view.h"

#include "app/controller/location/annual_power_usage_controller.h"
#include "app/l10n/language_follower.h"
#include "app/ui/view/location/power_usage_dropdowns.h"
#include "app/ui/view/location/power_usage_report.h"
#include "app/ui/view/location/power_usage_screen.h"
#include "app/ui/widget/filter_panel.h"
#include "app/ui/widget/label_value_card.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "platform/platform.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

AnnualPowerUsageView::AnnualPowerUsageView(std::shared_ptr<AnnualPowerUsageController> controller,
                                           QWidget *parent)
    : QWidget(parent), _controller(std::move(controller)), _screen(new PowerUsageScreen(_controller->screen))
{
    setObjectName(QStringLiteral("AnnualPowerUsageView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_screen);

    auto *filters = new QWidget;
    auto *grid = new QGridLayout(filters);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new UserBuildingsFilterDropdown(*_controller, filters), 0, 0, 1, 2);
    grid->addWidget(new ValueTypesFilterDropdown(*_controller, filters), 1, 0);
    grid->addWidget(new YearFilterDropdown(*_controller, filters), 1, 1);
    _screen->setFilters(localizedTexts(this).filterOptions(), filters);
    l10n::followLanguage(this, [this] {
        if (FilterPanel *panel = _screen->filterPanel())
            panel->setTitle(localizedTexts(this).filterOptions());
    });

    _screen->setReportBuilder([this]() -> PowerUsageReport * {
        const auto &model = *_controller->status().value;
        PowerUsageReport::Options options;
        options.searchLabel = localizedTexts(this).search();
        options.card = [](const ReportRow &row) { return card(row); };
        return new PowerUsageReport(model->title, power_usage::reportRows(model->tableDataUpdated),
                                    _controller->screen, options);
    });
    _controller->status.watch(this, [this](const auto &status) { _screen->follow(status); });
    _screen->follow(_controller->status());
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
