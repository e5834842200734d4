/*
 * Checks a repeating timer and its single-shot form, mostly on a clock the test moves by hand.
 * That clock is a static switch, which init turns on before each test and cleanup turns off.
 * advance() runs the callbacks that fall due before it returns, so results are read straight after
 * it.
 */
#include "gallery/samples/chart/sample_timer.h"
#include "support/test_case.h"

#include <QtTest>

#include <memory>

class TestSampleTimer : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void init() { SampleTimer::useManualClock(true); }
    void cleanup()
    {
        SampleTimer::useManualClock(false);
        TestCase::cleanup();
    }

    void ticksComeInTheOrderTheyFallDue()
    {
        QStringList heard;
        SampleTimer fast(10, [&heard] { heard << QStringLiteral("fast"); });
        SampleTimer slow(25, [&heard] { heard << QStringLiteral("slow"); });
        fast.start();
        slow.start();
        SampleTimer::advance(9);
        QVERIFY(heard.isEmpty());
        // Fast falls due at 10, 20, 30, 40 and 50, slow at 25 and 50. At the shared 50 slow is
        // expected first, though fast was started first.
        SampleTimer::advance(41); // now 50
        QCOMPARE(heard, (QStringList{"fast", "fast", "slow", "fast", "fast", "slow", "fast"}));
    }

    void cancelStopsAndStartRestartsTheCount()
    {
        int ticks = 0;
        SampleTimer timer(100, [&ticks] { ++ticks; });
        timer.start();
        SampleTimer::advance(150);
        QCOMPARE(ticks, 1);
        // Now is 150: the old count would tick at 200, the new one at 250, so 99 more gives
        // nothing and 1 more gives the second tick.
        timer.start(); // the next tick is one period from now
        SampleTimer::advance(99);
        QCOMPARE(ticks, 1);
        SampleTimer::advance(1);
        QCOMPARE(ticks, 2);
        timer.cancel();
        QVERIFY(!timer.isActive());
        SampleTimer::advance(1000);
        QCOMPARE(ticks, 2);
        timer.cancel(); // cancelling a stopped timer does nothing further
        QCOMPARE(SampleTimer::activeManualTimers(), 0);
    }

    void aTickMayCancelItsOwnTimer()
    {
        int ticks = 0;
        std::unique_ptr<SampleTimer> timer;
        timer = std::make_unique<SampleTimer>(10, [&] {
            if (++ticks == 3)
                timer->cancel();
        });
        timer->start();
        // Room for 100 ticks, but the cancel made in the third, at 30, has to take effect within
        // this one call.
        SampleTimer::advance(1000);
        QCOMPARE(ticks, 3);
    }

    void singleShotRunsOnceUnlessItsContextIsGone()
    {
        int calls = 0;
        auto context = std::make_unique<QObject>();
        SampleTimer::singleShot(1000, context.get(), [&calls] { ++calls; });
        SampleTimer::singleShot(1000, context.get(), [&calls] { ++calls; });
        SampleTimer::advance(999);
        QCOMPARE(calls, 0);
        SampleTimer::advance(5000);
        QCOMPARE(calls, 2);
        SampleTimer::singleShot(10, context.get(), [&calls] { ++calls; });
        // The context goes before the shot is due, so the call is dropped and no timer stays
        // counted as active.
        context.reset();
        SampleTimer::advance(100);
        QCOMPARE(calls, 2);
        QCOMPARE(SampleTimer::activeManualTimers(), 0);
    }

    void withoutTheManualClockItRunsOnTheEventLoop()
    {
        SampleTimer::useManualClock(false);
        int ticks = 0;
        SampleTimer timer(1, [&ticks] { ++ticks; });
        timer.start();
        QVERIFY(timer.isActive());
        // Real time may bring more than two ticks between checks, hence a lower bound instead of
        // an exact count.
        QTRY_VERIFY(ticks >= 2);
        timer.cancel();
        QVERIFY(!timer.isActive());
    }
};

QTEST_MAIN(TestSampleTimer)
#include "test_sample_timer.moc"
