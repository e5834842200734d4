#pragma once

// Reads the number in a table cell as people and servers write it: with a
// sign ("-", "+", the minus sign U+2212), a unit or currency before or after
// it ("%", "kWh", "m³", "€", "SAR", "ر.س"), thousands grouped in English,
// German or Arabic style ("19,016.33", "19.016,33", "١٩٬٠١٦٫٣٣"), in Western,
// Arabic-Indic or Eastern Arabic-Indic digits, with direction marks anywhere.
// A text that holds anything else ("Tower 9", "2024-03-01", "AHU-3") is no
// number. Never throws.
//
// \code
//   const QChar point = number_text::decimalPointOf(columnTexts); // ',' for a German column
//   std::optional<double> value = number_text::readNumber(u"−12,7 %"_s, point); // -12.7
// \endcode

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace number_text {

// The value of `text`, or none. `decimalPoint` ('.' or ',') settles a lone
// separator followed by three digits: "1,234" is 1234 when the point is '.'
// and 1.234 when it is ','. A separator followed by other than three digits
// is the decimal point whatever the hint ("12,5" is 12.5).
std::optional<double> readNumber(const QString &text, QChar decimalPoint = QLatin1Char('.'));

// The decimal point that the numbers among `texts` show they use: ',' when
// one of them can only be read with a decimal comma ("1.234,5", "12,5",
// "1.234.567"), otherwise '.'.
QChar decimalPointOf(const QStringList &texts);

} // namespace number_text
