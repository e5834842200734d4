#pragma once

// The application started for the local operations server with user 1
// signed in (server code 7), so the alert boxes are open and the binding's
// alert repository and notification controller talk to a server that
// records every request. Alerts and entries are written straight into the
// boxes by the helpers below.

#include "app/alert/centre_list.h"
#include "app/root/app_env.h"

#include "app/binding/base_binding.h"
#include "app/controller/notification/notificaiton_controller.h"
#include "app/data/box/alert_attachment_model_box.h"
#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/box/user_alert_notification_model_box.h"
#include "app/data/network/my_api_client.h"
#include "app/data/repository/alert_repository.h"
#include "app/data/service/alert_service.h"
#include "app/navigation/routes.h"
#include "support/ops_fixture.h"
#include "support/test_case.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <boost/json.hpp>

namespace alerttest {

inline boost::json::object alertJson(qint64 id, qint64 userId = 1, int type = 1)
{
    return {{"notification_alert_id", id},
            {"alert_time_stamp", "2026-12-0" + std::to_string(1 + id % 9) + " 10:00:00"},
            {"alert_text", "Alert " + std::to_string(id)},
            {"alert_content", "Content " + std::to_string(id)},
            {"alert_source_id", "2"},
            {"device_name", "Chiller 2"},
            {"datapoint_type", "Chiller"},
            {"measurement_notification_type_name", "High Consumption"},
            {"measurement_notification_type_id", 11},
            {"interface_name", "Modbus TCP"},
            {"user_id", userId},
            {"notification_type", type}};
}

inline QByteArray listAnswer(const boost::json::array &rows, bool sync = true)
{
    return QByteArray::fromStdString(
        boost::json::serialize(boost::json::object{{"sync", sync}, {"data", rows}}));
}

inline std::shared_ptr<AppRemoteMessageModel> entry(const QString &messageId, qint64 serverId, int type,
                                                    const QString &created, bool viewed = false,
                                                    qint64 userId = 1,
                                                    const QString &source = QStringLiteral("2"))
{
    auto message = std::make_shared<AppRemoteMessageModel>();
    message->messageId = messageId;
    message->title = QStringLiteral("Title ") + messageId;
    message->body = QStringLiteral("Body ") + messageId;
    message->isViewed = viewed;
    using boxstore::Value;
    message->data = {{Value("user_id"), Value(QString::number(userId))},
                     {Value("notification_type"), Value(QString::number(type))},
                     {Value("alert_source_id"), Value(source)},
                     {Value("created_time"), Value(created)},
                     {Value("notification_id"), Value(QString::number(serverId))},
                     {Value("device_name"), Value("Chiller 2")},
                     {Value("device_type_name"), Value("Chiller")},
                     {Value("notification_type_name"), Value("High Consumption")},
                     {Value("notification_type_id"), Value(11)},
                     {Value("interface_name"), Value("Modbus TCP")}};
    return message;
}

// A push message as the push service delivers it, with the data keys the
// server sends.
inline platform::RemoteMessage pushMessage(const QString &messageId, qint64 notificationId, int type,
                                           qint64 userId = 1,
                                           const QString &created = QStringLiteral("2026-12-14 09:30:00"))
{
    platform::RemoteMessage message;
    message.messageId = messageId;
    message.notification = platform::RemoteMessage::Notification{
        QStringLiteral("Push ") + messageId, QStringLiteral("High consumption on Chiller 2")};
    message.data = {{"user_id", QString::number(userId)},
                    {"notification_type", QString::number(type)},
                    {"notification_id", QString::number(notificationId)},
                    {"alert_source_id", "2"},
                    {"created_time", created},
                    {"device_name", "Chiller 2"},
                    {"device_type_name", "Chiller"},
                    {"notification_type_name", "High Consumption"},
                    {"notification_type_id", "11"},
                    {"interface_name", "Modbus TCP"}};
    return message;
}

class AlertEnv : public apptest::AppEnv {
public:
    explicit AlertEnv(bool showRoot = true)
    {
        ops.server.clearOverrides();
        ops.server.clearRequests();
        storeSession(1, 7, ops.host());
        runStartUp();
        if (showRoot)
            showApp();
        client = std::make_shared<MyApiClient>();
        int next = 0;
        repository = std::make_shared<AlertRepository>(
            std::make_shared<AlertService>(client, prefs),
            [next]() mutable { return QStringLiteral("uuid-%1").arg(++next); });
    }

