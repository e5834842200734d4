#pragma once

// The status of a controller's load, as its screen shows it: a spinner while
// loading, the value on success, a "No Records" text when empty, the message
// on error.
//
// \code
//   core::Observable<LoadStatus<Rows>> status{LoadStatus<Rows>::loading()};
//   status.set(rows.empty() ? LoadStatus<Rows>::empty() : LoadStatus<Rows>::success(rows));
// \endcode

#include <QString>

#include <optional>

enum class LoadState { loading, success, empty, error };

template <class T> struct LoadStatus {
    LoadState state = LoadState::loading;
    std::optional<T> value; // on success
    QString message;        // on error

    static LoadStatus loading() { return {}; }
    static LoadStatus success(T value) { return {LoadState::success, std::move(value), {}}; }
    static LoadStatus empty() { return {LoadState::empty, std::nullopt, {}}; }
    static LoadStatus error(QString message) { return {LoadState::error, std::nullopt, std::move(message)}; }

    bool is(LoadState s) const { return state == s; }
};
