/*
 * Pins down how core::Observable tells its watchers about changes, how a subscription ends, and
 * how core::GenerationGuard marks old work as stale. Values go in through set() or modify(), which
 * run the watchers before they return, so the tests record calls in local variables and compare
 * them straight away. FilterController joins the pieces: its year drives its caption through a
 * watcher, while its load publishes into the report only if no newer load has started. The
 * stale-answer test is the one that waits on timers.
 */
#include "app/core/observable.h"
#include "support/test_case.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A record as the models are: plain fields, no operator==.
struct Row {
    int id = 0;
    QString name;
};

// A controller with a selection, a derived value and a guarded load.
class FilterController : public QObject {
public:
    // watch() does not deliver the value already held, so the caption stays empty until the year
    // first changes from 2023.
    core::Observable<int> year{2023};
    core::Observable<QString> caption;
    core::Observable<QStringList> report;
    // Filled when a load starts, so it also lists loads whose answers are dropped later.
    QList<int> requested;

    FilterController()
    {
        // Passing this as the context ties the watch to the controller's life, so no subscription
        // has to be kept.
        year.watch(this, [this](int y) { caption.set(QStringLiteral("Year %1").arg(y)); });
    }

    // Answers after delayMs with rows for the year asked.
    QCoro::Task<> load(int delayMs)
    {
        // The ticket and the year are both taken before the first suspension. Read after the wait,
        // the year could already be the one a later load asked for.
        const auto ticket = _loads.next();
        const int asked = year();
        requested << asked;
        // The controller may be destroyed during the wait. The pointer then reads null, and it
        // must be tested before _loads, which is a member of the dead object.
        QPointer<FilterController> self(this);
        QTimer timer;
        timer.start(delayMs);
        co_await timer;
        if (!self || !_loads.isCurrent(ticket))
            co_return;
        report.set({QString::number(asked)});
    }

private:
    core::GenerationGuard _loads;
};

} // namespace

class ObservableTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void equalValueNotifiesNobody()
    {
        core::Observable<QString> name(QStringLiteral("a"));
        QStringList seen;
        // The returned subscription has to be kept in a variable: its destruction ends the watch,
        // and seen would stay empty.
        auto sub = name.watch([&](const QString &v) { seen << v; });
        // set() returns whether the value changed, which is also whether the watchers ran.
        QVERIFY(!name.set(QStringLiteral("a")));
        QVERIFY(name.set(QStringLiteral("b")));
        QVERIFY(!name.set(QStringLiteral("b")));
        QCOMPARE(seen, QStringList{"b"});
        QCOMPARE(name(), QStringLiteral("b"));
    }

    void recordsCompareByIdentity()
    {
        core::Observable<std::optional<Row>> record;
        int calls = 0;
        auto sub = record.watch([&](const auto &) { ++calls; });
        // Row has no operator==, so two present rows cannot be found equal; only absent against
        // absent counts as unchanged.
        QVERIFY(!record.set(std::nullopt)); // absent stays absent
        QVERIFY(record.set(Row{1, "a"}));
        QVERIFY(record.set(Row{1, "a"})); // an equal-looking record is still a new one
        QCOMPARE(calls, 2);

        auto shared = std::make_shared<Row>(Row{2, "b"});
        core::Observable<std::shared_ptr<Row>> pointer;
        QVERIFY(pointer.set(shared));
        QVERIFY(!pointer.set(shared)); // the same object
        // A copy with the same fields has another address, so it counts as a change.
        QVERIFY(pointer.set(std::make_shared<Row>(*shared)));

        core::Observable<QList<Row>> rows;
        QVERIFY(!rows.set({})); // two empty lists are equal
        QVERIFY(rows.set({Row{}}));
        core::Observable<QList<std::optional<int>>> values;
        // Here the elements can be compared, so a list with equal contents is recognised as
        // unchanged.
        QVERIFY(values.set({1, std::nullopt}));
        QVERIFY(!values.set({1, std::nullopt}));
    }

    // A watcher that sets another value runs inside the assignment.
    void watcherChainRunsInsideTheAssignment()
    {
        FilterController controller;
        QStringList captions;
        controller.caption.watch(&controller, [&](const QString &c) { captions << c; });
        QVERIFY(controller.year.set(2024));
        QCOMPARE(controller.caption(), QStringLiteral("Year 2024"));
        QCOMPARE(captions, QStringList{"Year 2024"});
    }

    // A watcher that corrects the same value: the corrected value is the last everyone sees.
    void newerValueWinsOverTheRoundItInterrupts()
    {
        core::Observable<int> value(0);
        QList<int> first, second;
        // set(50) gives first 50, and the nested set(10) starts a new round that gives 10 to both
        // watchers. The interrupted round then stops, so second never sees 50. The nesting ends
        // there because 10 > 10 is false.
        auto clamp = value.watch([&](int v) {
            first << v;
            if (v > 10)
                value.set(10);
        });
        auto other = value.watch([&](int v) { second << v; });
        value.set(50);
        QCOMPARE(value(), 10);
        QCOMPARE(first, (QList<int>{50, 10}));
        QCOMPARE(second, QList<int>{10});
    }

    void watchersMayComeAndGoDuringARound()
    {
        core::Observable<int> value(0);
        QList<QString> calls;
        core::Subscription later;
        core::Subscription second;
        auto first = value.watch([&](int) {
            calls << "first";
            second.cancel(); // removed before its turn: not called
            later = value.watch([&](int) { calls << "later"; });
        });
        second = value.watch([&](int) { calls << "second"; });
        value.set(1);
        // later was added during the round, so it has to wait for the next change.
        QCOMPARE(calls, QList<QString>{"first"});
        // The watchers left are first and later; second is gone.
        QCOMPARE(value.watcherCount(), 2);
    }

    void watchEndsWithItsSubscriptionOrContext()
    {
        core::Observable<int> value(0);
        int calls = 0;
        {
            auto sub = value.watch([&](int) { ++calls; });
            value.set(1);
        }
        auto context = std::make_unique<QObject>();
        // The result is dropped on purpose: with a context object, the watch lasts as long as that
        // object.
        value.watch(context.get(), [&](int) { ++calls; });
        value.set(2);
        context.reset();
        value.set(3);
        // One call comes from set(1) and one from set(2); set(3) finds nobody listening.
        QCOMPARE(calls, 2);
        QCOMPARE(value.watcherCount(), 0);

        // A subscription that outlives its observable is harmless.
        core::Subscription orphan;
        {
            core::Observable<int> shortLived;
            orphan = shortLived.watch([](int) {});
        }
        orphan.cancel();
    }

    void modifyAlwaysNotifies()
    {
        core::Observable<QMap<int, int>> pages;
        int calls = 0;
        auto sub = pages.watch([&](const auto &) { ++calls; });
        // The function edits the stored map through a reference, and the whole edit makes one
        // notification.
        pages.modify([](QMap<int, int> &m) { m[3] = 1; });
        QCOMPARE(calls, 1);
        QCOMPARE(pages().value(3), 1);
        QVERIFY(!pages.set(QMap<int, int>{{3, 1}}));
    }

    // The user picks 2024 while the 2023 answer is on its way: 2023 never shows.
    void staleAnswerIsDropped()
    {
        FilterController controller;
        // A QCoro task starts at once, so this load has taken its ticket and noted 2023 before the
        // year changes below.
        auto slow = controller.load(200);
        controller.year.set(2024);
        auto fast = controller.load(20);
        QCoro::waitFor(std::move(fast));
        QCOMPARE(controller.report(), QStringList{"2024"});
        // The slow load must be waited for as well: without this the last check would run before
        // the late answer had a chance to overwrite the report.
        QCoro::waitFor(std::move(slow));
        QCOMPARE(controller.report(), QStringList{"2024"});
        QCOMPARE(controller.requested, (QList<int>{2023, 2024}));
    }

    void invalidateDropsEveryOpenTicket()
    {
        core::GenerationGuard guard;
        const auto a = guard.next();
        QVERIFY(guard.isCurrent(a));
        // Makes the open ticket stale without handing out a new one.
        guard.invalidate();
        QVERIFY(!guard.isCurrent(a));
        const auto b = guard.next();
        QVERIFY(guard.isCurrent(b));
        // A newer ticket does not revive an older one.
        QVERIFY(!guard.isCurrent(a));
    }
};

QTEST_MAIN(ObservableTest)
#include "test_observable.moc"
