/*
 * Frames the monthly power usage view, with a controller found while the route's arguments are in
 * force. That controller serves the sync button and tells whether the page is in alert mode, which
 * decides about the drawer at construction and again at each resize.
 */
#include "app/ui/pages/location/monthly_power_usage_page.h"

#include "app/controller/location/monthly_power_usage_controller.h"
#include "app/l10n/language_follower.h"
#include "app/navigation/route_arguments.h"
#include "app/ui/view/location/monthly_power_usage/monthly_power_usage_view.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "platform/platform.h"

#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>

namespace {

std::shared_ptr<MonthlyPowerUsageController> controllerFor(const QVariantMap &arguments)
{
    // The scope object has to be named: a temporary would end at the semicolon, before the lookup.
    // As a local it lasts until the return value has been made.
    navigation::RouteArguments::Scope route(arguments);
    return core::Registry::findShared<MonthlyPowerUsageController>();
}

} // namespace

MonthlyPowerUsagePage::MonthlyPowerUsagePage(const QVariantMap &arguments, QWidget *parent)
    : MenuPageScaffold(QString(), parent), _controller(controllerFor(arguments)),
      _view(new MonthlyPowerUsageView)
{
    setObjectName(QStringLiteral("MonthlyPowerUsagePage"));
    const AppLocalizations &texts = localizedTexts(this);
    titleLabel()->setText(texts.locationReporting());
    _sync = addIconAction(MaterialGlyph::sync, texts.syncWithServer());
    _sync->setObjectName(QStringLiteral("syncButton"));
    l10n::followLanguage(this, [this] {
        const AppLocalizations &now = localizedTexts(this);
        titleLabel()->setText(now.locationReporting());
        _sync->setToolTip(now.syncWithServer());
    });
    connect(_sync, &QToolButton::clicked, this, [controller = _controller] { controller->sync(); });
    setDrawerShown(!_controller->isAlertMode());
    setBody(_view);
}

void MonthlyPowerUsagePage::resizeEvent(QResizeEvent *event)
{
    MenuPageScaffold::resizeEvent(event);
    // Alert mode is tested again here, or the first resize would bring back the drawer the
    // constructor hid. Outside alert mode only mobile landscape hides it, for example 800 by 400.
    setDrawerShown(!_controller->isAlertMode() && !(platform::isMobile() && width() > height()));
}
