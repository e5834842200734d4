#pragma once

#include <QLocale>
#include <QString>

#include <stdexcept>

namespace l10n {

// The locale's text form: language, then script and country where present, joined by underscores.
QString localeTextForm(const QLocale &locale);

// Raised when a table is asked for a language that has none.
class UnsupportedLocaleError : public std::runtime_error {
public:
    explicit UnsupportedLocaleError(const QLocale &locale);

    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace l10n
