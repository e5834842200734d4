/*
 * Fetches a chart's answer, holds back one with nothing to draw, and passes the drawn picture to
 * the platform's share service.
 */
#include "app/controller/location/daily_power_usage_controller.h"

#include "app/data/repository/location/annual_power_usage_repository.h"
#include "platform/platform_services.h"

#include <QRect>

DailyPowerUsageController::DailyPowerUsageController(std::shared_ptr<AnnualPowerUsageRepository> repository)
    : _repository(std::move(repository))
{
}

QCoro::Task<std::shared_ptr<MonthlyPowerUsageModel>>
DailyPowerUsageController::loadChart(MonthlyPowerUsageQuery query)
{
    // Taken before the wait, since the controller may be gone afterwards.
    QPointer self(this);
    auto answer = std::make_shared<MonthlyPowerUsageModel>(co_await _repository->getMonthlyPowerUsage(query));
    if (!answer->status || !answer->isChartData || answer->chartData.empty() ||
        answer->chartSampleData.empty())
        co_return std::shared_ptr<MonthlyPowerUsageModel>();
    // The caller gets its answer even when the controller no longer exists to publish it.
    if (self)
        monthlyPowerUsageModel.set(answer);
    co_return answer;
}

QString DailyPowerUsageController::shareFilePlusChart(QSize screen, const QByteArray &png)
{
    // The anchor is in whole pixels: a 1080 by 2401 screen gives 1080 by 1200.
    return platform::services().share().shareFile(QStringLiteral("brevalo_chart.png"), png, {},
                                                  QRect(0, 0, screen.width(), screen.height() / 2));
}
