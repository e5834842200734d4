#pragma once

// What a report's area shows: loading, the report, nothing ("No Records"),
// or a failure's message. Held in an Observable by the report controllers;
// two statuses are equal when kind, report (by identity) and message are.
//
// \code
//   status.set(ReportStatus<MyReport>::success(report));
//   if (status().kind == ReportStatus<MyReport>::Kind::error) show(status().message);
// \endcode

#include <QString>

#include <memory>

template <class T> struct ReportStatus {
    enum class Kind { loading, success, empty, error };

    Kind kind = Kind::loading;
    std::shared_ptr<const T> value;
    QString message;

    static ReportStatus loading() { return {}; }
    static ReportStatus success(std::shared_ptr<const T> report)
    {
        return {Kind::success, std::move(report), {}};
    }
    static ReportStatus empty() { return {Kind::empty, nullptr, {}}; }
    static ReportStatus error(QString message) { return {Kind::error, nullptr, std::move(message)}; }

    friend bool operator==(const ReportStatus &a, const ReportStatus &b)
    {
        return a.kind == b.kind && a.value == b.value && a.message == b.message;
    }
};
