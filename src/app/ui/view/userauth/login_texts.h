#pragma once

#include "app/l10n/app_localizations.h"

class QWidget;

// The localization table above the widget, English where none is installed.
const AppLocalizations &loginTexts(const QWidget *widget);
