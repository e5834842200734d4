/*
 * Turns a group id into a value holding the page to open and, where the case names one, the
 * controller to start anew; nothing is opened or deleted here. The drawer controller hands the
 * controller part to deleteController first and opens the page after it.
 */
#include "app/controller/drawer/drawer_page_table.h"

namespace drawer_page_table {

ModuleChoice choose(int groupId, const QString &pathTitle, const ListTitles &titles)
{
    using Kind = MenuPage::Kind;
    using Fresh = ModuleChoice::FreshController;
    switch (groupId) {
    case 144:
        return {MenuPage::of(Kind::ticketList), Fresh::ticketList};
    case 445:
        return {MenuPage::of(Kind::operatorReport), Fresh::operatorReport};
    case 534:
        return {MenuPage::of(Kind::buildingMap), Fresh::buildingMap};
    case 542:
        // The number is the list kind, and it does not follow the order of the ids: 542 gives 3,
        // 543 gives 1 and 544 gives 2. listKindOf in the drawer controller repeats this mapping
        // for the counts in the titles, so both must change together.
        return {MenuPage::list(titles.slide, 3), Fresh::onDemandList};
    case 543:
        return {MenuPage::list(titles.dashboard, 1), Fresh::onDemandList};
    case 544:
        return {MenuPage::list(titles.frame, 2), Fresh::onDemandList};
    // The user reports of a module: each of these groups belongs to one module, so the
    // group names the screen as the modules page opens it.
    case 552:
        // The report cases name no controller, so that part of the choice keeps its default.
        return {MenuPage::report(1, FrequencySpecialType::onDemand)};
    case 553:
        return {MenuPage::report(1, FrequencySpecialType::scheduled)};
    case 554:
        return {MenuPage::report(18, FrequencySpecialType::onDemand)};
    case 555:
        return {MenuPage::report(18, FrequencySpecialType::scheduled)};
    case 556:
        return {MenuPage::report(12, FrequencySpecialType::onDemand)};
    case 557:
        return {MenuPage::report(12, FrequencySpecialType::scheduled)};
    case 546:
        return {MenuPage::of(Kind::annualPowerUsage), Fresh::annualPowerUsage};
    case 560:
        return {MenuPage::of(Kind::advancedReport), Fresh::advancedReporting};
    case 573:
        return {MenuPage::of(Kind::monthlyPowerUsage), Fresh::monthlyPowerUsage};
    case 574:
        return {MenuPage::of(Kind::dashboard), Fresh::dashboard};
    case 589:
        return {MenuPage::of(Kind::accessReporting), Fresh::accessReporting};
    default:
        return {MenuPage::placeholder(pathTitle)};
    }
}

} // namespace drawer_page_table
