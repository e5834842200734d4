#pragma once

// The status of a controller's load, as its screen shows it: a spinner while
// loading, the value on success, a "No Records" text when empty, the message
// on error. `LoadStatus<>` carries no value: the data then lives in the
// controller's own observables and the screen reads it on success.
//
// \code
//   core::Observable<LoadStatus<Rows>> status{LoadStatus<Rows>::loading()};
//   status.set(rows.empty() ? LoadStatus<Rows>::empty() : LoadStatus<Rows>::success(rows));
//
//   core::Observable<LoadStatus<>> listStatus;
//   listStatus.set(LoadStatus<>::error(load_status::messageOf(error)));
// \endcode

#include <QString>

#include <exception>
#include <optional>
#include <utility>

enum class LoadState { loading, success, empty, error };

namespace load_status {

// What each status kind answers, shared by both forms below.
template <class Self> struct Queries {
    bool is(LoadState s) const { return self().kind == s; }
    bool isLoading() const { return is(LoadState::loading); }
    bool isSuccess() const { return is(LoadState::success); }
    bool isEmpty() const { return is(LoadState::empty); }
    bool isError() const { return is(LoadState::error); }

    bool operator==(const Queries &) const = default;

private:
    const Self &self() const { return static_cast<const Self &>(*this); }
};

// An answer whose "status" is false: the failure's text as the client
// writes it (the screens show it in the interface language).
inline const QString kStatusFailed = QStringLiteral("Status Failed");

// The text an error status shows for a failure: an ApiExceptions' message;
// for any other exception (an answer of the wrong shape) the plain sentence
// of BaseRepository::kUnreadableAnswer, its own text going to the log.
QString messageOf(const std::exception &error);

} // namespace load_status

template <class T = void> struct LoadStatus : load_status::Queries<LoadStatus<T>> {
    using Kind = LoadState;

    Kind kind = Kind::loading;
    std::optional<T> value; // on success
    QString message;        // on error

    static LoadStatus loading() { return {}; }
    static LoadStatus success(T value) { return make(Kind::success, std::move(value), {}); }
    static LoadStatus empty() { return make(Kind::empty, std::nullopt, {}); }
    static LoadStatus error(QString message) { return make(Kind::error, std::nullopt, std::move(message)); }

    friend bool operator==(const LoadStatus &, const LoadStatus &) = default;

private:
    static LoadStatus make(Kind kind, std::optional<T> value, QString message)
    {
        LoadStatus status;
        status.kind = kind;
        status.value = std::move(value);
        status.message = std::move(message);
        return status;
    }
};

template <> struct LoadStatus<void> : load_status::Queries<LoadStatus<void>> {
    using Kind = LoadState;

    Kind kind = Kind::loading;
    QString message; // on error

    static LoadStatus loading() { return {}; }
    static LoadStatus success() { return make(Kind::success, {}); }
    static LoadStatus empty() { return make(Kind::empty, {}); }
    static LoadStatus error(QString message) { return make(Kind::error, std::move(message)); }

    friend bool operator==(const LoadStatus &, const LoadStatus &) = default;

private:
    static LoadStatus make(Kind kind, QString message)
    {
        LoadStatus status;
        status.kind = kind;
        status.message = std::move(message);
        return status;
    }
};
