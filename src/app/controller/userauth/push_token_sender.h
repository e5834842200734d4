#pragma once

// The push token of the post-sign-in step, sent through the notification
// repository. The server's answer is not looked at; a failed request leaves
// as the repository throws it.

#include "app/data/repository/post_sign_in_neighbours.h"

#include <memory>

class NotificationRepository;

class RepositoryPushTokenSender final : public PushTokenSender {
public:
    explicit RepositoryPushTokenSender(std::shared_ptr<NotificationRepository> repository);
    QCoro::Task<> sendToken(QString token) override;

private:
    std::shared_ptr<NotificationRepository> _repository;
};
