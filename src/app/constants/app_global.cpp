/*
 * Keeps the fixed table of interface languages and the one number format that is current for the
 * whole process. Lookups scan the table and fall back to its first entry, so they always return a
 * valid reference.
 */
#include "app/constants/app_global.h"

namespace app_global {

const QList<LanguageModel> &gLanguageModelList()
{
    static const QList<LanguageModel> list = {
        {1, QStringLiteral("English"), QStringLiteral("en")},
        {2, QStringLiteral("Deutsche"), QStringLiteral("de")},
        {3, QStringLiteral("Français"), QStringLiteral("fr")},
        {4, QStringLiteral("Español"), QStringLiteral("es")},
        {5, QStringLiteral("Dutch"), QStringLiteral("nl")},
        {6, QStringLiteral("Arabic"), QStringLiteral("ar")},
    };
    return list;
}

} // namespace app_global

const LanguageModel &LanguageModel::findLanguageModel(int id)
{
    // Id 3 gives "Français"; an id outside the table, such as 9, gives "English".
    for (const auto &language : app_global::gLanguageModelList())
        if (language.id == id)
            return language;
    return app_global::gLanguageModelList().front();
}

const LanguageModel &LanguageModel::findByName(const QString &name)
{
    for (const auto &language : app_global::gLanguageModelList())
        if (language.name == name)
            return language;
    return app_global::gLanguageModelList().front();
}

namespace app_global {

NumberFormat &gUserNumberFormat()
{
    // Shared and changeable: setUserNumberFormat() assigns to this object, so references taken
    // earlier see the new format.
    static NumberFormat format;
    return format;
}

void setUserNumberFormat(int id)
{
    gUserNumberFormat() =
        id == 2 ? NumberFormat{2, QStringLiteral("de_DE")} : NumberFormat{1, QStringLiteral("en_US")};
}

} // namespace app_global
