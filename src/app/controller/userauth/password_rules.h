#pragma once

// The four rules a new password must meet, tested in this order: at least 6
// characters, at least 1 upper-case letter A to Z, at least 3 digits 0 to 9
// anywhere, at least 1 of the special characters $&+,:;/=?@#|'<>.^*()_%!-
// (a blank, "~" and "[" are not among them).

#include "app/l10n/app_localizations.h"

#include <QString>

#include <array>

namespace password_rules {

enum Rule { length, upperCase, digits, special };

struct Check {
    std::array<bool, 4> met{};
    bool allMet() const { return met[0] && met[1] && met[2] && met[3]; }
    int metCount() const { return int(met[0]) + int(met[1]) + int(met[2]) + int(met[3]); }
};

Check check(const QString &password);

// "At least 6 character", "1 Uppercase letter", "3 Numeric character", "1 Special character"
// in English; in the table's language otherwise.
QString ruleLine(const AppLocalizations &texts, Rule rule);

} // namespace password_rules
