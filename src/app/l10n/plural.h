#pragma once

// Texts that go with a count take the form the language's plural rules ask
// for (CLDR's categories, as ICU has them): Arabic has six ("منذ 13 ساعة",
// not "منذ 13 ساعات"), German and English two, French and Spanish three. The
// localization tables hold such a text as its forms; its getter takes the
// count and returns the form with "%n" replaced by the count:
//
// \code
//   texts.hoursAgo(13);                                     // "13 hours ago"
//   texts.actionsAndLastWas(l10n::Count::fromText(server)).arg(lastName);
// \endcode

#include <QString>

#include <optional>
#include <string_view>

namespace l10n {

enum class PluralCategory { zero, one, two, few, many, other };

// A count as a text shows it: its value, which chooses the form, and how it
// is written in place of "%n".
class Count {
public:
    // A whole number, written in digits.
    Count(qint64 value) : _value(value), _shown(QString::number(value)) {} // NOLINT: implicit on purpose
    // A count sent as a text: a plain whole number ("13") reads by its value;
    // anything else ("01", "", "n/a") takes the "other" form and shows as sent.
    static Count fromText(const QString &text);

    std::optional<qint64> value() const { return _value; }
    const QString &shown() const { return _shown; }

private:
    Count(std::optional<qint64> value, QString shown) : _value(value), _shown(std::move(shown)) {}

    std::optional<qint64> _value;
    QString _shown;
};

// The forms of one text; a language gives those its rules use (the others
// stay empty and are never chosen).
struct PluralForms {
    QString zero;
    QString one;
    QString two;
    QString few;
    QString many;
    QString other;
};

// The category of a count in a language ("ar", "de", ...): "other" for a
// count without a value, and for a language ICU has no rules for.
PluralCategory pluralCategory(const Count &count, std::string_view language);

// The form of the count's category (the "other" form where that one is
// empty), with every "%n" replaced by the count as shown.
QString pluralText(const Count &count, std::string_view language, const PluralForms &forms);

} // namespace l10n
