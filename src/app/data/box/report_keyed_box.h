#pragma once

// A box of report records keyed "contract/report/<third part>" (a month or a
// date), shared by every user of the server. Lookups scan the stored
// records and compare the three fields, not the key.
//
// \code
//   auto &reports = holder<OperatorReportModelBox>();
//   if (reports.isExist(12, 3, QStringLiteral("2024-05")))
//       return reports.getData(12, 3, QStringLiteral("2024-05"));
//   reports.putData(record); // under "12/3/2024-05"
// \endcode
//
// Every operation but makeId throws boxstore::BoxError while the box is not open.

#include "app/data/box/typed_box_holder.h"

#include <memory>
#include <vector>

template <class T, QString T::*ThirdPart> class ReportKeyedBox : public TypedBoxHolder<T> {
public:
    // 12, 3, "2024-05" -> "12/3/2024-05"; an empty third part ends in "/".
    static QString makeId(qint64 contractsId, qint64 reportId, const QString &third)
    {
        return QStringLiteral("%1/%2/%3").arg(contractsId).arg(reportId).arg(third);
    }

    // Stores the record under the key of its own fields, replacing an entry.
    void putData(std::shared_ptr<T> record)
    {
        const QString key = makeId(record->contractsId, record->reportId, (*record).*ThirdPart);
        boxstore::TypedBox<T> box = this->box();
        box.put(key, std::move(record));
    }

    std::vector<std::shared_ptr<T>> getIterable() const { return this->box().values(); }

    bool isExist(qint64 contractsId, qint64 reportId, const QString &third) const
    {
        return getData(contractsId, reportId, third) != nullptr;
    }

    // The first stored record with the three fields, or null.
    std::shared_ptr<T> getData(qint64 contractsId, qint64 reportId, const QString &third) const
    {
        for (const std::shared_ptr<T> &record : getIterable())
            if (record && record->contractsId == contractsId && record->reportId == reportId &&
                (*record).*ThirdPart == third)
                return record;
        return nullptr;
    }

protected:
    using TypedBoxHolder<T>::TypedBoxHolder;
};
