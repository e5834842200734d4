/*
 * Frames the annual power usage view with a title and a sync button, and decides at each resize
 * whether the drawer is shown. The button talks to the registered controller directly, not through
 * the view.
 */
#include "app/ui/pages/location/annual_power_usage_page.h"

#include "app/controller/location/annual_power_usage_controller.h"
#include "app/l10n/language_follower.h"
#include "app/ui/view/location/annual_power_usage_view.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "platform/platform.h"

#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>

AnnualPowerUsagePage::AnnualPowerUsagePage(QWidget *parent)
    : MenuPageScaffold(QString(), parent), _view(new AnnualPowerUsageView)
{
    setObjectName(QStringLiteral("AnnualPowerUsagePage"));
    const AppLocalizations &texts = localizedTexts(this);
    titleLabel()->setText(texts.locationReporting());
    _sync = addIconAction(MaterialGlyph::sync, texts.syncWithServer());
    _sync->setObjectName(QStringLiteral("syncButton"));
    l10n::followLanguage(this, [this] {
        const AppLocalizations &now = localizedTexts(this);
        titleLabel()->setText(now.locationReporting());
        _sync->setToolTip(now.syncWithServer());
    });
    // The controller is looked up once, here; the lambda's shared pointer then keeps it alive as
    // long as the connection exists.
    connect(_sync, &QToolButton::clicked, this,
            [controller = core::Registry::findShared<AnnualPowerUsageController>()] { controller->sync(); });
    setBody(_view);
}

// On mobile, 800 by 400 hides the drawer and 400 by 800 shows it; equal sides count as portrait.
// On the desktop it stays shown at any size.
void AnnualPowerUsagePage::resizeEvent(QResizeEvent *event)
{
    MenuPageScaffold::resizeEvent(event);
    // Mobile platforms in landscape show the page without the drawer.
    setDrawerShown(!(platform::isMobile() && width() > height()));
}
