/*
 * Finds the text table for a widget and maps client texts between English and the other languages.
 * The English text serves as the identity of a message: lookups lead from it to a getter, and the
 * getter is then called on the table wanted. Texts with a number filled in are recognised by the
 * parts around the number. The label helpers build on this by setting a text now and registering a
 * follower that sets it again after a language switch.
 */
#include "app/ui/widget/localized_texts.h"

#include "app/helpers/string_functions.h"
#include "app/helpers/time_functions.h"
#include "app/l10n/app_localizations_delegate.h"
#include "app/l10n/app_localizations_keys.h"

#include "app/l10n/language_follower.h"

#include <QHash>
#include <QLabel>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

const AppLocalizations &localizedTexts(const QWidget *widget)
{
    if (const AppLocalizations *texts = AppLocalizations::of(widget))
        return *texts;
    QLocale locale = widget ? widget->locale() : QLocale();
    // Replaced before the lookup below, so all unsupported languages share the English entry.
    if (!l10n::AppLocalizationsDelegate::instance().isSupported(locale))
        locale = QLocale(QLocale::English);
    // Tables hold no data, so one per language serves every caller.
    static QHash<int, std::shared_ptr<AppLocalizations>> tables;
    // The key is the language alone, so de_DE and de_AT share one table. The hash holds pointers,
    // so a returned reference stays valid when the hash grows.
    auto &table = tables[int(locale.language())];
    if (!table)
        table = lookupAppLocalizations(locale);
    return *table;
}

namespace {

const AppLocalizations &englishTable()
{
    static const std::shared_ptr<AppLocalizations> table = lookupAppLocalizations(QLocale(QLocale::English));
    return *table;
}

// A known text with one number in it ("... too large (over %1 MB)"): the
// getter and the number, read back from the English text.
struct Filled {
    TextGetter getter = nullptr;
    QString argument;
};

Filled filledEnglishText(const QString &english)
{
    struct Pattern {
        QString before;
        QString after;
        TextGetter getter;
    };
    // Built once, from the English texts that hold exactly one %1 and no %2. "over %1 MB" is kept
    // as "over " and " MB" with its getter.
    static const QList<Pattern> patterns = [] {
        QList<Pattern> found;
        for (const l10n::LocalizationKey &key : l10n::allKeys()) {
            const QString text = (englishTable().*key.text)();
            const qsizetype at = text.indexOf(QLatin1String("%1"));
            if (at >= 0 && text.indexOf(QLatin1String("%1"), at + 2) < 0 &&
                !text.contains(QLatin1String("%2")))
                found.append({text.left(at), text.mid(at + 2), key.text});
        }
        return found;
    }();
    for (const Pattern &pattern : patterns) {
        const qsizetype minimum = pattern.before.size() + pattern.after.size();
        // Strictly longer leaves at least one character for the argument and keeps the two parts
        // from overlapping.
        if (english.size() > minimum && english.startsWith(pattern.before) &&
            english.endsWith(pattern.after)) {
            // For "over 20 MB" the parts take 5 and 3 characters, so 2 characters from position 5
            // are cut out: "20".
            const QString argument = english.mid(pattern.before.size(), english.size() - minimum);
            bool number = false;
            argument.toLongLong(&number);
            // Anything but a whole number is passed over, so a server text that merely begins and
            // ends alike is not taken for a client text.
            if (number)
                return {pattern.getter, argument};
        }
    }
    return {};
}

// The text in the table's language, or nothing for a text the client does not make.
std::optional<QString> knownTranslation(const AppLocalizations &texts, const QString &english)
{
    // Made on the first call and kept. Where two keys have the same English text, the later key
    // replaces the earlier one.
    static const QHash<QString, TextGetter> byEnglish = [] {
        QHash<QString, TextGetter> keys;
        for (const l10n::LocalizationKey &key : l10n::allKeys())
            keys.insert((englishTable().*key.text)(), key.text);
        return keys;
    }();
    const auto found = byEnglish.constFind(english);
    if (found != byEnglish.constEnd())
        return (texts.*found.value())();
    // Tried only after the exact lookup fails; the digits go into the translated sentence as they
    // were read.
    if (const Filled filled = filledEnglishText(english); filled.getter)
        return (texts.*filled.getter)().arg(filled.argument);
    return std::nullopt;
}

} // namespace

QString translatedKnownText(const AppLocalizations &texts, const QString &english)
{
    return knownTranslation(texts, english).value_or(english);
}

// Compares whole texts in both languages and returns the first key that matches. A text with its
// number filled in does not match here, since the tables hold it with %1.
TextGetter knownTextGetter(const AppLocalizations &texts, const QString &text)
{
    for (const l10n::LocalizationKey &key : l10n::allKeys())
        if ((englishTable().*key.text)() == text || (texts.*key.text)() == text)
            return key.text;
    return nullptr;
}

QString knownTextInEnglish(const AppLocalizations &texts, const QString &text)
{
    // Translating into English serves only as a test here: a result means the text is English
    // already, with or without a filled-in number.
    if (knownTranslation(englishTable(), text))
        return text;
    // Not English: the key whose text in the table's language it is.
    if (const TextGetter getter = knownTextGetter(texts, text))
        return (englishTable().*getter)();
    return text;
}

void showKnownText(QLabel *label, const QString &text)
{
    static const char *const kShown = "knownText";
    // Read before the property is set, since the property also marks that a follower exists. Later
    // calls only replace the stored text, which the follower reads at the switch, so one follower
    // per label is enough.
    const bool following = label->property(kShown).isValid();
    label->setProperty(kShown, knownTextInEnglish(localizedTexts(label), text));
    label->setText(translatedKnownText(localizedTexts(label), text));
    if (!following)
        l10n::followLanguage(label, [label] {
            label->setText(translatedKnownText(localizedTexts(label), label->property(kShown).toString()));
        });
}

QString errorText(const AppLocalizations &texts, const QString &message)
{
    // The server's own message sits inside the sentence: set apart, so its
    // direction marks cannot turn the sentence around.
    return texts.anErrorOccurred().arg(
        knownTranslation(texts, message).value_or(string_functions::isolated(message)));
}

void showTimeAgo(QLabel *label, const QString &serverTime, const QString &prefix)
{
    auto show = [label, serverTime, prefix] {
        label->setText(prefix + timeAgo(localizedTexts(label), serverTime));
    };
    show();
    l10n::followLanguage(label, show);
}

QString timeAgo(const AppLocalizations &texts, const QString &serverTime)
{
    using Unit = time_functions::Elapsed::Unit;
    const std::optional<time_functions::Elapsed> elapsed = time_functions::elapsedSince(serverTime);
    if (!elapsed)
        return serverTime;
    switch (elapsed->unit) {
    case Unit::moment:
        return texts.aMomentAgo();
    case Unit::minute:
        return texts.aMinuteAgo();
    case Unit::minutes:
        return texts.minutesAgo(elapsed->count);
    case Unit::hour:
        return texts.aboutAnHourAgo();
    case Unit::hours:
        return texts.hoursAgo(elapsed->count);
    case Unit::day:
        return texts.aDayAgo();
    case Unit::days:
        return texts.daysAgo(elapsed->count);
    case Unit::month:
        return texts.aboutAMonthAgo();
    case Unit::months:
        return texts.monthsAgo(elapsed->count);
    case Unit::year:
        return texts.aboutAYearAgo();
    case Unit::years:
        // Years leave the switch for the return below, which also gives every path a result.
        break;
    }
    return texts.yearsAgo(elapsed->count);
}
