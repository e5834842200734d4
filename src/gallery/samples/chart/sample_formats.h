#pragma once

#include <QLocale>
#include <QString>

// Number texts that the samples' tooltip callbacks write.
namespace sample_formats {

// The locale the samples write their own dates and amounts in: the machine's,
// except that the C locale (no currency sign, dates as "1 Nov 2017") is read
// as American English.
QLocale sampleLocale();

// The locale's decimal pattern: digits grouped by thousands and at most three
// decimal places, without trailing zeros (1,433,783,686 and 7.25 in English).
QString decimalPattern(double value, const QLocale &locale = sampleLocale());

// The compact simple-currency form of the localization samples: the currency
// symbol of localeName ("en_US", "ar_AE", "es_ES", "fr_FR", "zh_CN") with the
// magnitudes that language abbreviates, at most one decimal place in that
// locale's digits: "$1.5K", "1,5 mil €", "1,5 k €", "¥1500", "¥1.2万". Values
// below the first magnitude are written whole ("$500"). The Arabic form comes in
// a right-to-left embedding, so it reads the same on any line. Another name
// takes the en_US form.
QString compactSimpleCurrency(double value, const QString &localeName);

} // namespace sample_formats
