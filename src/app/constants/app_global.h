#pragma once

#include <QString>

// The user's number format: id 1 "en_US" or id 2 "de_DE".
struct NumberFormat {
    int id = 1;
    QString value = QStringLiteral("en_US");

    friend bool operator==(const NumberFormat &, const NumberFormat &) = default;
};

namespace app_global {

// The user's current number format; starts as (1, "en_US").
NumberFormat &gUserNumberFormat();

// 2 selects (2, "de_DE"); any other id selects (1, "en_US").
void setUserNumberFormat(int id);

} // namespace app_global
