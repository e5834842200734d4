// Fuzz target for the application's own record readers: any bytes as a
// server answer for one of the records (JSON, through its field list), or as
// a stored value of the app's record types (the box form, through the same
// record adapters the app registers). Reading must end in a record or in the
// reader's own error, never a crash; what was read must write and read back.
//
// The first byte chooses the road: 0 to 127 a JSON record (the byte picks
// which), 128 to 255 the stored form.
#include "app/data/model/access_reporting/access_reporting_model.h"
#include "app/data/model/advanced_reporting/water_leakage_options_model.h"
#include "app/data/model/alert/alert_attachments_model.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/data/model/dashboard/load_full_notification_image_model.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"
#include "app/data/model/dashboard/user_notification_model.h"
#include "app/data/model/demo_usage/demo_usage_model.h"
#include "app/data/model/home_modules/home_modules_list_model.h"
#include "app/data/model/home_modules/user_module_privilege_model.h"
#include "app/data/model/location/annual_power_usage_model.h"
#include "app/data/model/location/building_structure.h"
#include "app/data/model/location/monthly_power_usage_model.h"
#include "app/data/model/location/power_usage_filter_items.h"
#include "app/data/model/location/power_usage_filter_model.h"
#include "app/data/model/location/table_data.h"
#include "app/data/model/operator/operator_contract_list_model.h"
#include "app/data/model/operator/operator_report_model.h"
#include "app/data/model/operator/report_drill_down_model.h"
#include "app/data/model/tickets/ticket_list_model.h"
#include "app/data/model/userauth/login_model.h"
#include "app/data/model/userauth/user_login_model.h"
#include "app/data/model/view_tab/reservation_view_tab_container_model.h"
#include "app/data/model/view_tab/reservation_view_tab_group_model.h"
#include "app/helpers/box_functions.h"
#include "boxstore/adapter_registry.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_error.h"
#include "boxstore/frame_loader.h"

#include <boost/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <vector>

using namespace boxstore;

