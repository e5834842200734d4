#pragma once

// The server side of the user's sign-out ("/logout"), reached by type so that
// BaseController does not depend on the controller that sends it
// (LogoutController::registerServerSignOut). Throws ApiExceptions on failure.

#include <QCoroTask>

#include <functional>

struct ServerSignOut {
    std::function<QCoro::Task<>()> send;
};
