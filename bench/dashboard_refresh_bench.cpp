// The store work of one refresh in a refresh-all of the slides list: the
// definition takes the new snapshot (updateLastData), the new snapshot is
// looked up among the stored ones and stored. Run over 1,000 and over 10,000
// stored definitions and snapshots, each with a picture of about 2.7 KB as
// the server sends them. The goal: a refresh costs at most two times as much
// with 10,000 rows as with 1,000 (a walk over every row per refresh makes a
// refresh-all of thousands slow down as it goes). The run ends with the ratio
// on a line of its own.

#include "app/core/registry.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/box/user_notification_model_box.h"
#include "app/data/model/dashboard/user_dashboard_model.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/box_functions.h"
#include "app/helpers/get_functions.h"
#include "platform/fake_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <qcoro/qcorotask.h>
#include <vector>

namespace {

// A picture's base64 text of the size the server sends for a slide.
QString picture(int i)
{
    QByteArray bytes(2048, '\0');
    for (qsizetype k = 0; k < bytes.size(); ++k)
        bytes[k] = char((i * 131 + k * 7) & 0xFF);
    return QString::fromLatin1(bytes.toBase64());
}

struct Stores {
    Stores() : fakes(dir.path() + QStringLiteral("/documents"))
    {
        QDir().mkpath(dir.path() + QStringLiteral("/documents"));
        auto preferences = std::make_shared<MySharedPreferences>(dir.path() + QStringLiteral("/prefs.ini"));
        preferences->setInt(QStringLiteral("code"), 7);
        preferences->setInt(QStringLiteral("user_id"), 1);
        core::Registry::put<MySharedPreferences>(preferences, true);
        get_functions::registerGet();
        QCoro::waitFor(box_functions::registerBoxAdapters());
        QCoro::waitFor(box_functions::openBoxes());
    }

    // rows slides and as many snapshots, stored afresh.
    void fill(int rows)
    {
        auto &definitions = core::Registry::find<OnDemandUserNotificationListModelBox>();
        auto &snapshots = core::Registry::find<UserNotificationModelBox>();
        definitions.clearBoxData(3);
        for (const auto &stored : snapshots.getIterable())
            snapshots.deleteData(stored->userNotificationId);
        std::vector<OnDemandUserNotificationListModelBox::Record> slides;
        std::vector<UserNotificationModelBox::Record> taken;
        for (int i = 1; i <= rows; ++i) {
            auto slide = std::make_shared<OnDemandUserNotificationListModel>();
            slide->notificationId = i;
            slide->notificationUserId = 100000 + i;
            slide->typeId = QStringLiteral("3");
            slide->userId = 1;
            slide->notificationName = QStringLiteral("Slide %1").arg(i);
            slide->lastImage = picture(i);
            slide->countUserNotifications = 1;
            slides.push_back(slide);
            auto snapshot = std::make_shared<UserNotificationModel>();
            snapshot->userNotificationId = 500000 + i;
            snapshot->notificationId = i;
            snapshot->userId = 1;
            snapshot->image = picture(i);
            taken.push_back(snapshot);
        }
        definitions.replaceKind(3, slides);
        snapshots.putAll(taken);
    }

    QTemporaryDir dir;
    platform::PlatformFakes fakes;
};

void BM_RefreshStores(benchmark::State &state)
{
    static Stores stores;
    const int rows = int(state.range(0));
    stores.fill(rows);
    auto &definitions = core::Registry::find<OnDemandUserNotificationListModelBox>();
    auto &snapshots = core::Registry::find<UserNotificationModelBox>();
    int slide = 0;
    for (auto _ : state) {
        slide = slide % rows + 1;
        UserDashboardModel answer;
        answer.notificationId = slide;
        // One new snapshot per slide, taken again on each round: the store
        // keeps its size whatever the number of iterations.
        answer.userNotificationId = 900000 + slide;
        answer.createdTime = QStringLiteral("2026-12-15 06:00:00");
        answer.lastImage = picture(slide);
        definitions.updateLastData(answer);
        benchmark::DoNotOptimize(snapshots.getData(answer.userNotificationId));
        auto snapshot = std::make_shared<UserNotificationModel>();
        snapshot->userNotificationId = answer.userNotificationId;
        snapshot->notificationId = slide;
        snapshot->userId = 1;
        snapshot->image = answer.lastImage;
        snapshots.putData(snapshot);
    }
    state.counters["rows"] = rows;
}

BENCHMARK(BM_RefreshStores)->Arg(1000)->Arg(10000)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

// Prints the runs as they come, then the ratio of 10,000 rows to 1,000.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const auto rows = run.counters.find("rows");
            if (rows != run.counters.end())
                _perRefresh[int(double(rows->second))] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (_perRefresh.count(1000) && _perRefresh.count(10000) && _perRefresh[1000] > 0)
            std::printf("10,000 rows / 1,000 rows per refresh: %.2f (goal at most 2)\n",
                        _perRefresh[10000] / _perRefresh[1000]);
    }

private:
    std::map<int, double> _perRefresh;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
