#pragma once

// The status a report or list controller shows: loading (a spinner), success
// with its value, empty ("No Records"), or error with the message shown in
// place of the data.
//
// \code
//   core::Observable<ReportLoadStatus<std::shared_ptr<ReportModel>>> status;
//   status.set(ReportLoadStatus<std::shared_ptr<ReportModel>>::success(answer));
//   status.watch(view, [view](const auto &now) { view->showStatus(now); });
// \endcode

#include <QString>

#include <exception>
#include <utility>

template <class T> struct ReportLoadStatus {
    enum class Kind { loading, success, empty, error };

    Kind kind = Kind::loading;
    T value{};
    QString message;

    static ReportLoadStatus loading() { return {}; }
    static ReportLoadStatus success(T value) { return {Kind::success, std::move(value), {}}; }
    static ReportLoadStatus empty() { return {Kind::empty, {}, {}}; }
    static ReportLoadStatus error(QString message) { return {Kind::error, {}, std::move(message)}; }

    bool isLoading() const { return kind == Kind::loading; }
    bool isSuccess() const { return kind == Kind::success; }
    bool isEmpty() const { return kind == Kind::empty; }
    bool isError() const { return kind == Kind::error; }
};

namespace report_load_status {

// The text an error status shows for a failure: an ApiExceptions' message,
// any other exception's own text.
QString messageOf(const std::exception &error);

} // namespace report_load_status
