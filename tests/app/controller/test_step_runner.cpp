/*
 * Exercises how a StepRunner carries out named coroutine steps: one after another in the order
 * they were added, with a failure policy for a step, and with an early stop when the owner is
 * deleted or a sign-out begins. The tests add steps that record what ran, drive the runner to its
 * end with runAll(), and check that record and the result. The steps may capture locals by
 * reference because runAll() blocks until the sequence is over. A signed-in session is built
 * before each test and dropped after it.
 */
#include "app/controller/step_runner.h"

#include "app/data/network/api_exceptions.h"
#include "app/data/session_fixture.h"
#include "support/test_case.h"

#include <QCoroTimer>
#include <QTest>

#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;
using Outcome = StepRunner::Outcome;
using OnFailure = StepRunner::OnFailure;

namespace {

class Owner : public QObject {
public:
    QStringList applied;
};

// Suspends the step and returns to the event loop, so that a deferred delete or a sign-out can
// happen in the middle of it.
QCoro::Task<> shortWait()
{
    co_await QCoro::sleepFor(5ms);
}

// waitFor() runs a nested event loop, so timers and deferred deletes are still served while the
// test blocks here.
StepRunner::Result runAll(StepRunner &steps)
{
    return QCoro::waitFor(steps.run());
}

} // namespace

class StepRunnerTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void init()
    {
        _session = std::make_unique<testsession::SessionFixture>();
        _session->prefs->set(pref_keys::login, true);
    }
    void cleanup()
    {
        // This slot hides the base class's cleanup(), so that one is called by hand, after the
        // session is gone.
        _session.reset();
        TestCase::cleanup();
    }

    void runsEveryStepInOrder()
    {
        Owner owner;
        QStringList ran;
        StepRunner steps(&owner);
        // The first step waits while the others finish at once. A runner that did not await each
        // step would record "c" before "a".
        steps.add(QStringLiteral("a"), [&]() -> QCoro::Task<> {
            co_await shortWait();
            ran << QStringLiteral("a");
        });
        steps.fetch<int>(
            QStringLiteral("b"), []() -> QCoro::Task<int> { co_return 7; },
            [&](int value) { owner.applied << QString::number(value); });
        steps.add(QStringLiteral("c"), [&]() -> QCoro::Task<> {
            ran << QStringLiteral("c");
            co_return;
        });
        const StepRunner::Result result = runAll(steps);
        QCOMPARE(result.outcome, Outcome::completed);
        QVERIFY(!result.failed() && !result.stopped());
        QCOMPARE(ran, (QStringList{"a", "c"}));
        QCOMPARE(owner.applied, QStringList{"7"});
    }

    void aThrowingStepFollowsItsPolicy_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<bool>("apiError");
        QTest::addColumn<QStringList>("ran");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        // The text of an ApiExceptions is reported as it stands, while another exception's own
        // words, here about "id", give way to this fixed message.
        const QString unreadable = StepRunner::kUnreadableAnswer;
        QTest::newRow("stop, request failure")
            << int(OnFailure::stop) << true << QStringList{"first"} << int(Outcome::failed)
            << QStringLiteral("Receive timeout in connection with API server");
        QTest::newRow("stop, unreadable answer")
            << int(OnFailure::stop) << false << QStringList{"first"} << int(Outcome::failed) << unreadable;
        // Going on and ignoring both run the last step. They differ in the result: going on ends
        // as failed with the message, ignoring ends as completed with an empty one.
        QTest::newRow("go on") << int(OnFailure::goOn) << false << QStringList{"first", "last"}
                               << int(Outcome::failed) << unreadable;
        QTest::newRow("ignore") << int(OnFailure::ignore) << true << QStringList{"first", "last"}
                                << int(Outcome::completed) << QString();
    }
    void aThrowingStepFollowsItsPolicy()
    {
        QFETCH(int, policy);
        QFETCH(bool, apiError);
        QFETCH(QStringList, ran);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        Owner owner;
        QStringList seen;
        StepRunner steps(&owner);
        steps.add(QStringLiteral("first"), [&]() -> QCoro::Task<> {
            seen << QStringLiteral("first");
            co_return;
        });
        steps.add(
            QStringLiteral("throwing"),
            [apiError]() -> QCoro::Task<> {
                co_await shortWait();
                if (apiError)
                    throw ApiExceptions(QStringLiteral("Receive timeout in connection with API server"));
                throw std::invalid_argument("\"id\" is not an integer");
            },
            OnFailure(policy));
        steps.add(QStringLiteral("last"), [&]() -> QCoro::Task<> {
            seen << QStringLiteral("last");
            co_return;
        });
        const StepRunner::Result result = runAll(steps);
        QCOMPARE(seen, ran);
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(result.message, message);
        // Holds for every policy: even an ignored failure is listed, although the outcome is
        // completed.
        QCOMPARE(result.failures.size(), 1);
        QCOMPARE(result.failures.first().step, QStringLiteral("throwing"));
    }

    // A failing fetch never reaches its apply.
    void aFailedFetchAppliesNothing()
    {
        Owner owner;
        StepRunner steps(&owner);
        // This fetch contains no co_await or co_return, so it is a plain function that throws at
        // the call itself, before any task exists. The runner has to turn that into a failed step
        // too.
        steps.fetch<int>(
            QStringLiteral("fetch"), []() -> QCoro::Task<int> { throw std::runtime_error("cut answer"); },
            [&](int) { owner.applied << QStringLiteral("applied"); });
        const StepRunner::Result result = runAll(steps);
        QVERIFY(result.failed());
        QVERIFY(owner.applied.isEmpty());
    }

    void ownerDeletedMidSequence()
    {
        // Created with new and without a parent, because the step hands it to deleteLater(); an
        // object on the stack would be destroyed twice.
        auto *owner = new Owner;
        bool laterRan = false;
        bool applied = false;
        StepRunner steps(owner);
        steps.fetch<int>(
            QStringLiteral("slow fetch"),
            [owner]() -> QCoro::Task<int> {
                owner->deleteLater(); // goes while the fetch waits
                // The deferred delete is carried out during this wait, so the value 1 comes back
                // to an owner that no longer exists and must not be applied.
                co_await shortWait();
                co_return 1;
            },
            [&](int) { applied = true; });
        steps.add(QStringLiteral("later"), [&]() -> QCoro::Task<> {
            laterRan = true;
            co_return;
        });
        const StepRunner::Result result = runAll(steps);
        QCOMPARE(result.outcome, Outcome::ownerGone);
        QVERIFY(result.stopped());
        QVERIFY(!applied);
        QVERIFY(!laterRan);
    }

    void signOutMidSequence()
    {
        Owner owner;
        bool laterRan = false;
        StepRunner steps(&owner);
        // This step ends normally, without throwing; the sign-out it started is what keeps "later"
        // from running.
        steps.add(QStringLiteral("refused"), []() -> QCoro::Task<> {
            // What a 401 in a repository starts.
            BaseController::signOutRefused();
            co_await shortWait();
        });
        steps.add(QStringLiteral("later"), [&]() -> QCoro::Task<> {
            laterRan = true;
            co_return;
        });
        const StepRunner::Result result = runAll(steps);
        QCOMPARE(result.outcome, Outcome::signedOut);
        QVERIFY(result.stopped());
        QVERIFY(!laterRan);
        QVERIFY(!_session->prefs->containsKey(QStringLiteral("login")));
    }

    // A sign-out before the sequence started belongs to an earlier session.
    void anEarlierSignOutDoesNotStopANewSequence()
    {
        BaseController::signOutRefused();
        // The sign-out must be over before the runner is built, or it would not count as an
        // earlier one.
        QTRY_VERIFY(!BaseController::isSigningOut());
        Owner owner;
        StepRunner steps(&owner);
        bool ran = false;
        steps.add(QStringLiteral("only"), [&]() -> QCoro::Task<> {
            ran = true;
            co_return;
        });
        QCOMPARE(runAll(steps).outcome, Outcome::completed);
        QVERIFY(ran);
    }

private:
    std::unique_ptr<testsession::SessionFixture> _session;
};

QTEST_GUILESS_MAIN(StepRunnerTest)
#include "test_step_runner.moc"
