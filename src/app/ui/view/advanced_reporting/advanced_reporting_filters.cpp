/*
 * Builds one dropdown per report level and stacks the seven in a column. The dropdowns do not know
 * each other: each binds its box to the list and the selection that the shared controller keeps
 * for its level, so a choice reaches the other levels only through the controller.
 */
#include "app/ui/view/advanced_reporting/advanced_reporting_filters.h"

#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/core/registry.h"
#include "app/l10n/language_follower.h"
#include "app/ui/widget/choice_box.h"
#include "app/ui/widget/localized_texts.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using Level = water_leakage::Level;

QString captionOf(Level level, const AppLocalizations &texts)
{
    switch (level) {
    case Level::valueType:
        return texts.bvoValueType();
    case Level::company:
        return texts.company();
    case Level::building:
        return texts.building();
    case Level::tower:
        return texts.tower();
    case Level::floor:
        return texts.floor();
    case Level::office:
        return texts.room();
    // Device leaves the switch for the return below, which also covers a value outside the enum.
    // Without a default, compilers can warn when a new level has no caption.
    case Level::device:
        break;
    }
    return texts.device();
}

} // namespace

// The shared pointer keeps the controller, whose list and selection the box is bound to, alive as
// long as the dropdown.
LeakageLevelDropdown::LeakageLevelDropdown(water_leakage::Level level, QWidget *parent)
    : QFrame(parent), _level(level), _controller(core::Registry::findShared<AdvancedReportingController>())
{
    setObjectName(QStringLiteral("leakageLevel%1").arg(int(level)));
    auto *column = new QVBoxLayout(this);
    // The company flag is read once, here: a change shows at the next opening.
    if (level == Level::company && !_controller->companyDropdown())
        return;
    // Reached only by a level that is shown: a hidden company level gets no frame, and its caption
    // and box stay null, so the language callback below must not be registered before the return
    // above.
    setFrameShape(QFrame::StyledPanel);
    _caption = new QLabel(captionOf(level, localizedTexts(this)));
    l10n::followLanguage(this, [this] { _caption->setText(captionOf(_level, localizedTexts(this))); });
    _box = new QComboBox;
    _box->setObjectName(QStringLiteral("levelBox"));
    // The first callback gives an entry's text and dereferences it, so entries must not be null;
    // the second disables the box while the list is empty.
    choice_box::bind<water_leakage::Item>(
        _box, _controller->list(level), _controller->selection(level),
        [](const water_leakage::Item &item) { return item->name; },
        [](QComboBox *box, const water_leakage::Items &entries) { box->setEnabled(!entries.empty()); });
    // Read by its caption, its entry as its value.
    _caption->setBuddy(_box);
    column->addWidget(_caption);
    column->addWidget(_box);
}

// Returned without a parent: the caller has to place it in a widget that takes it over, as
// openFilters() does with the sheet.
QWidget *buildLeakageFilters()
{
    auto *filters = new QWidget;
    filters->setObjectName(QStringLiteral("leakageFilters"));
    auto *column = new QVBoxLayout(filters);
    column->addWidget(new BvoValueTypeListFilterDropdown);
    column->addWidget(new CompanyListFilterDropdown);
    column->addWidget(new BuildingListFilterDropdown);
    column->addWidget(new BuildingTowerListFilterDropdown);
    column->addWidget(new BuildingFloorListFilterDropdown);
    column->addWidget(new BuildingOfficeListFilterDropdown);
    column->addWidget(new DeviceListFilterDropdown);
    column->addStretch(1);
    return filters;
}
