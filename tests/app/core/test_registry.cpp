/*
 * Checks the life cycle of objects held by type in core::Registry, and briefly its sibling
 * core::Locator. lazyPut() stores a builder, find() runs it on first use and then shares the
 * instance, delete_() drops the instance but leaves a lazy builder in place, and unregister()
 * removes both. The registry is static state shared by all the tests here, so init() empties it
 * before each one. Counter makes building and closing visible through its static totals.
 */
#include "app/core/registry.h"
#include "support/test_case.h"

#include <QTest>

using core::Registry;

namespace {

// The id comes from the running total, so two instances can be told apart even if the second is
// allocated at the first one's address.
struct Counter {
    static inline int built = 0;
    static inline int closed = 0;
    int id = ++built;
    void onClose() { ++closed; }
};

struct Other {
    int value = 7;
};

// Serves the deferred deletion test, which needs a QObject.
class Widgety : public QObject {};

} // namespace

class RegistryTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function. The totals are cleared after the reset, so
    // that any onClose() the reset causes is wiped too.
    void init()
    {
        Registry::reset();
        Counter::built = 0;
        Counter::closed = 0;
    }

    void lazyBuilderRunsOnceAndIsShared()
    {
        Registry::lazyPut<Counter>([] { return std::make_shared<Counter>(); });
        // Registration alone builds nothing; the first find() does.
        QCOMPARE(Counter::built, 0);
        Counter &a = Registry::find<Counter>();
        Counter &b = Registry::find<Counter>();
        QCOMPARE(&a, &b);
        QCOMPARE(Counter::built, 1);
    }

    void deletedInstanceIsBuiltAfreshAndClosed()
    {
        Registry::lazyPut<Counter>([] { return std::make_shared<Counter>(); });
        const int first = Registry::find<Counter>().id;
        QVERIFY(Registry::delete_<Counter>());
        QCOMPARE(Counter::closed, 1);
        // Registered but not prepared means that the builder is still there while no instance
        // exists.
        QVERIFY(Registry::isRegistered<Counter>());
        QVERIFY(!Registry::isPrepared<Counter>());
        const int second = Registry::find<Counter>().id;
        QVERIFY(second != first);
        QCOMPARE(Counter::built, 2);
    }

    void secondLazyRegistrationHasNoEffect()
    {
        Registry::lazyPut<Other>([] { return std::make_shared<Other>(Other{1}); });
        // The first builder wins even though it has not run yet.
        Registry::lazyPut<Other>([] { return std::make_shared<Other>(Other{2}); });
        QCOMPARE(Registry::find<Other>().value, 1);
    }

    void replacementInstallsTheGivenInstance()
    {
        Registry::lazyPut<Other>([] { return std::make_shared<Other>(Other{1}); });
        QCOMPARE(Registry::find<Other>().value, 1);
        auto given = std::make_shared<Other>(Other{42});
        Registry::replace<Other>(given);
        // Comparing addresses proves that the registry holds the given object itself and not a
        // copy.
        QCOMPARE(&Registry::find<Other>(), given.get());
        // Replacement of a type never registered registers it.
        Registry::replace<Counter>(std::make_shared<Counter>());
        QVERIFY(Registry::isRegistered<Counter>());
    }

    void permanentInstanceNeedsForce()
    {
        Registry::put<Other>(std::make_shared<Other>(Other{3}), /*permanent=*/true);
        QVERIFY(!Registry::delete_<Other>());
        QCOMPARE(Registry::find<Other>().value, 3);
        // put() left no builder behind, so a forced deletion removes the registration too, unlike
        // the lazy case below.
        QVERIFY(Registry::delete_<Other>(/*force=*/true));
        QVERIFY(!Registry::isRegistered<Other>());
    }

    // A forced deletion goes even for a permanent instance, but the lazy
    // registration stays: the next lookup builds afresh.
    void forcedDeleteKeepsTheLazyRegistration()
    {
        Registry::lazyPut<Counter>([] { return std::make_shared<Counter>(); });
        const int first = Registry::find<Counter>().id;
        QVERIFY(Registry::delete_<Counter>(/*force=*/true));
        QCOMPARE(Counter::closed, 1);
        QVERIFY(Registry::isRegistered<Counter>());
        QVERIFY(Registry::find<Counter>().id != first);
        QCOMPARE(Counter::built, 2);
        // Deleting a registration whose instance was never built deletes nothing.
        QVERIFY(Registry::delete_<Counter>(true));
        // The call before removed the instance built by the second lookup. Nothing is left to
        // delete, so even force returns false.
        QVERIFY(!Registry::delete_<Counter>(true));
        QVERIFY(Registry::isRegistered<Counter>());
    }

    void unregisterDropsTheBuilder()
    {
        Registry::lazyPut<Counter>([] { return std::make_shared<Counter>(); });
        Registry::find<Counter>();
        QVERIFY(Registry::unregister<Counter>());
        QCOMPARE(Counter::closed, 1);
        QVERIFY(!Registry::isRegistered<Counter>());
        // A missing type raises an exception, so callers of find() get a reference and have no
        // null to test for.
        QVERIFY_THROWS_EXCEPTION(core::RegistryError, Registry::find<Counter>());
        QVERIFY(!Registry::unregister<Counter>());
    }

    void unregisteredLookupFailsLoudly()
    {
        QVERIFY_THROWS_EXCEPTION(core::RegistryError, Registry::find<Other>());
        // Unlike a lookup, deleting an unknown type is no error: it just returns false.
        QVERIFY(!Registry::delete_<Other>());
    }

    void qobjectInstancesAreDeletedLater()
    {
        // An object from plain std::make_shared would die with its last owner; one from
        // core::makeShared outlives the delete_() call below.
        Registry::lazyPut<Widgety>([] { return core::makeShared<Widgety>(); });
        QPointer<Widgety> first = &Registry::find<Widgety>();
        Registry::delete_<Widgety>();
        QVERIFY(first); // still alive until the event loop runs
        // QTRY_VERIFY runs the event loop while it waits, which lets the deferred deletion happen.
        QTRY_VERIFY(!first);
        // The registration stays: the next lookup builds a new one, once.
        QVERIFY(!Registry::isPrepared<Widgety>());
        Widgety &second = Registry::find<Widgety>();
        QVERIFY(Registry::isPrepared<Widgety>());
        QCOMPARE(&Registry::find<Widgety>(), &second);
    }

    void locatorHoldsSingletons()
    {
        // init() resets only Registry, so the locator has to be emptied here.
        core::Locator::reset();
        QVERIFY(!core::Locator::isRegistered<Other>());
        QVERIFY_THROWS_EXCEPTION(core::RegistryError, core::Locator::get<Other>());
        core::Locator::registerSingleton(std::make_shared<Other>(Other{9}));
        QCOMPARE(core::Locator::get<Other>().value, 9);
        // The two registries are separate.
        QVERIFY(!Registry::isRegistered<Other>());
    }
};

QTEST_MAIN(RegistryTest)
#include "test_registry.moc"
