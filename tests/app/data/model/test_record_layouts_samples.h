/*
 * Builds filled sample records with fixed values, from a single chart point up to whole alerts and
 * notifications. The builders nest: point() and dataRow() feed widget(), and widget() in turn sits
 * inside snapshot(), definition(), fullImage() and alert(). Changing a value in an inner builder
 * therefore changes the content of the records around it. Each call makes new objects and keeps no
 * state between calls, so a caller can alter one sample without touching another.
 */
#pragma once

// Records of every stored type with every field set away from its default,
// so that a field lost on the way through the store shows in the bytes.

#include "app/data/model/alert/alert_attachments_model.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/data/model/dashboard/load_full_notification_image_model.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"
#include "app/data/model/dashboard/user_notification_model.h"
#include "app/data/model/fcm/app_remote_message_model.h"
#include "app/data/model/fcm/app_remote_message_type_model.h"
#include "app/data/model/location/annual_power_usage_model.h"
#include "app/data/model/location/monthly_power_usage_model.h"
#include "app/data/model/location/power_usage_filter_model.h"
#include "app/data/model/operator/operator_report_model.h"
#include "app/data/model/operator/report_drill_down_model.h"
#include "app/data/model/settings/settings_model.h"

#include <memory>

namespace samples {

using boxstore::Value;
using boxstore::ValueList;
using boxstore::ValueMap;

// Holds one text, one integer and one real, so a single map covers three kinds of value.
inline ValueMap row()
{
    return ValueMap{
        {Value("client_name"), Value("Tower A")}, {Value("total"), Value(12)}, {Value("share"), Value(0.25)}};
}

// Mixes integers such as 12 with reals such as 4.5 on purpose: a value that comes back equal but
// as the other kind can then be noticed.
inline std::shared_ptr<ChartSampleData> point()
{
    auto p = std::make_shared<ChartSampleData>();
    p->x = Value("2024-05-01");
    p->y = Value(12);
    p->xValue = Value(3);
    p->yValue = Value(4.5);
    p->secondSeriesYValue = Value(5);
    p->thirdSeriesYValue = Value(6.5);
    // fromRgba reads the number as alpha, red, green, blue, so this is opaque (FF) with red 1D,
    // green E9 and blue B6.
    p->pointColor = QColor::fromRgba(0xFF1DE9B6);
    p->size = Value(7);
    p->text = QStringLiteral("label");
    p->open = Value(1);
    p->close = Value(2);
    p->low = Value(0.5);
    p->high = Value(9);
    p->volume = Value(100);
    p->y1Value = Value(8);
    p->name1 = QStringLiteral("May");
    p->name2 = QStringLiteral("June");
    p->y1 = Value(10);
    p->y2 = Value(11.5);
    return p;
}

inline std::shared_ptr<ChartDynamicSampleData> dynamicPoint()
{
    // The second member is a list holding one map, which exercises a value nested two levels deep
    // inside a single field.
    return std::make_shared<ChartDynamicSampleData>(ChartDynamicSampleData{
        Value("2024-05"), Value(ValueList{Value(ValueMap{{Value("value"), Value(3)}})})});
}

inline std::shared_ptr<DemoUsageModelData> dataRow()
{
    auto d = std::make_shared<DemoUsageModelData>();
    d->setDailyValue(Value(1));
    d->setDayTotal(Value(2.5));
    d->setNightTotal(Value(3));
    // Text among the numeric neighbours, since these fields hold a Value and keep whichever kind
    // they are given.
    d->setAvgDay(Value("4"));
    d->setAvgDay2(Value(5));
    d->setDate(Value("2024-05-01"));
    d->setAreaDailyValue(Value(6));
    d->setPeopleCapacityDailyValue(Value(7));
    d->setName(Value("name"));
    d->setValue(Value(8));
    d->setAverage(Value(9.5));
    d->setXaxisTitle(Value("Mon"));
    d->setYearMonth(Value("2024-05"));
    d->setValI(ValueList{Value(ValueMap{{Value("value"), Value(1)}})});
    d->setName1(QStringLiteral("n1"));
    d->setName2(QStringLiteral("n2"));
    d->setValue1(Value(10));
    d->setValue2(Value(11));
    d->setValue3(Value(12));
    // An integer and a text in the same list, so the elements have to carry their own kinds.
    d->setValueIn(ValueList{Value(1), Value("two")});
    d->setValueOut(ValueList{Value(3.5)});
    return d;
}

// Fills the data, pie, bar, line, text, picture, widget and gauge fields together. Reading chart
// data from JSON fills just one of these, picked by JSON type and group, so a widget like this
// comes only from code.
inline std::shared_ptr<DemoUsageModel> widget()
{
    auto w = std::make_shared<DemoUsageModel>();
    w->title = QStringLiteral("Usage");
    // Two separate calls give two distinct objects with equal content, so the list has more than
    // one element and none is shared.
    w->data = {dataRow(), dataRow()};
    w->status = true;
    w->yLabel = QStringLiteral("kWh");
    // chart30 belongs to the negative server number -4, so this kind also covers a number below
    // zero.
    w->basicWidgetId = BasicWidgetId::chart30;
    w->graphs = {std::make_shared<GraphsData>(GraphsData{"value1", "Series", "#FF0000"})};
    w->basicWidgetGroupId = BasicWidgetGroupId::group3;
    // The integer 42 differs in both value and kind from the real 0.0 that a widget without a
    // gauge reports.
    w->gauge = std::make_shared<DemoUsageGaugeModelData>(DemoUsageGaugeModelData{Value(42)});
    w->text = QStringLiteral("<b>x</b>");
    w->titleField = QStringLiteral("t");
    w->valueField = Value("v");
    w->pieData = {point()};
    w->barData = {point(), point()};
    w->lineData = {point()};
    w->categoryField = QStringLiteral("c");
    w->picture = QStringLiteral("pic");
    w->widget = QStringLiteral("html");
    w->month1 = QStringLiteral("2024-05");
    w->month2 = QStringLiteral("2024-06");
    return w;
}

inline std::shared_ptr<TableData> tableRow()
{
    return std::make_shared<TableData>(TableData{"Client", "1", "2", "3", Value(12), 4});
}

inline std::shared_ptr<Attachments> attachment()
{
    // The colour has alpha 80, about half transparent, with red 10, green 20 and blue 30. Losing
    // the alpha channel would show here, where an opaque colour would hide it.
    return std::make_shared<Attachments>(Attachments{7, "plan", "pdf", AlertAttachmentType::pdf,
                                                     IconData{0xE415}, QColor::fromRgba(0x80102030)});
}

inline std::shared_ptr<UserNotificationModel> snapshot()
{
    // Members are filled by position, so these values must follow the declaration order of the
    // struct. Neighbouring texts share a type: swapping two of them still compiles and only
    // changes which field holds which text.
    auto m = std::make_shared<UserNotificationModel>(UserNotificationModel{11,
                                                                           22,
                                                                           "t",
                                                                           "tn",
                                                                           "nn",
                                                                           "ft",
                                                                           "fti",
                                                                           "aW1n",
                                                                           "2024-05-01 10:00",
                                                                           "sm",
                                                                           "m",
                                                                           true,
                                                                           true,
                                                                           5,
                                                                           FrequencySpecialType::scheduled,
                                                                           FrequencyTypeId::weekly,
                                                                           9,
                                                                           true,
                                                                           {widget()}});
    return m;
}

inline std::shared_ptr<OnDemandUserNotificationListModel> definition()
{
    // Also filled by position. The runs of short texts differ from one another, so two swapped
    // fields would give a different record.
    return std::make_shared<OnDemandUserNotificationListModel>(OnDemandUserNotificationListModel{
        31,  32,  "dash", "2", "Frame", "name", "daily", "10:00", "c",        "l",
        "s", "m", "aW1n", 40,  true,    3,      5,       true,    {widget()}, {{point()}}});
}

inline std::shared_ptr<LoadFullNotificationImageModel> fullImage()
{
    return std::make_shared<LoadFullNotificationImageModel>(LoadFullNotificationImageModel{
        41, true, "name", "aW1n", "t", "tn", "ft", "fti", true, {widget()}});
}

// Fields are assigned by name here, so their order in the struct does not matter. The nested
// attachment, widget and point each come from their own builder.
inline std::shared_ptr<UserAlertNotificationListModel> alert()
{
    auto a = std::make_shared<UserAlertNotificationListModel>();
    a->notificationAlertId = 501;
    a->alertTimeStamp = "2024-05-01";
    a->alertType = "usage";
    a->alertPriority = "high";
    a->alertSource = "meter";
    a->alertContent = "content";
    a->alertReadStatus = "unread";
    a->alertText = "text";
    a->alertColor = "#FF0000";
    a->textColor = "#FFFFFF";
    a->locationName = "Lobby";
    a->spaceActualDeviation = Value(1.5);
    a->spaceAdjustedDeviation = Value(2);
    a->spaceAdjustedPercentage = Value("3");
    a->currentUsage = Value(4);
    a->alertUsageTiming = Value(5);
    a->spaceMean = Value(6);
    a->spaceUpperLimit = Value(7);
    a->spaceLowerLimit = Value(8);
    a->spaceName = "space";
    a->buildingName = "building";
    a->deviceName = "device";
    a->datapointType = "kWh";
    a->alertSourceId = "src";
    // The values need not agree with one another: this flag is false although alertReadStatus says
    // "unread". The record is meant to fill fields, not to describe a believable alert.
    a->isUnread = false;
    a->isDeleted = false;
    a->lastAttachment = "last";
    a->userId = 5;
    a->attachments = {attachment()};
    a->isChartData = true;
    a->chartData = {widget()};
    a->chartSampleData = {{point()}};
    a->isTicket = true;
    a->isTicketModule = true;
    a->isTicketDatapointAccess = true;
    a->datapointId = 12;
    a->datapointTypeId = 13;
    a->serverId = 14;
    a->measurementNotificationTypeName = "mt";
    a->measurementNotificationTypeId = 15;
    a->interfaceName = "if";
    a->notificationType = 2;
    return a;
}

inline std::shared_ptr<AppRemoteMessageModel> message()
{
    // The payload map carries "user_id" as the text "5" but "notification_type_id" as the integer
    // 3, so both kinds of id pass through it.
    return std::make_shared<AppRemoteMessageModel>(AppRemoteMessageModel{
        "title", "body", ValueMap{{Value("user_id"), Value("5")}, {Value("notification_type_id"), Value(3)}},
        true, true, "msg-1"});
}

// Gives each of the four lists one complete entry; monthlyFilter() is the counterpart with absent
// and empty parts.
inline std::shared_ptr<AnnualPowerUsageFilterModel> annualFilter()
{
    auto f = std::make_shared<AnnualPowerUsageFilterModel>();
    f->companyList = {{std::make_shared<CompanyList>(CompanyList{"1", "Acme"})}};
    f->userBuildingsList = {{std::make_shared<UserBuildingsList>(UserBuildingsList{"2", "Tower"})}};
    f->valueTypesList = {{std::make_shared<ValueTypesList>(ValueTypesList{"3", "kWh"})}};
    f->yearList = {{std::make_shared<YearList>(YearList{"2024"})}};
    return f;
}

// Covers what annualFilter() leaves out: entries whose second member is absent, and a list without
// entries. Filling these in would lose that coverage.
inline std::shared_ptr<MonthlyPowerUsageFilterModel> monthlyFilter()
{
    auto f = std::make_shared<MonthlyPowerUsageFilterModel>();
    f->companyList = {{std::make_shared<CompanyList>(CompanyList{"1", std::nullopt})}};
    // The vector type is spelled out so that an empty list is what gets assigned. Bare braces
    // would instead give the default of whatever type the field has.
    f->userBuildingsList = std::vector<std::shared_ptr<UserBuildingsList>>{};
    f->yearList = {{std::make_shared<YearList>(YearList{"2024"})}};
    f->monthList = {{std::make_shared<MonthList>(MonthList{"05", std::nullopt})}};
    return f;
}

} // namespace samples