    // Every request the app's opening of a page sent is answered and handed
    // over, and every work it gave the worker is back (lists read their
    // boxes there); false when that has not come about in time.
    [[nodiscard]] bool settled()
    {
        const auto *appClient = app->binding().client().get();
        for (int round = 0; round < 3; ++round) {
            if (!testsupport::waitForAllAnswers(ops.server, appClient) ||
                !QTest::qWaitFor([] { return testsupport::TestCase::unfinishedWorks() == 0; }))
                return false;
            QCoreApplication::processEvents();
        }
        return true;
    }

    UserAlertNotificationModelBox &alerts() { return core::Registry::find<UserAlertNotificationModelBox>(); }
    AlertAttachmentModelBox &attachments() { return core::Registry::find<AlertAttachmentModelBox>(); }
    AppRemoteMessageModelBox &messages() { return core::Registry::find<AppRemoteMessageModelBox>(); }

    void storeAlert(qint64 id, qint64 userId = 1, int type = 1)
    {
        alerts().putData(std::make_shared<UserAlertNotificationListModel>(
            UserAlertNotificationListModel::fromJson(alertJson(id, userId, type))));
    }

    void answerList(const boost::json::array &rows, bool sync = true)
    {
        ops.server.setReply("GET", QStringLiteral("/user-alert-notification"),
                            ops::Reply::json(listAnswer(rows, sync)));
    }

    // The JSON bodies of the updates the server received, in order.
    QList<boost::json::object> updates() const
    {
        QList<boost::json::object> bodies;
        for (const auto &request : ops.server.requestsTo(QStringLiteral("/user-alert-notification")))
            if (request.method == "POST")
                bodies << boost::json::parse(request.body.toStdString()).as_object();
        return bodies;
    }

    QList<ops::RecordedRequest> listRequests() const
    {
        QList<ops::RecordedRequest> gets;
        for (const auto &request : ops.server.requestsTo(QStringLiteral("/user-alert-notification")))
            if (request.method == "GET")
                gets << request;
        return gets;
    }

    static QList<qint64> idsOf(const std::vector<std::shared_ptr<UserAlertNotificationListModel>> &rows)
    {
        QList<qint64> ids;
        for (const auto &row : rows)
            ids << row->notificationAlertId;
        return ids;
    }

    static QStringList messageIdsOf(const std::vector<std::shared_ptr<AppRemoteMessageModel>> &rows)
    {
        QStringList ids;
        for (const auto &row : rows)
            ids << row->messageId;
        return ids;
    }

    testsupport::OpsFixture ops;
    std::shared_ptr<MyApiClient> client;
    std::shared_ptr<AlertRepository> repository;
};

// Runs a repository task to its end in a nested event loop.
template <class T> testsession::Outcome<T> run(QCoro::Task<T> task)
{
    return testsession::run(std::move(task));
}

// The same for a task without a result: its value is true when it ended without a failure.
inline testsession::Outcome<bool> run(QCoro::Task<> task)
{
    return testsession::run([](QCoro::Task<> inner) -> QCoro::Task<bool> {
        co_await std::move(inner);
        co_return true;
    }(std::move(task)));
}

// The open dialog of that object name, or null.
inline QDialog *openDialog(AlertEnv &env, const QString &name)
{
    for (QDialog *dialog : env.navigator().openDialogs())
        if (dialog->objectName() == name)
            return dialog;
    return nullptr;
}

// Cards named by the alert id they show (and the layout asked for), in
// place of the alert card.
inline void showTestCards()
{
    navigation::Routes::setAlertCard([](auto alert, bool wide) {
        auto *card = new QLabel(QStringLiteral("card %1 %2").arg(alert->notificationAlertId).arg(wide));
        card->setObjectName(QStringLiteral("testCard"));
        return card;
    });
}

// A right-click as the window system delivers it (a long press on a touch
// screen): the press, the context-menu request, the release (to a widget still there).
inline void rightClick(QWidget *widget, QPoint at = QPoint(20, 10))
{
    QPointer<QWidget> target(widget);
    QTest::mousePress(widget, Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &request);
    if (target)
        QTest::mouseRelease(target, Qt::RightButton, {}, at);
    QCoreApplication::processEvents();
}

} // namespace alerttest
