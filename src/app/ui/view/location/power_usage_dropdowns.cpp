/*
 * Connects each filter dropdown to a list and a selection owned by one of the two power usage
 * controllers. The constructors follow the same steps: set an object name, call bind with the
 * list, the selection, a function that gives an item's label and a fallback label, then call
 * nameBy for the accessible name. The two compared-month classes serve both sides of the
 * comparison and choose their controller members by ComparedMonth.
 */
#include "app/ui/view/location/power_usage_dropdowns.h"

#include "app/controller/location/annual_power_usage_controller.h"
#include "app/controller/location/monthly_power_usage_controller.h"
#include "app/l10n/language_follower.h"
#include "app/ui/widget/localized_texts.h"

namespace {

const QString kUnknown = QStringLiteral("Unknown");

// The label functions return an optional, so an item without a text stays distinct and bind can
// use the fallback label.
std::optional<QString> buildingName(const UserBuildingsList &building)
{
    return building.buildingName;
}

// A year is labelled by its id; the other lists have a name or title for this.
std::optional<QString> yearId(const YearList &year)
{
    return year.id;
}

std::optional<QString> monthName(const MonthList &month)
{
    return month.name;
}

// A dropdown without a label of its own is read by what it chooses, its
// entry as its value, in the language of the moment.
void nameBy(QComboBox *box, std::function<QString(const AppLocalizations &)> name)
{
    // Set once now and again at each language change. `name` is a function and not a finished
    // string, so that the text is looked up anew each time.
    box->setAccessibleName(name(localizedTexts(box)));
    l10n::followLanguage(box, [box, name] { box->setAccessibleName(name(localizedTexts(box))); });
}

// The number put into the accessible name: "1" for the first month or year, "2" for the second.
QString whichOf(ComparedMonth which)
{
    return QString::number(which == ComparedMonth::first ? 1 : 2);
}

} // namespace

UserBuildingsFilterDropdown::UserBuildingsFilterDropdown(AnnualPowerUsageController &controller,
                                                         QWidget *parent)
    : ChoiceDropdown(parent)
{
    // The monthly building dropdown has the same object name, so a lookup by name has to start
    // from the right screen.
    setObjectName(QStringLiteral("buildingDropdown"));
    bind<UserBuildingsList>(controller.userBuildingsList, controller.selectedUserBuilding, buildingName,
                            kUnknown);
    nameBy(this, [](const AppLocalizations &texts) { return texts.building(); });
}

ValueTypesFilterDropdown::ValueTypesFilterDropdown(AnnualPowerUsageController &controller, QWidget *parent)
    : ChoiceDropdown(parent)
{
    setObjectName(QStringLiteral("valueTypeDropdown"));
    bind<ValueTypesList>(
        controller.valueTypesList, controller.selectedValueType,
        [](const ValueTypesList &type) { return type.bvoTitle; }, kUnknown);
    nameBy(this, [](const AppLocalizations &texts) { return texts.bvoValueType(); });
}

YearFilterDropdown::YearFilterDropdown(AnnualPowerUsageController &controller, QWidget *parent)
    : ChoiceDropdown(parent)
{
    setObjectName(QStringLiteral("yearDropdown"));
    bind<YearList>(controller.yearList, controller.selectedYear, yearId, kUnknown);
    nameBy(this, [](const AppLocalizations &texts) { return texts.year(); });
}

monthly_power_usage::UserBuildingsFilterDropdown::UserBuildingsFilterDropdown(
    MonthlyPowerUsageController &controller, QWidget *parent)
    : ChoiceDropdown(parent)
{
    setObjectName(QStringLiteral("buildingDropdown"));
    // The fallback label comes from the parent's texts, so the monthly screen passes itself as
    // parent.
    bind<UserBuildingsList>(controller.userBuildingsList, controller.selectedUserBuilding, buildingName,
                            localizedTexts(parent).unknown());
    nameBy(this, [](const AppLocalizations &texts) { return texts.building(); });
}

MonthFilterDropdown::MonthFilterDropdown(MonthlyPowerUsageController &controller, ComparedMonth which,
                                         QWidget *parent)
    : ChoiceDropdown(parent)
{
    // One flag picks the name, the list and the selection, which must stay on the same side:
    // `second` gives month2Dropdown, monthList2 and selectedMonth2. Mixed sides would offer one
    // month's items and change the other's choice.
    const bool first = which == ComparedMonth::first;
    setObjectName(first ? QStringLiteral("month1Dropdown") : QStringLiteral("month2Dropdown"));
    bind<MonthList>(first ? controller.monthList1 : controller.monthList2,
                    first ? controller.selectedMonth1 : controller.selectedMonth2, monthName,
                    localizedTexts(parent).unknown());
    // `which` is captured by value because the function is called again after the constructor has
    // ended.
    nameBy(this,
           [which](const AppLocalizations &texts) { return texts.comparedMonth().arg(whichOf(which)); });
}

MonthYearFilterDropdown::MonthYearFilterDropdown(MonthlyPowerUsageController &controller, ComparedMonth which,
                                                 QWidget *parent)
    : ChoiceDropdown(parent)
{
    const bool first = which == ComparedMonth::first;
    setObjectName(first ? QStringLiteral("year1Dropdown") : QStringLiteral("year2Dropdown"));
    // Both branches name members of the controller, so the conditional yields the member itself
    // and not a copy, and the dropdown stays tied to the controller's own state. For `first` these
    // are yearList1 and selectedYear1.
    bind<YearList>(first ? controller.yearList1 : controller.yearList2,
                   first ? controller.selectedYear1 : controller.selectedYear2, yearId,
                   localizedTexts(parent).unknown());
    nameBy(this, [which](const AppLocalizations &texts) { return texts.comparedYear().arg(whichOf(which)); });
}
