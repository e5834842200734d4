/*
 * Turns numbers into locale-aware text: a grouped decimal with few decimal places, and a short
 * currency amount with a magnitude word. The currency form looks up a row in a fixed table for the
 * symbol, its side and the magnitude words, while QLocale supplies the digits, separator and minus
 * sign.
 */
#include "gallery/samples/chart/sample_formats.h"

#include <QStringList>

#include <cmath>
#include <vector>

namespace sample_formats {

QLocale sampleLocale()
{
    // A default-constructed QLocale is the one set with QLocale::setDefault(), or the system's if
    // none was set.
    const QLocale machine;
    return machine.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : machine;
}

QString decimalPattern(double value, const QLocale &locale)
{
    if (!std::isfinite(value))
        return locale.toString(value);
    int decimals = 0;
    double scaled = value;
    // Shifts the number one digit at a time until it is whole, within a tolerance that absorbs
    // binary rounding error: 7.25 becomes 72.5, then 725, giving two decimals. The limit of three
    // ends the loop for values such as 1/3.
    while (decimals < 3 && std::abs(scaled - std::round(scaled)) > 1e-9 * std::max(1.0, std::abs(scaled))) {
        scaled *= 10;
        ++decimals;
    }
    return locale.toString(value, 'f', decimals);
}

namespace {

struct Magnitude {
    double scale;
    QString word; // written after the number
};

struct CompactCurrency {
    QString localeName;
    QString symbol;
    bool symbolAfter;                  // "1,5 k €" rather than "$1.5K"
    bool rightToLeft;                  // read right to left even inside a left-to-right line
    // The order matters: the first scale that the amount reaches is used, so a smaller one placed
    // earlier would hide those after it.
    std::vector<Magnitude> magnitudes; // largest first
};

// The project's own table: the symbol of each locale's currency and the short
// words of its magnitudes.
const std::vector<CompactCurrency> &compactCurrencies()
{
    static const std::vector<CompactCurrency> table{
        {QStringLiteral("en_US"),
         QStringLiteral("$"),
         false,
         false,
         {{1e12, QStringLiteral("T")},
          {1e9, QStringLiteral("B")},
          {1e6, QStringLiteral("M")},
          {1e3, QStringLiteral("K")}}},
        {QStringLiteral("ar_AE"),
         QStringLiteral("د.إ.\u200F"),
         true,
         true,
         {{1e12, QStringLiteral(" ترليون")},
          {1e9, QStringLiteral(" مليار")},
          {1e6, QStringLiteral(" مليون")},
          {1e3, QStringLiteral(" ألف")}}},
        {QStringLiteral("es_ES"),
         QStringLiteral("€"),
         true,
         false,
         {{1e12, QStringLiteral(" B")},
          {1e9, QStringLiteral(" mil M")},
          {1e6, QStringLiteral(" M")},
          {1e3, QStringLiteral(" mil")}}},
        {QStringLiteral("fr_FR"),
         QStringLiteral("€"),
         true,
         false,
         {{1e12, QStringLiteral(" Bn")},
          {1e9, QStringLiteral(" Md")},
          {1e6, QStringLiteral(" M")},
          {1e3, QStringLiteral(" k")}}},
        {QStringLiteral("zh_CN"),
         QStringLiteral("¥"),
         false,
         false,
         {{1e12, QStringLiteral("万亿")}, {1e8, QStringLiteral("亿")}, {1e4, QStringLiteral("万")}}},
    };
    return table;
}

} // namespace

QString compactSimpleCurrency(double value, const QString &localeName)
{
    const auto &table = compactCurrencies();
    // The first row is the fallback for an unknown name, so en_US has to stay at the front.
    const CompactCurrency *format = &table.front();
    for (const CompactCurrency &entry : table) {
        if (entry.localeName == localeName) {
            format = &entry;
            break;
        }
    }
    QLocale locale(format->localeName);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const double magnitude = std::abs(value);
    QString number;
    for (const Magnitude &step : format->magnitudes) {
        if (magnitude >= step.scale) {
            // Rounds to one decimal place and drops it when it is zero: 1500 gives 1.5 and
            // "$1.5K", 2000 gives 2 and "$2K".
            const double scaled = std::round(magnitude / step.scale * 10) / 10;
            const bool whole = scaled == std::round(scaled);
            number = locale.toString(scaled, 'f', whole ? 0 : 1) + step.word;
            break;
        }
    }
    // Amounts below the smallest scale get here, such as 500 in en_US or 1500 in zh_CN, whose
    // scales start at 10,000.
    if (number.isEmpty())
        number = locale.toString(std::round(magnitude), 'f', 0);
    // Comparing with the text for zero keeps a small negative such as -0.3, which rounds to 0,
    // from being written with a minus sign.
    const QString sign =
        value < 0 && number != locale.toString(0.0, 'f', 0) ? locale.negativeSign() : QString();
    const QString text = format->symbolAfter ? sign + number + QLatin1Char(' ') + format->symbol
                                             : sign + format->symbol + number;
    // An embedding keeps "2.5 ألف د.إ." in its own order on a left-to-right axis.
    return format->rightToLeft ? QChar(0x202B) + text + QChar(0x202C) : text;
}

} // namespace sample_formats
