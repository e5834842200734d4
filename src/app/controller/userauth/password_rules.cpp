#include "app/controller/userauth/password_rules.h"

namespace password_rules {

namespace {

constexpr int kMinLength = 6;
constexpr int kMinUpper = 1;
constexpr int kMinDigits = 3;
constexpr int kMinSpecial = 1;

const QString kSpecialCharacters = QStringLiteral("$&+,:;/=?@#|'<>.^*()_%!-");

} // namespace

Check check(const QString &password)
{
    int upper = 0;
    int digits = 0;
    int special = 0;
    for (const QChar c : password) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            ++upper;
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (kSpecialCharacters.contains(c))
            ++special;
    }
    Check result;
    result.met = {password.size() >= kMinLength, upper >= kMinUpper, digits >= kMinDigits,
                  special >= kMinSpecial};
    return result;
}

QString ruleLine(Rule rule)
{
    // The rule texts with their first "-" replaced by the count.
    switch (rule) {
    case length:
        return QStringLiteral("At least - character").replace(QStringLiteral("-"), QString::number(kMinLength));
    case upperCase:
        return QStringLiteral("- Uppercase letter").replace(QStringLiteral("-"), QString::number(kMinUpper));
    case digits:
        return QStringLiteral("- Numeric character").replace(QStringLiteral("-"), QString::number(kMinDigits));
    case special:
        return QStringLiteral("- Special character").replace(QStringLiteral("-"), QString::number(kMinSpecial));
    }
    return {};
}

} // namespace password_rules
