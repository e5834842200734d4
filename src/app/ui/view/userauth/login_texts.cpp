#include "app/ui/view/userauth/login_texts.h"

#include "app/ui/widget/localized_texts.h"

const AppLocalizations &loginTexts(const QWidget *widget)
{
    // Before the page is placed in the window: the language of the widget's
    // locale, which follows the last language switch. A sign-in page built
    // after a logout in that language gets no later locale change to wait for.
    return localizedTexts(widget);
}
