#pragma once

// The card of one alert or report, in the notification centre's side panel
// (wide layout) or on a page of its own (narrow layout):
// - View Report (reports only): a usage alert (measurement type 7) opens the
//   monthly power usage page in alert mode; other types do nothing;
// - Create Ticket (when the alert allows tickets): with the maintenance
//   module and the datapoint granted, the chart is rendered to PNG and the
//   new ticket form opens prefilled; otherwise a dialog says which right is
//   missing;
// - close (narrow layout only): closes the page or sheet that hosts the card;
// - the chart of the first widget, drawn by the chart builder, with its View
//   link to the full-screen chart;
// - the alert text as safe HTML, the device and data-source line, the content
//   and location as plain text, and one icon per attachment, which opens the
//   attachments viewer (pictures and PDF documents alike).
//
// The card writes nothing back to the alert and keeps no state but the last
// chart picture.

#include "app/data/model/alert/user_alert_notification_list_model.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;
class SafeHtmlBrowser;

namespace charts {
class TooltipBehavior;
}

class UserAlertCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChartHeight = 215;
    static constexpr int kReportMeasurementType = 7;

    UserAlertCard(std::shared_ptr<UserAlertNotificationListModel> alert, bool isWideLayout,
                  QWidget *parent = nullptr);
    ~UserAlertCard() override;

    const UserAlertNotificationListModel &alert() const { return *_alert; }
    bool isWideLayout() const { return _isWideLayout; }

    // "Data Source : WG" for server 2, "Data Source : API" for any other
    // server, nothing without one.
    static QString dataSourceLine(qint64 serverId, const QString &dataSource);

    // The actions, as their controls run them.
    void createTicket();
    void viewReport();
    void openAttachment(int index);
    void viewFullScreen();
    void closeHost();

    // Renders the chart shown at pixel ratio 3.0 into chartImage; nothing
    // changes when no cartesian chart is shown.
    void renderChartAsImage();
    const std::optional<QByteArray> &chartImage() const { return _chartImage; }
    QString chartKey() const { return _chartKey; }

    // What the card shows, for tests and screenshots.
    QPushButton *viewReportButton() const { return _viewReport; }
    QPushButton *createTicketButton() const { return _createTicket; }
    QToolButton *closeButton() const { return _close; }
    QWidget *chartBlock() const { return _chartBlock; }
    QWidget *chart() const { return _chart; }
    QToolButton *viewLink() const { return _view; }
    SafeHtmlBrowser *alertTextView() const { return _text; }
    QLabel *deviceLabel() const { return _device; }
    QLabel *sourceLabel() const { return _source; }
    QLabel *dataSourceLabel() const { return _dataSource; }
    QLabel *contentLabel() const { return _content; }
    QLabel *locationLabel() const { return _location; }
    const QList<QToolButton *> &attachmentButtons() const { return _attachments; }

private:
    QWidget *actionsRow();
    QWidget *chartSection();
    QWidget *bodySection();
    QWidget *attachmentsRow();
    void showPermissionMessage(const QString &message);

    std::shared_ptr<UserAlertNotificationListModel> _alert;
    bool _isWideLayout;
    QString _chartKey;
    std::unique_ptr<charts::TooltipBehavior> _tooltipBehavior;
    std::optional<QByteArray> _chartImage;

    QPushButton *_viewReport = nullptr;
    QPushButton *_createTicket = nullptr;
    QToolButton *_close = nullptr;
    QWidget *_chartBlock = nullptr;
    QWidget *_chart = nullptr;
    QToolButton *_view = nullptr;
    SafeHtmlBrowser *_text = nullptr;
    QLabel *_device = nullptr;
    QLabel *_source = nullptr;
    QLabel *_dataSource = nullptr;
    QLabel *_content = nullptr;
    QLabel *_location = nullptr;
    QList<QToolButton *> _attachments;
};
