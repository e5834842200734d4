#pragma once

// The one way a view follows a language switch. The localization scope sets
// the new locale on the window it is installed on; Qt hands that on to every
// widget below as QEvent::LocaleChange. A view either re-reads its texts in
// its own changeEvent() on that event, or, when its texts are spread over
// parts it builds (cards, panels, headings), names here what re-reads them:
//
// \code
//   l10n::followLanguage(this, [this] { retranslate(); });
// \endcode
//
// The call runs once per switch of the widget's language (not on a switch to
// the language it already shows), after the new table is in place.

#include <functional>

class QWidget;

namespace l10n {

void followLanguage(QWidget *widget, std::function<void()> apply);

} // namespace l10n
