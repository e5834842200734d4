#pragma once

#include "app/data/service/base_service.h"

#include <QList>

// The alert requests, each with the bearer header.
class AlertService : public BaseService {
public:
    using BaseService::BaseService;

    // GET "/user-alert-notification" with the given query.
    QCoro::Task<ApiResponse> getUserAlertNotificationListProvider(boost::json::object query);
    // GET "/alert-attachments" with "attachment_id".
    QCoro::Task<ApiResponse> getAlertAttachmentProvider(qint64 attachmentId);
    // POST "/user-alert-notification": the update (read, delete, multi-delete),
    // always with "is_unread" false.
    QCoro::Task<ApiResponse> updateUserAlertNotificationProvider(qint64 notificationAlertId,
                                                                 QList<qint64> multiNotificationAlertIds,
                                                                 bool isDeleted, bool isMultipleDelete);
};