namespace {

const AdapterRegistry &registry()
{
    static const AdapterRegistry instance = [] {
        AdapterRegistry r;
        for (auto &adapter : box_functions::recordAdapters())
            r.registerAdapter(std::move(adapter));
        return r;
    }();
    return instance;
}

[[noreturn]] void fail(const char *what, const char *record, const char *detail = "")
{
    std::fprintf(stderr, "app_records_fuzz: %s: %s %s\n", record, what, detail);
    std::abort();
}

// A stored value writes and reads back; the second write gives the same bytes.
void roundTripStored(const Value &value, const char *record)
{
    try {
        BinaryWriter first(&registry());
        first.writeValue(value);
        const QByteArray bytes = first.toByteArray();
        BinaryReader reader(bytes.constData(), bytes.size(), &registry());
        const Value again = reader.readValue();
        BinaryWriter second(&registry());
        second.writeValue(again);
        if (second.toByteArray() != bytes)
            fail("the stored form changed on a second write", record);
    } catch (const BoxError &error) {
        fail("what was read does not write and read back:", record, error.what());
    }
}

// One JSON record: read it; when it reads, its own JSON reads again, and a
// record the app stores goes through its adapter and back.
// The reader of a record: most take the object alone, the operator reports
// also the contract and report they belong to (and the month of a drill-down).
template <class R> R fromJson(const boost::json::object &object)
{
    if constexpr (requires { R::fromJson(object); })
        return R::fromJson(object);
    else if constexpr (requires { R::fromJson(object, 12, 7); })
        return R::fromJson(object, 12, 7);
    else
        return R::fromJson(object, 12, 7, QString());
}

template <class R> void readJson(const boost::json::object &object, const char *record)
{
    std::shared_ptr<R> read;
    try {
        read = std::make_shared<R>(fromJson<R>(object));
    } catch (const std::exception &) {
        return; // the reader refused the answer, as it may
    }
    if constexpr (requires(const R &r) { r.toJson(); }) {
        const boost::json::value written = read->toJson();
        if (!written.is_object())
            fail("toJson() is not an object", record);
        try {
            (void)fromJson<R>(written.get_object());
        } catch (const std::exception &error) {
            fail("its own JSON does not read back:", record, error.what());
        }
    }
    if constexpr (std::is_class_v<R>) {
        if (registry().forObject(ObjectRef(read)))
            roundTripStored(Value(read), record);
    }
}

using Reader = std::function<void(const boost::json::object &)>;

template <class R> Reader reader(const char *name)
{
    return [name](const boost::json::object &object) { readJson<R>(object, name); };
}

const std::vector<Reader> &jsonReaders()
{
    static const std::vector<Reader> readers{
        reader<UserModulePrivilegeModel>("UserModulePrivilegeModel"),
        reader<HomeModulesListModel>("HomeModulesListModel"),
        reader<ReservationViewTabContainerModel>("ReservationViewTabContainerModel"),
        reader<ReservationViewTabGroupModel>("ReservationViewTabGroupModel"),
        reader<UserNotificationModel>("UserNotificationModel"),
        reader<OnDemandUserNotificationListModel>("OnDemandUserNotificationListModel"),
        reader<LoadFullNotificationImageModel>("LoadFullNotificationImageModel"),
        reader<UserAlertNotificationListModel>("UserAlertNotificationListModel"),
        reader<AlertAttachmentsModel>("AlertAttachmentsModel"),
        reader<AnnualPowerUsageModel>("AnnualPowerUsageModel"),
        reader<AnnualPowerUsageFilterModel>("AnnualPowerUsageFilterModel"),
        reader<MonthlyPowerUsageModel>("MonthlyPowerUsageModel"),
        reader<MonthlyPowerUsageFilterModel>("MonthlyPowerUsageFilterModel"),
        reader<DemoUsageModel>("DemoUsageModel"),
        reader<OperatorReportModel>("OperatorReportModel"),
        reader<ReportDrillDownModel>("ReportDrillDownModel"),
        reader<AccessReportingModel>("AccessReportingModel"),
        reader<WaterLeakageOptionsModel>("WaterLeakageOptionsModel"),
        reader<WaterLeakageAverageComparisionReportModel>("WaterLeakageAverageComparisionReportModel"),
        reader<OperatorContractListModel>("OperatorContractListModel"),
        reader<OperatorContractReportListModel>("OperatorContractReportListModel"),
        reader<TicketListModel>("TicketListModel"),
        reader<UserLoginModel>("UserLoginModel"),
        reader<LoginModel>("LoginModel"),
        reader<BuildingStructure>("BuildingStructure"),
        reader<TableData>("TableData"),
        reader<MonthList>("MonthList"),
        reader<YearList>("YearList"),
    };
    return readers;
}

void fuzzJson(quint8 which, const char *data, size_t size)
{
    boost::system::error_code error;
    boost::json::value parsed = boost::json::parse(boost::json::string_view(data, size), error);
    if (error || !parsed.is_object())
        return;
    const auto &readers = jsonReaders();
    readers[which % readers.size()](parsed.get_object());
}

// How far a walk over the bytes got, or the error it ended in.
struct Outcome {
    qsizetype end = -1;
    QString error;
};

Outcome outcomeOf(const char *data, size_t size, const std::function<void(BinaryReader &)> &walk)
{
    BinaryReader reader(data, qsizetype(size), &registry());
    try {
        walk(reader);
        return Outcome{reader.position(), {}};
    } catch (const BoxError &error) {
        return Outcome{-1, error.message()};
    }
}

// Any bytes as one stored value, then as a box file of the app's records.
void fuzzStored(const char *data, size_t size)
{
    try {
        BinaryReader reader(data, qsizetype(size), &registry());
        const Value value = reader.readValue();
        roundTripStored(value, "stored value");
    } catch (const BoxError &) {
    }
    // The check that opening a box makes agrees with the reader: the same
    // bytes taken, or the same error.
    const Outcome read = outcomeOf(data, size, [](BinaryReader &reader) { (void)reader.readValue(); });
    const Outcome checked = outcomeOf(data, size, [](BinaryReader &reader) { reader.skipValue(); });
    if (read.end != checked.end || read.error != checked.error)
        fail("the check and the reader disagree:", "stored value",
             qPrintable(QStringLiteral("read %1 \"%2\", checked %3 \"%4\"")
                            .arg(read.end)
                            .arg(read.error)
                            .arg(checked.end)
                            .arg(checked.error)));
    try {
        loadFrames(QByteArrayView(data, qsizetype(size)), registry(), [](LoadedFrame &&loaded) {
            if (loaded.body.isDeletion())
                return;
            try {
                roundTripStored(loaded.body.decodeValue(registry()), "stored frame");
            } catch (const BoxError &error) {
                fail("a checked value did not build:", "stored frame", error.what());
            }
        });
    } catch (const BoxError &error) {
        // A frame this version cannot read fails the walk; nothing else may.
        if (error.kind() != BoxError::Kind::unreadable)
            fail("the walk failed:", "stored frame", error.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const quint8 road = data[0];
    const char *rest = reinterpret_cast<const char *>(data + 1);
    if (road < 128)
        fuzzJson(road, rest, size - 1);
    else
        fuzzStored(rest, size - 1);
    return 0;
}
