#pragma once

// The status of a list controller's load: loading, success, empty, or error
// with the message the screen shows. The data itself lives in the
// controller's observables; views show the status and read the data.
//
// \code
//   core::Observable<LoadStatus> status;
//   status.set(LoadStatus::error(result.message));
//   if (status().kind == LoadStatus::Kind::success) showRows();
// \endcode

#include <QString>

struct LoadStatus {
    enum class Kind { loading, success, empty, error };

    Kind kind = Kind::loading;
    QString message; // error only

    static LoadStatus loading() { return {Kind::loading, {}}; }
    static LoadStatus success() { return {Kind::success, {}}; }
    static LoadStatus empty() { return {Kind::empty, {}}; }
    static LoadStatus error(const QString &message) { return {Kind::error, message}; }

    bool is(Kind k) const { return kind == k; }

    friend bool operator==(const LoadStatus &, const LoadStatus &) = default;
};
