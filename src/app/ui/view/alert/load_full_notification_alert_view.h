#pragma once

// The chart of one alert over the whole page (route arguments
// {"notification_alert_id": id}), loaded from the alert store or else from
// the server: a spinner while it loads, nothing when the alert's widget is
// not valid, "A error occurred: " and the message on failure, else the
// chart with three buttons stacked at the top end corner: close, more
// information (the alert's text and content as safe HTML in a dialog) and
// share (the chart's picture, when it is a cartesian chart). The chart is
// built again when the orientation changes.
//
// The view's state holds the page's own controller (so each opening runs its
// own load), the chart's tooltip settings and its key, and builds the page
// for the controller's status.

#include "app/controller/alert/load_full_notification_alert_controller.h"
#include "app/ui/pages/page_controller.h"
#include "app/ui/widget/full_screen_page.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class LoadFullNotificationAlertView : public FullScreenPage {
    Q_OBJECT
public:
    explicit LoadFullNotificationAlertView(const QVariantMap &arguments, QWidget *parent = nullptr);
    ~LoadFullNotificationAlertView() override;

    LoadFullNotificationAlertController &controller() const;
    QWidget *chart() const;
    QString chartKey() const;

    void showInformation() override;
    // Renders the chart, whatever its kind, at pixel ratio 3.0 and shares it;
    // nothing happens without a chart. The shared file's path, or empty.
    QString renderChartAsImage();

protected:
    std::unique_ptr<ViewState> createState() const override;

private:
    bool showsRecord() const override;

    QVariantMap _arguments;
};
