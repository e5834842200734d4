/*
 * Reads alerts and their attachments by GET and changes alerts by POST, relying on BaseService for
 * the token and the server address. The two reads accept answers up to the report limit; the
 * update keeps the standard one. The list and the update share one path and are told apart by the
 * HTTP method.
 */
#include "app/data/service/alert_service.h"

#include "app/data/model/alert/user_alert_notification_update_model.h"

QCoro::Task<ApiResponse> AlertService::getUserAlertNotificationListProvider(boost::json::object query)
{
    // A whole synchronisation (up to 10,000 alerts with their charts) is large.
    return getData(QStringLiteral("/user-alert-notification"), std::move(query), answer_limits::reports);
}

QCoro::Task<ApiResponse> AlertService::getAlertAttachmentProvider(qint64 attachmentId)
{
    boost::json::object query;
    query["attachment_id"] = attachmentId;
    return getData(QStringLiteral("/alert-attachments"), std::move(query), answer_limits::reports);
}

// All four arguments go into the model whichever kind of update is meant: the single id is filled
// in even beside a list of ids, and toJson makes the body from them.
QCoro::Task<ApiResponse> AlertService::updateUserAlertNotificationProvider(qint64 notificationAlertId,
                                                                           QList<qint64> multiNotificationAlertIds,
                                                                           bool isDeleted, bool isMultipleDelete)
{
    UserAlertNotificationUpdateModel update;
    update.notificationAlertId = notificationAlertId;
    update.isDeleted = isDeleted;
    update.isMultipleDelete = isMultipleDelete;
    update.multiNotificationAlertIds = std::move(multiNotificationAlertIds);
    return postData(QStringLiteral("/user-alert-notification"), update.toJson());
}
