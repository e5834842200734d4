#pragma once

#include <QLocale>
#include <QString>

// Number texts that the samples' tooltip callbacks write.
namespace sample_formats {

// The locale's decimal pattern: digits grouped by thousands and at most three
// decimal places, without trailing zeros (1,433,783,686 and 7.25 in English).
QString decimalPattern(double value, const QLocale &locale = QLocale());

} // namespace sample_formats
