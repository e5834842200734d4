/*
 * Hands the token to the shared repository and waits, so the caller sees the request's end and its
 * exceptions.
 */
#include "app/controller/userauth/push_token_sender.h"

#include "app/data/repository/notification_repository.h"

RepositoryPushTokenSender::RepositoryPushTokenSender(std::shared_ptr<NotificationRepository> repository)
    : _repository(std::move(repository))
{
}

QCoro::Task<> RepositoryPushTokenSender::sendToken(QString token)
{
    co_await _repository->sendToken(std::move(token));
}
