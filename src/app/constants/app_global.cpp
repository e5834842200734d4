#include "app/constants/app_global.h"

namespace app_global {

NumberFormat &gUserNumberFormat()
{
    static NumberFormat format;
    return format;
}

void setUserNumberFormat(int id)
{
    gUserNumberFormat() =
        id == 2 ? NumberFormat{2, QStringLiteral("de_DE")} : NumberFormat{1, QStringLiteral("en_US")};
}

} // namespace app_global
