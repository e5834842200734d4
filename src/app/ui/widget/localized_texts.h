#pragma once

#include "app/l10n/app_localizations.h"

class QLabel;
class QWidget;

// The interface texts for a widget: the table of its localization scope, or,
// for a widget not yet placed under one, the table of the widget's locale.
const AppLocalizations &localizedTexts(const QWidget *widget);

// A text the client makes in English (an error message, a column name made
// from a known answer key) in the table's language; any other text, such as
// the server's own, comes back as it is.
QString translatedKnownText(const AppLocalizations &texts, const QString &english);

// The table's getter of a text the client makes, given in English or in the
// table's own language; null for any other text (the server's own).
using TextGetter = QString (AppLocalizations::*)() const;
TextGetter knownTextGetter(const AppLocalizations &texts, const QString &text);

// The English of a text the client makes, given in English or in the
// table's own language (an empty list's "Keine Berichte"); any other text,
// such as the server's own, comes back as it is. What a label keeps so that
// translatedKnownText shows it again after a switch to any other language.
QString knownTextInEnglish(const AppLocalizations &texts, const QString &text);

// Shows translatedKnownText of the text on the label in the label's
// language, now and again after each language switch (a failure's message
// such as "Something went wrong : Connection Error", an empty list's text
// given in the language shown when it was set).
void showKnownText(QLabel *label, const QString &text);

// "A error occurred: " and the failure's message, in the table's language.
QString errorText(const AppLocalizations &texts, const QString &message);

// A server time as a relative-time text in the table's language ("vor 3
// Tagen"); a text that does not read as a date-time comes back as it is.
QString timeAgo(const AppLocalizations &texts, const QString &serverTime);
// Shows timeAgo of the server time on the label, after prefix, now and again
// after each language switch.
void showTimeAgo(QLabel *label, const QString &serverTime, const QString &prefix = QString());
