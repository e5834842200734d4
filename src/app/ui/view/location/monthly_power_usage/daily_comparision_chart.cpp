/*
 * Shows one comparison chart on a whole page and loads it again when the page changes between
 * portrait and landscape. The constructor only puts up the loading state; the first resize event
 * starts load, which awaits the controller and then passes the model to draw or shows a message.
 * draw keeps the model in _shown and builds the chart under _chartKey, and renderChartAsImage
 * depends on both. The drill-down target set by registerDrillDown makes another page of the same
 * class for a chosen day.
 */
#include "app/ui/view/location/monthly_power_usage/daily_comparision_chart.h"

#include "app/controller/load_status.h"
#include "app/controller/location/daily_power_usage_controller.h"
#include "app/core/registry.h"
#include "app/navigation/navigator.h"
#include "app/ui/widget/app_bar_button.h"
#include "app/ui/widget/chart_image.h"
#include "app/ui/widget/charts.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/status_stack.h"
#include "charts/core/tooltip_behavior.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QToolButton>
#include <QUuid>

namespace {

Q_LOGGING_CATEGORY(lcDaily, "brevalo.location.daily")

QToolButton *cornerButton(char16_t glyph, const QString &toolTip, QWidget *parent)
{
    // Drawn again in the new text colour at a theme switch.
    auto *button = new AppBarButton(glyph, parent);
    button->setIconSize(QSize(28, 28));
    button->setToolTip(toolTip);
    return button;
}

} // namespace

// The key holds a fresh UUID, so a day page opened over a month page exports its own chart and not
// the one below. The key and the tooltip behaviour are made once and used again for each redraw.
DailyComparisionChart::DailyComparisionChart(MonthlyPowerUsageQuery query, QWidget *parent)
    : QWidget(parent), _query(query), _controller(core::Registry::findShared<DailyPowerUsageController>()),
      _area(new StatusStack(this)),
      _chartKey(QStringLiteral("daily_chart_") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      _tooltip(new charts::TooltipBehavior(this))
{
    _tooltip->header = QString();
    _tooltip->canShowMarker = false;
    setObjectName(QStringLiteral("DailyComparisionChart"));
    const AppLocalizations &texts = localizedTexts(this);
    _close = cornerButton(MaterialGlyph::cancel, texts.closeThisView(), this);
    _close->setObjectName(QStringLiteral("closeButton"));
    _share = cornerButton(MaterialGlyph::share, texts.shareThisView(), this);
    _share->setObjectName(QStringLiteral("shareButton"));
    connect(_close, &QToolButton::clicked, this, [this] {
        if (!core::Registry::isRegistered<navigation::Navigator>())
            return;
        // Pops only while this page is on top; a late click after another page has taken its place
        // would otherwise close that one.
        auto &navigator = core::Registry::find<navigation::Navigator>();
        if (navigator.current() == this)
            navigator.pop();
    });
    connect(_share, &QToolButton::clicked, this, [this] { renderChartAsImage(); });
    _area->showLoading();
}

void DailyComparisionChart::registerDrillDown()
{
    // The target captures nothing, so it does not depend on a page being alive. The new page has
    // no parent; whoever calls the target has to take it over.
    charts::drillDownTargets().dailyComparisonPage = [](const charts::DailyComparisonArgs &args) -> QWidget * {
        MonthlyPowerUsageQuery query;
        query.building = args.building;
        query.month1 = args.month1;
        query.year1 = args.year1;
        query.month2 = args.month2;
        query.year2 = args.year2;
        query.deviceId = args.deviceId;
        query.notificationAlertId = args.notificationAlertId;
        query.day = args.day;
        return new DailyComparisionChart(query);
    };
}

void DailyComparisionChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _area->setGeometry(rect());
    // With a page 400 wide and a button side of 36, both buttons start at x = 360, leaving a
    // margin of 4. Close sits at y = 4 and share at y = 44.
    const int side = _close->sizeHint().width();
    _close->setGeometry(width() - side - 4, 4, side, side);
    _share->setGeometry(width() - side - 4, 4 + 40, side, side);
    _close->raise();
    _share->raise();
    // The first layout and every turn of the device load the chart.
    const bool landscape = width() > height();
    // _landscape starts empty, and an empty optional never equals a bool, so the first resize
    // loads in either orientation. A resize that keeps the orientation only lays out again.
    if (_landscape == landscape)
        return;
    _landscape = landscape;
    load();
}

// Runs up to the await at once and finishes later from the event loop if the answer is not ready,
// so the caller does not wait for it.
QCoro::Task<> DailyComparisionChart::load()
{
    QPointer self(this);
    ++_loads;
    std::shared_ptr<MonthlyPowerUsageModel> answer;
    QString failure;
    try {
        answer = co_await _controller->loadChart(_query);
    } catch (const std::exception &error) {
        qCWarning(lcDaily) << "Chart failed:" << error.what();
        failure = load_status::messageOf(error);
    }
    // The page can be deleted during the await. Until this check the resumed code touches only
    // locals; members may be used only after it.
    if (!self)
        co_return;
    _answered = true;
    // A failure drops the old model, so the share button has nothing to export while the message
    // is up. An empty answer leaves a chart already on show in place.
    if (!failure.isNull()) {
        _shown.reset();
        _area->showMessage(failure);
    } else if (answer) {
        draw(answer);
    } else if (!_shown) {
        // An answer without chart data: nothing to draw, and never the
        // report an earlier page stored.
        _area->showMessage(localizedTexts(this).noRecords());
    }
    emit loadFinished();
}

void DailyComparisionChart::draw(std::shared_ptr<MonthlyPowerUsageModel> model)
{
    // Stored before the chart is built, because the references passed to buildChart point into
    // this model. Both of its chart lists need at least one entry here.
    _shown = std::move(model);
    // A double tap on a day of the month comparison (day 0) opens that day.
    charts::ChartOptions options;
    options.notificationAlertId = _query.notificationAlertId;
    options.mapData = QMap<QString, qint64>{{QStringLiteral("building"), _query.building},
                                            {QStringLiteral("month1"), _query.month1},
                                            {QStringLiteral("year1"), _query.year1},
                                            {QStringLiteral("month2"), _query.month2},
                                            {QStringLiteral("year2"), _query.year2},
                                            {QStringLiteral("deviceId"), _query.deviceId},
                                            {QStringLiteral("day"), _query.day}};
    QWidget *chart = charts::buildChart(_tooltip, *_shown->chartData.front(), _shown->chartSampleData.front(),
                                        this, _chartKey, options);
    chart->setObjectName(QStringLiteral("dailyChart"));
    _area->showContent(chart);
}

QString DailyComparisionChart::renderChartAsImage()
{
    if (!_shown)
        return {};
    // Finds the drawn chart by its key, so this must stay the key that draw passed to buildChart.
    const std::optional<QByteArray> png = renderChartAsPng(_chartKey);
    if (!png)
        return {};
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : this->size();
    return _controller->shareFilePlusChart(size, *png);
}
