#pragma once

// The status of a list controller's load: loading, success, empty, or error
// with the message the screen shows. The data itself lives in the
// controller's observables; views show the status and read the data.
//
// \code
//   core::Observable<ListLoadStatus> status;
//   status.set(ListLoadStatus::error(result.message));
//   if (status().kind == ListLoadStatus::Kind::success) showRows();
// \endcode

#include <QString>

struct ListLoadStatus {
    enum class Kind { loading, success, empty, error };

    Kind kind = Kind::loading;
    QString message; // error only

    static ListLoadStatus loading() { return {Kind::loading, {}}; }
    static ListLoadStatus success() { return {Kind::success, {}}; }
    static ListLoadStatus empty() { return {Kind::empty, {}}; }
    static ListLoadStatus error(const QString &message) { return {Kind::error, message}; }

    bool is(Kind k) const { return kind == k; }

    friend bool operator==(const ListLoadStatus &, const ListLoadStatus &) = default;
};
