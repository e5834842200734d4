#include "app/data/repository/base_repository.h"

#include "app/data/record/json_codec.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/data/shared/secure_store_backend.h"
#include "app/helpers/box_functions.h"
#include "app/l10n/app_localizations.h"
#include "boxstore/box_error.h"

#include <QLocale>
#include <QLoggingCategory>

#include <boost/json.hpp>

namespace {
Q_LOGGING_CATEGORY(lcRepository, "brevalo.repository")
}

ApiExceptions BaseRepository::exceptionHandler(const RequestError &error)
{
    if (error.response && error.response->statusCode == 401) {
        if (core::Registry::isRegistered<SignOutCallback>())
            core::Registry::find<SignOutCallback>().signOut(error.authorization);
        else
            qCWarning(lcRepository) << "Session refused, but no sign-out is registered";
    }
    return ApiExceptions::fromRequestError(error);
}

QCoro::Task<ApiResponse> BaseRepository::handled(QCoro::Task<ApiResponse> request)
{
    try {
        co_return co_await std::move(request);
    } catch (const RequestError &error) {
        throw exceptionHandler(error);
    }
}

const boost::json::object &BaseRepository::objectBody(const ApiResponse &response, const char *record)
{
    if (!response.data.is_object())
        throw record::JsonError(std::string(record) + ": the answer is not an object");
    return response.data.get_object();
}

AnswerOwner BaseRepository::answerOwner()
{
    const MySharedPreferences &preferences = core::Registry::find<MySharedPreferences>();
    return {preferences.get(pref_keys::code), preferences.get(pref_keys::userId),
            preferences.get(pref_keys::login)};
}

void BaseRepository::requireOwner(AnswerOwner owner)
{
    if (answerOwner() != owner)
        throw SessionChangedError();
}

std::function<bool()> BaseRepository::stillOwner(AnswerOwner owner)
{
    return [owner] { return answerOwner() == owner; };
}

bool BaseRepository::isStoredCopyDamaged(const std::exception &error)
{
    const auto *box = dynamic_cast<const boxstore::BoxError *>(&error);
    return box && box->kind() == boxstore::BoxError::Kind::damaged;
}

bool BaseRepository::isDiskFull(const std::exception &error)
{
    const auto *box = dynamic_cast<const boxstore::BoxError *>(&error);
    return box && box->kind() == boxstore::BoxError::Kind::diskFull;
}

QString BaseRepository::messageOf(const std::exception &error)
{
    if (const auto *api = dynamic_cast<const ApiExceptions *>(&error))
        return api->message;
    if (isDiskFull(error))
        return kDiskFull;
    // Messages are the English of a table's text: whoever shows one shows it
    // in the interface language (translatedKnownText), also after a switch.
    static const std::shared_ptr<AppLocalizations> english =
        lookupAppLocalizations(QLocale(QLocale::English));
    if (dynamic_cast<const SecureStoreUnanswered *>(&error))
        return english->keyringNoAnswer();
    // A box start-up could not open on its own account: its screen says why
    // (start-up has said which box and what to do).
    if (const auto *box = dynamic_cast<const boxstore::BoxError *>(&error);
        box && box_functions::failsAlone(*box))
        return english->storedDataNotOpened();
    // A box whose file was damaged after start-up: the stored copy, not the
    // server's answer, is what could not be read.
    if (isStoredCopyDamaged(error))
        return english->storedCopyNotRead();
    return kUnreadableAnswer;
}
