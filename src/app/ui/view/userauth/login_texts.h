#pragma once

#include "app/l10n/app_localizations.h"

class QWidget;

// The localization table above the widget; where none is installed, the table
// of the widget's locale (English for a language without one).
const AppLocalizations &loginTexts(const QWidget *widget);
