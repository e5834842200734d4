#pragma once

// The chart of one alert over the whole page (route arguments
// {"notification_alert_id": id}), loaded from the alert store or else from
// the server: a spinner while it loads, nothing when the alert's widget is
// not valid, "A error occurred: " and the message on failure, else the
// chart with three buttons stacked at the top end corner: close, more
// information (the alert's text and content as safe HTML in a dialog) and
// share (the chart's picture, when it is a cartesian chart). The chart is
// built again when the orientation changes.

#include "app/controller/alert/load_full_notification_alert_controller.h"
#include "app/ui/pages/page_controller.h"
#include "app/ui/widget/full_screen_page.h"

#include <QString>
#include <QVariantMap>

#include <memory>


namespace charts {
class TooltipBehavior;
}

class LoadFullNotificationAlertView : public FullScreenPage {
    Q_OBJECT
public:
    explicit LoadFullNotificationAlertView(const QVariantMap &arguments, QWidget *parent = nullptr);
    ~LoadFullNotificationAlertView() override;

    LoadFullNotificationAlertController &controller() const { return *_controller; }
    QWidget *chart() const { return _chart; }
    QString chartKey() const { return _chartKey; }

    void showInformation() override;
    // Renders the chart, whatever its kind, at pixel ratio 3.0 and shares it;
    // nothing happens without a chart. The shared file's path, or empty.
    QString renderChartAsImage();

private:
    void rebuild() override;
    bool showsRecord() const override;

    PageController<LoadFullNotificationAlertController> _controller;
    std::unique_ptr<charts::TooltipBehavior> _tooltipBehavior;
    QString _chartKey;
    QWidget *_chart = nullptr;
};
