#pragma once

#include <QLocale>
#include <QString>

namespace charts {

// Numbers in the user's number format: the locale chooses decimal and group
// separators; trailing zeros are dropped so that 2.50 reads "2.5".
class NumberFormatter {
public:
    explicit NumberFormatter(QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates));

    // A plain locale name such as "en_US" or "de_DE".
    static NumberFormatter fromName(const QString &localeName);

    const QLocale &locale() const { return _locale; }

    // At most maxDecimals decimal places, without grouping.
    QString format(double value, int maxDecimals = 3) const;
    // Exactly decimals places (axis labels keep a common precision).
    QString formatFixed(double value, int decimals) const;
    // Exactly decimals places with the locale's digit grouping ("8,000", "8.000").
    QString formatGrouped(double value, int decimals) const;
    // The short compact form: thousands "K", millions "M", billions "B", trillions
    // "T" ("7K", "1.5M", "80M"); smaller values as format(). At most one decimal
    // place, or, given the step between neighbouring values (an axis interval),
    // as many as tell neighbours apart and show the value whole ("1.45M", "1.5M";
    // "1.05M" among labels from 650K by 100K).
    QString formatCompact(double value, double step = 0) const;
    // As currency: the symbol (empty: the locale's) before grouped digits.
    QString formatCurrency(double value, int decimals, const QString &symbol = {}) const;
    QString formatCompactCurrency(double value, const QString &symbol = {}, double step = 0) const;

private:
    QLocale _locale;
};

// Replaces "{value}" in format by text; an empty format gives text alone.
QString applyValueFormat(const QString &format, const QString &text);

// Decimal places needed to write step exactly (0.25 -> 2), at most 6.
int decimalsFor(double step);

} // namespace charts
