#pragma once

// Base of the feature repositories: turns a failed request into the message
// shown to the user, and signs the user out locally when the server refuses
// the session (status 401).

#include "app/controller/base_controller.h"
#include "app/data/network/api_exceptions.h"

class BaseRepository : public BaseController {
    Q_OBJECT
public:
    using BaseController::BaseController;

    // On status 401 starts makeLogout(false) without waiting for it.
    ApiExceptions exceptionHandler(const RequestError &error);

    // Runs a request; a failure of the HTTP client leaves as the ApiExceptions
    // of exceptionHandler, any other exception passes unchanged.
    QCoro::Task<ApiResponse> handled(QCoro::Task<ApiResponse> request);
};
