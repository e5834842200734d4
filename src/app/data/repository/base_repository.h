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
#include "app/helpers/off_ui_thread.h"
#include "boxstore/let_go.h"

#include <QCoroTask>

#include <boost/json/fwd.hpp>

#include <functional>
#include <stdexcept>
#include <type_traits>

// What a refused session (status 401) starts: the local sign-out, given the
// Authorization header the refused request carried (empty when it carried none).
struct SignOutCallback {
    std::function<void(const QByteArray &authorization)> signOut;
};

// Whom an answer is for: the server whose boxes keep it and the user signed
// in when it was asked for.
struct AnswerOwner {
    int serverCode = 0;
    int userId = 0;
    bool signedIn = false;
    bool operator==(const AnswerOwner &) const = default;
};

// The session changed (a sign-out, another user, another server) while an
// answer was on its way or being read: nothing of it was stored.
class SessionChangedError : public std::runtime_error {
public:
    SessionChangedError() : std::runtime_error("The session changed while the answer was read") {}
};

class BaseRepository {
public:
    // The messages of failures are the client's own texts in English, each the
    // English text of a key of the localization tables: a screen shows them
    // in the interface language (translatedKnownText), composed as it shows
    // them and again after a language switch. Only a server's own text comes
    // as it was sent.
    //
    // The message for a failure that carries none of the server's: an answer
    // of the wrong shape or type.
    static inline const QString kUnreadableAnswer = QStringLiteral("The server's answer could not be read.");
    // A write into a box that found the disk full.
    static inline const QString kDiskFull =
        QStringLiteral("The disk is full: the new data could not be stored.");
    // The message to show for any failure: the server's or the client's own
    // for a failed request, kDiskFull for a box write that found no room,
    // for a box start-up could not open (newer data, damage it could not set
    // aside) that its data could not be opened, for a stored copy damaged
    // since that it could not be read, for a secure store that gave no
    // answer that the keyring did not answer, kUnreadableAnswer for anything else.
    static QString messageOf(const std::exception &error);
    // Whether the failure is a box write that found the disk full.
    static bool isDiskFull(const std::exception &error);
    // Whether the failure is a stored value that could not be read back from
    // a box whose file was damaged after it was opened
    // (boxstore::Box::setDamageAside() deals with it).
    static bool isStoredCopyDamaged(const std::exception &error);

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

    // The session now, as an answer asked for now is owned.
    static AnswerOwner answerOwner();
    // Throws SessionChangedError once the session is no longer owner's:
    // nothing is stored for a session that has ended. Where a write was
    // given up, its failure reads as that end.
    static void requireOwner(AnswerOwner owner);
    // Whether the session is still owner's, for a write that takes some
    // turns of the event loop to ask as it goes (a box's sliced write).
    static std::function<bool()> stillOwner(AnswerOwner owner);

    // read(answer) where read takes the answer, else read(answer.data).
    template <class Read> static auto readAnswer(Read &read, const ApiResponse &answer)
    {
        if constexpr (std::is_invocable_v<Read &, const ApiResponse &>)
            return read(answer);
        else
            return read(answer.data);
    }
    template <class Read>
    using ReadResult = decltype(readAnswer(std::declval<Read &>(), std::declval<const ApiResponse &>()));

    // Reads a large answer off the UI thread: read gets the answer (or its
    // JSON, `data`, where it takes that) and turns it into what is kept; the
    // answer is let go on the worker. The records are handed back only while
    // the session is still owner's (the user may have signed out, or another
    // signed in, meanwhile); SessionChangedError otherwise, so that nothing is
    // stored for a session that has ended. read's own failures come back as
    // they are. A repository destroyed meanwhile is not resumed into: the
    // work is dropped (off_ui_thread).
    template <class Read>
    QCoro::Task<ReadResult<Read>> readOffUiThread(ApiResponse answer, AnswerOwner owner, Read read) const
    {
        // Named: GCC 12 destroys a temporary argument of a coroutine twice.
        auto asRead = [](auto records) { return records; };
        return readOffUiThread(std::move(answer), owner, std::move(read), std::move(asRead));
    }

    // The same with a second step on the worker, once the answer is let go:
    // prepare gets what read made and makes what is handed back (the records
    // with their box frames encoded, say), so the parsed answer and what
    // prepare makes are never held at once.
    template <class Read, class Prepare>
    QCoro::Task<std::invoke_result_t<Prepare &, ReadResult<Read>>>
    readOffUiThread(ApiResponse answer, AnswerOwner owner, Read read, Prepare prepare) const
    {
        // A named work: GCC 12 destroys a temporary argument of an awaited coroutine twice.
        auto work = [answer = std::move(answer), read = std::move(read),
                     prepare = std::move(prepare)]() mutable {
            auto records = readAnswer(read, answer);
            answer = ApiResponse();
            return prepare(std::move(records));
        };
        auto prepared = co_await off_ui_thread::run(_life, std::move(work));
        // Read for a session that has ended: never handed on, and let go on a
        // worker (thousands of records freed here held the window).
        if (answerOwner() != owner)
            boxstore::letGoElsewhere(std::move(prepared));
        requireOwner(owner);
        co_return std::move(prepared);
    }

protected:
    // A shared box holder (a ...ModelBox), the one registered by type.
    template <class Holder> Holder &holder() const { return core::Registry::find<Holder>(); }
    // Whether the repository is still there, for a box write that takes some
    // turns of the event loop: once it has gone, nothing resumes on it.
    std::function<bool()> stillHere() const { return _life.watch(); }

private:
    // Ends with the repository: its reads still on the worker are dropped.
    off_ui_thread::Life _life;
};
