#pragma once

// Base of the feature repositories: turns a failed request into the message
// shown to the user, and starts the local sign-out when the server refuses
// the session (status 401). A repository holds no controller: the sign-out
// reaches it as the SignOutCallback registered by type (the binding does
// that), and the box holders it needs are found by type.
//
// \code
//   QCoro::Task<std::vector<Building>> BuildingRepository::getBuildings()
//   {
//       const ApiResponse response = co_await handled(_service->getBuildings());
//       auto rows = readBuildings(response.data); // throws when unreadable
//       holder<BuildingModelBox>().putAll(rows);
//       co_return rows;
//   }
// \endcode

#include "app/core/registry.h"
#include "app/data/network/api_exceptions.h"

#include <QCoroTask>

#include <boost/json/fwd.hpp>

#include <functional>

// What a refused session (status 401) starts: the local sign-out, given the
// Authorization header the refused request carried (empty when it carried none).
struct SignOutCallback {
    std::function<void(const QByteArray &authorization)> signOut;
};

class BaseRepository {
public:
    // The message for a failure that carries none of the server's: an answer
    // of the wrong shape or type.
    static inline const QString kUnreadableAnswer = QStringLiteral("The server's answer could not be read.");
    // A write into a box that found the disk full.
    static inline const QString kDiskFull =
        QStringLiteral("The disk is full: the new data could not be stored.");
    // The message to show for any failure: the server's or the client's own
    // for a failed request, kDiskFull for a box write that found no room,
    // for a box start-up could not open (newer data, damage it could not set
    // aside) that its data could not be opened, kUnreadableAnswer for
    // anything else.
    static QString messageOf(const std::exception &error);
    // Whether the failure is a box write that found the disk full.
    static bool isDiskFull(const std::exception &error);

    virtual ~BaseRepository() = default;

    // On status 401 starts the registered sign-out without waiting for it;
    // it signs out only the session whose token the request carried.
    ApiExceptions exceptionHandler(const RequestError &error);

    // Runs a request; a failure of the HTTP client leaves as the ApiExceptions
    // of exceptionHandler, any other exception passes unchanged.
    QCoro::Task<ApiResponse> handled(QCoro::Task<ApiResponse> request);

    // The answer's body as a JSON object; record::JsonError naming the
    // record otherwise.
    static const boost::json::object &objectBody(const ApiResponse &response, const char *record);

protected:
    // A shared box holder (a ...ModelBox), the one registered by type.
    template <class Holder> Holder &holder() const { return core::Registry::find<Holder>(); }
};
