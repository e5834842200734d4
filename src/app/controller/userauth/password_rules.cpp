/*
 * Counts the character classes in one pass over the password and turns the counts into the flags
 * of Check. The limits tested here are also the numbers handed to the rule texts, so changing a
 * constant changes both.
 */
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
    // Filled in the order of enum Rule, so a Rule value indexes its own flag: "Abc123" gives true,
    // true, true, false.
    result.met = {password.size() >= kMinLength, upper >= kMinUpper, digits >= kMinDigits,
                  special >= kMinSpecial};
    return result;
}

QString ruleLine(const AppLocalizations &texts, Rule rule)
{
    switch (rule) {
    case length:
        return texts.passwordRuleLength(kMinLength);
    case upperCase:
        return texts.passwordRuleUpperCase(kMinUpper);
    case digits:
        return texts.passwordRuleDigits(kMinDigits);
    case special:
        return texts.passwordRuleSpecial(kMinSpecial);
    }
    return {};
}

} // namespace password_rules
