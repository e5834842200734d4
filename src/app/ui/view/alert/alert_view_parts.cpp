/*
 * Supplies the alert card and the alert pages with their chart, texts and busy indicator, and with
 * the navigator they open pages on. A caller takes its tooltip from alertTooltip and its key from
 * uniqueChartKey, hands both to alertChart, and later uses the same key to render that chart as a
 * picture. The key counter is the one piece of state kept here.
 */
#include "app/ui/view/alert/alert_view_parts.h"

#include "app/core/registry.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/navigation/navigator.h"
#include "app/ui/widget/charts.h"
#include "charts/core/tooltip_behavior.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
Q_LOGGING_CATEGORY(lcAlertViews, "brevalo.alerts.views")
} // namespace

namespace alert_view_parts {

navigation::Navigator *navigator()
{
    if (!core::Registry::isRegistered<navigation::Navigator>()) {
        qCWarning(lcAlertViews) << "No navigator: an alert page cannot be shown";
        return nullptr;
    }
    return &core::Registry::find<navigation::Navigator>();
}

QSize pageWindowSize()
{
    // A registered navigator may still have no stack. The screen is measured then, and 1024 by 720
    // stands in when there is no screen either.
    if (core::Registry::isRegistered<navigation::Navigator>())
        if (QStackedWidget *stack = core::Registry::find<navigation::Navigator>().stack())
            return stack->window()->size();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(1024, 720);
}

QLabel *centredText(const QString &text, const char *objectName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    // Markup in a message shows as typed instead of being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QWidget *spinner(QWidget *parent)
{
    auto *holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("spinner"));
    auto *layout = new QVBoxLayout(holder);
    auto *busy = new QProgressBar(holder);
    // An empty range, 0 to 0, makes the bar show movement instead of a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setMaximumWidth(200);
    layout->addWidget(busy, 0, Qt::AlignCenter);
    return holder;
}

std::unique_ptr<charts::TooltipBehavior> alertTooltip()
{
    auto tooltip = std::make_unique<charts::TooltipBehavior>();
    tooltip->header = QString();
    tooltip->canShowMarker = false;
    return tooltip;
}

QString uniqueChartKey(const QString &prefix, qint64 alertId)
{
    static quint64 counter = 0;
    // The counter separates charts of one alert: with prefix "alert_card" and id 7, a first call
    // gives "alert_card_7_1" and the next "alert_card_7_2".
    return QStringLiteral("%1_%2_%3").arg(prefix).arg(alertId).arg(++counter);
}

QWidget *alertChart(const charts::TooltipBehavior *tooltip, const UserAlertNotificationListModel &alert,
                    QWidget *context, const QString &chartKey)
{
    charts::ChartPointList points;
    // An alert without samples is drawn from an empty point list.
    if (!alert.chartSampleData.empty())
        points = alert.chartSampleData.front();
    charts::ChartOptions options;
    options.notificationAlertId = alert.notificationAlertId;
    return charts::buildChart(tooltip, *alert.chartData.front(), points, context, chartKey, options);
}

} // namespace alert_view_parts
