#include "app/ui/view/location/monthly_power_usage/monthly_power_usage_view.h"

#include "app/controller/location/monthly_power_usage_controller.h"
#include "app/l10n/language_follower.h"
#include "app/navigation/navigator.h"
#include "app/ui/view/location/monthly_power_usage/daily_comparision_chart.h"
#include "app/ui/view/location/power_usage_dropdowns.h"
#include "app/ui/view/location/power_usage_report.h"
#include "app/ui/view/location/power_usage_screen.h"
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

const QString kDeviceId = QStringLiteral("device_id");
const QString kDeviceName = QStringLiteral("device_name");

qint64 choiceNumber(const std::optional<QString> &id, bool chosen)
{
    return chosen ? power_usage::lenientNumber(id.value_or(QStringLiteral("0"))) : 0;
}

} // namespace

MonthlyPowerUsageView::MonthlyPowerUsageView(std::shared_ptr<MonthlyPowerUsageController> controller,
                                             QWidget *parent)
    : QWidget(parent), _controller(std::move(controller)), _screen(new PowerUsageScreen(_controller->screen))
{
    setObjectName(QStringLiteral("MonthlyPowerUsageView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_screen);

    if (!_controller->isAlertMode()) {
        auto *filters = new QWidget;
        auto *column = new QVBoxLayout(filters);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new monthly_power_usage::UserBuildingsFilterDropdown(*_controller, this));
        auto *months = new QHBoxLayout;
        months->addWidget(new MonthFilterDropdown1(*_controller, this), 1);
        months->addWidget(new YearFilterDropdown1(*_controller, this), 1);
        auto *bar = new QLabel(QStringLiteral("|"));
        bar->setAlignment(Qt::AlignCenter);
        months->addWidget(bar);
        months->addWidget(new MonthFilterDropdown2(*_controller, this), 1);
        months->addWidget(new YearFilterDropdown2(*_controller, this), 1);
        column->addLayout(months);
        _screen->setFilters(localizedTexts(this).filters(), filters);
        l10n::followLanguage(this, [this] {
            if (FilterPanel *panel = _screen->filterPanel())
                panel->setTitle(localizedTexts(this).filters());
        });
    }

    _screen->setReportBuilder([this]() -> PowerUsageReport * {
        const auto &model = *_controller->status().value;
        PowerUsageReport::Options options;
        options.textSwitch = false;
        options.hiddenColumns = {kDeviceId};
        options.card = [this](const ReportRow &row) { return card(row); };
        return new PowerUsageReport(model->title, power_usage::reportRows(model->tableData),
                                    _controller->screen, options);
    });
    _controller->status.watch(this, [this](const auto &status) { _screen->follow(status); });
    _screen->follow(_controller->status());
}

bool MonthlyPowerUsageView::isSubtitleKey(const QString &key)
{
    return key.toLower().contains(QLatin1String("percentage_diff"));
}

QWidget *MonthlyPowerUsageView::card(const ReportRow &row) const
{
    ReportRow subtitle;
    ReportRow details;
    for (const RowCell &entry : row) {
        if (isSubtitleKey(entry.key))
            subtitle << entry;
        else if (entry.key != kDeviceId && entry.key != kDeviceName)
            details << entry;
    }
    const bool flagged = _controller->isAlertMode() &&
                         rowText(row, QStringLiteral("higer_percentage_flag")) == QLatin1String("true");

    auto *block = new QFrame;
    block->setObjectName(QStringLiteral("deviceBlock"));
    block->setProperty("flagged", flagged);
    block->setFrameShape(QFrame::Box);
    block->setLineWidth(2);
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
    auto *chart = new QToolButton;
    chart->setObjectName(QStringLiteral("chartButton"));
    chart->setAutoRaise(true);
    chart->setIcon(materialIcon(MaterialGlyph::barChart, palette().color(QPalette::WindowText)));
    connect(chart, &QToolButton::clicked, this, [this, row] { openChart(row); });

    auto *line = new QHBoxLayout;
    line->addWidget(title, 1);
    line->addWidget(chart);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(8, 4, 4, 8);
    column->addLayout(line);
    column->addWidget(new LabelValueCard(QString(), power_usage::labelledCells(subtitle),
                                         power_usage::labelledCells(details), nullptr,
                                         power_usage::cellColumns()));
    return block;
}

MonthlyPowerUsageQuery MonthlyPowerUsageView::chartQuery(const ReportRow &row) const
{
    MonthlyPowerUsageQuery query;
    query.deviceId = power_usage::lenientNumber(rowText(row, kDeviceId));
    if (_controller->isAlertMode()) {
        query.notificationAlertId = _controller->notificationAlertId;
        return query;
    }
    const auto &building = _controller->selectedUserBuilding();
    const auto &month1 = _controller->selectedMonth1();
    const auto &year1 = _controller->selectedYear1();
    const auto &month2 = _controller->selectedMonth2();
    const auto &year2 = _controller->selectedYear2();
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
    if (qobject_cast<DailyComparisionChart *>(navigator.current()))
        return;
    navigator.push(new DailyComparisionChart(chartQuery(row)));
}
