#pragma once

#include "app/l10n/app_localizations.h"

class QWidget;

// The interface texts for a widget: the table of its localization scope, or,
// for a widget not yet placed under one, the table of the widget's locale.
const AppLocalizations &localizedTexts(const QWidget *widget);
