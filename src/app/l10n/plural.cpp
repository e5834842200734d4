/*
 * Turns a count and a set of text forms into the finished text. pluralText asks pluralCategory for
 * the category, which runs the language's ICU rules and maps ICU's keyword to the enum; formOf
 * then picks the matching form, and "%n" gives way to the count as shown. The rules sit in one
 * process-wide cache behind a mutex. A count without a value never reaches ICU.
 */
#include "app/l10n/plural.h"

#include <QLoggingCategory>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

namespace l10n {

namespace {

Q_LOGGING_CATEGORY(lcPlural, "brevalo.l10n.plural")

// ICU builds a language's rules from its data once; they are kept for the process.
const icu::PluralRules *rulesOf(std::string_view language)
{
    // Held over lookup, building and insertion, so two threads cannot build the same language
    // twice. The returned pointer outlives the lock because entries are never erased.
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<icu::PluralRules>, std::less<>> rules;
    const std::lock_guard lock(guard);
    if (const auto found = rules.find(language); found != rules.end())
        return found->second.get();
    const std::string name(language);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::PluralRules> made(icu::PluralRules::forLocale(icu::Locale(name.c_str()), status));
    if (U_FAILURE(status)) {
        qCWarning(lcPlural) << "No plural rules for" << name.c_str() << u_errorName(status);
        // The failure is stored as a null entry, so the warning comes once per language and later
        // calls get null straight away.
        made.reset();
    }
    return rules.emplace(name, std::move(made)).first->second.get();
}

const QString &formOf(PluralCategory category, const PluralForms &forms)
{
    switch (category) {
    case PluralCategory::zero:
        return forms.zero;
    case PluralCategory::one:
        return forms.one;
    case PluralCategory::two:
        return forms.two;
    case PluralCategory::few:
        return forms.few;
    case PluralCategory::many:
        return forms.many;
    case PluralCategory::other:
        break;
    }
    return forms.other;
}

} // namespace

Count Count::fromText(const QString &text)
{
    bool ok = false;
    // A number too large for 64 bits fails here too and is shown as sent.
    const qint64 value = text.toLongLong(&ok);
    // Only the number's own spelling reads by value: "01" or "+1" is no plain count.
    if (ok && QString::number(value) == text)
        return Count(value);
    return Count(std::nullopt, text);
}

PluralCategory pluralCategory(const Count &count, std::string_view language)
{
    const icu::PluralRules *rules = count.value() ? rulesOf(language) : nullptr;
    if (!rules)
        return PluralCategory::other;
    // select() takes a double: exact for every count up to 2^53.
    const icu::UnicodeString keyword = rules->select(double(*count.value()));
    static const std::pair<const char16_t *, PluralCategory> kNames[] = {{u"zero", PluralCategory::zero},
                                                                         {u"one", PluralCategory::one},
                                                                         {u"two", PluralCategory::two},
                                                                         {u"few", PluralCategory::few},
                                                                         {u"many", PluralCategory::many}};
    for (const auto &[name, category] : kNames)
        if (keyword == icu::UnicodeString(name))
            return category;
    // Reached by ICU's "other" and by a keyword the table does not list.
    return PluralCategory::other;
}

QString pluralText(const Count &count, std::string_view language, const PluralForms &forms)
{
    const QString &form = formOf(pluralCategory(count, language), forms);
    // A copy, so the replacement leaves the caller's forms untouched. In English 13 selects
    // "other", and "%n hours ago" becomes "13 hours ago".
    QString text = form.isEmpty() ? forms.other : form;
    return text.replace(QStringLiteral("%n"), count.shown());
}

} // namespace l10n
