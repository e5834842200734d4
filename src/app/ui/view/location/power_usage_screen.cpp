/*
 * Stacks an optional filter panel over a status area and fills that area from a stored builder.
 * showStatus records the state it shows; report and resizeEvent go by that record. A turn places
 * the panel again, builds a new report if one is showing, and then emits the signal. The builder
 * has to be set before a report is shown, or the area is left as it was.
 */
#include "app/ui/view/location/power_usage_screen.h"

#include "app/ui/view/location/power_usage_report.h"
#include "app/ui/widget/filter_panel.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/status_stack.h"
#include "platform/platform.h"

#include <QResizeEvent>
#include <QVBoxLayout>

PowerUsageScreen::PowerUsageScreen(power_usage::ScreenState &screen, QWidget *parent)
    : QWidget(parent), _screen(screen), _area(new StatusStack)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(_area, 1);
    _area->showLoading();
}

void PowerUsageScreen::setFilters(const QString &title, QWidget *body)
{
    _panel = new FilterPanel(title, body);
    _panel->setExpanded(_screen.isFilterExpanded);
    connect(_panel, &FilterPanel::toggleRequested, this, [this] {
        _screen.isFilterExpanded = !_screen.isFilterExpanded;
        _panel->setExpanded(_screen.isFilterExpanded);
    });
    // The cast relies on the constructor having installed a QVBoxLayout; index 0 puts the panel
    // above the area.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, _panel);
    placePanel();
}

void PowerUsageScreen::setReportBuilder(std::function<PowerUsageReport *()> build)
{
    _build = std::move(build);
}

void PowerUsageScreen::showStatus(Shown shown, const QString &message)
{
    _shown = shown;
    switch (shown) {
    case Shown::loading:
        _area->showLoading();
        break;
    case Shown::empty:
        _area->showMessage(localizedTexts(this).noRecords());
        break;
    case Shown::error:
        _area->showMessage(message);
        break;
    case Shown::report:
        if (_build)
            _area->showContent(_build());
        break;
    }
}

PowerUsageReport *PowerUsageScreen::report() const
{
    return _shown == Shown::report ? qobject_cast<PowerUsageReport *>(_area->content()) : nullptr;
}

void PowerUsageScreen::placePanel()
{
    if (_panel)
        _panel->setVisible(platform::isDesktop() || !isLandscape());
}

void PowerUsageScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool landscape = isLandscape();
    // An unset _landscape equals neither value, so the first resize gets past this check but only
    // records the orientation and places the panel. With 400x800 first and 800x400 next, the
    // second one counts as a turn. A square counts as portrait.
    if (_landscape == landscape)
        return;
    const bool turned = _landscape.has_value();
    _landscape = landscape;
    placePanel();
    if (turned) {
        // The cells' proportions follow the orientation: lay the report out anew.
        if (_shown == Shown::report)
            showStatus(Shown::report);
        emit orientationChanged(landscape);
    }
}
