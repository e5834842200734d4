#pragma once

#include <QList>
#include <QString>

// The user's number format: id 1 "en_US" or id 2 "de_DE".
struct NumberFormat {
    int id = 1;
    QString value = QStringLiteral("en_US");

    friend bool operator==(const NumberFormat &, const NumberFormat &) = default;
};

// An interface language as the server numbers it.
struct LanguageModel {
    int id = 1;
    QString name; // display name, as stored under "lang"
    QString code; // language code

    friend bool operator==(const LanguageModel &, const LanguageModel &) = default;

    // The entry with that server language id; "English" for any other id.
    static const LanguageModel &findLanguageModel(int id);
    // The entry with that display name (compared exactly); "English" for any other name.
    static const LanguageModel &findByName(const QString &name);
};

namespace app_global {

// The version of this release: stored as "appVersionLast" and first in the release notes.
inline const QString kAppVersion = QStringLiteral("2.6.0");

// The six interface languages, in server id order: English, Deutsche, Français, Español, Dutch, Arabic.
const QList<LanguageModel> &gLanguageModelList();

// The user's current number format; starts as (1, "en_US").
NumberFormat &gUserNumberFormat();

// 2 selects (2, "de_DE"); any other id selects (1, "en_US").
void setUserNumberFormat(int id);

} // namespace app_global
