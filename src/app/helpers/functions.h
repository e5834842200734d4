#pragma once

#include <QString>

class AppLocalizations;

// Alert-text clean-up and report page titles.
namespace functions {

// Removes every tag but the lower-case line break ("<br>", "<br/>", "<br />"),
// then turns each "<br>" into a line break.
QString removeHtmlTags(const QString &text);

// The same, with each "<br>" turned into a blank.
QString removeAllHtmlTags(const QString &text);

// Each "| " becomes a line break.
QString replaceString(const QString &text);

// "Location Reporting / Scheduled". `specialType` is the position of the
// FrequencySpecialType value: 0 none, 1 scheduled, 2 onDemand; any other
// position reads as none, as in the stored form. In English: the title a menu
// entry is known by.
QString getPageTitle(int moduleId, int specialType);
// The same title in the table's language, as the page shows it.
QString getPageTitle(const AppLocalizations &texts, int moduleId, int specialType);

} // namespace functions
