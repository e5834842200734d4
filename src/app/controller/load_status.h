#pragma once

// The status a report or list controller shows: loading (a spinner), success
// with its value, empty ("No Records"), or error with the message shown in
// place of the data.
//
// \code
//   core::Observable<LoadStatus<std::shared_ptr<ReportModel>>> status;
//   status.set(LoadStatus<std::shared_ptr<ReportModel>>::success(answer));
//   status.watch(view, [view](const auto &now) { view->showStatus(now); });
// \endcode

#include <QString>

#include <exception>
#include <utility>

template <class T> struct LoadStatus {
    enum class Kind { loading, success, empty, error };

    Kind kind = Kind::loading;
    T value{};
    QString message;

    static LoadStatus loading() { return {}; }
    static LoadStatus success(T value) { return {Kind::success, std::move(value), {}}; }
    static LoadStatus empty() { return {Kind::empty, {}, {}}; }
    static LoadStatus error(QString message) { return {Kind::error, {}, std::move(message)}; }

    bool isLoading() const { return kind == Kind::loading; }
    bool isSuccess() const { return kind == Kind::success; }
    bool isEmpty() const { return kind == Kind::empty; }
    bool isError() const { return kind == Kind::error; }
};

namespace load_status {

// The text an error status shows for a failure: an ApiExceptions' message,
// any other exception's own text.
QString messageOf(const std::exception &error);

} // namespace load_status
