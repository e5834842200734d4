#include "gallery/model/sample_view.h"
#include "gallery/samples/chart/animated_sample_driver.h"
#include "gallery/samples/sample_random.h"
#include "support/test_case.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

constexpr int testIntervalMs = 40;

// An animated sample as the animation samples make it: new random data on every
// build, the driver re-armed per build and cancelled on dispose.
class AnimatedState : public SampleViewState {
public:
    int builds = 0;
    std::vector<int> data;
    AnimatedSampleDriver driver{[this] { setState(); }, testIntervalMs};

    QWidget *build() override
    {
        ++builds;
        data.clear();
        for (int i = 0; i < 5; ++i)
            data.push_back(SampleRandom::nextInt(5, 40));
        driver.arm();
        return new QLabel(QString::number(builds));
    }
    void dispose() override
    {
        driver.cancel();
        data.clear();
        SampleViewState::dispose();
    }
};

class AnimatedView : public SampleView {
public:
    AnimatedView() : SampleView(QStringLiteral("animation_test_chart")) {}
    AnimatedState *animated() const { return static_cast<AnimatedState *>(state()); }

protected:
    std::unique_ptr<ViewState> createState() const override { return std::make_unique<AnimatedState>(); }
};

int activeTimers(const QObject &owner)
{
    int active = 0;
    for (auto *timer : owner.findChildren<QTimer *>())
        active += timer->isActive() ? 1 : 0;
    return active;
}

} // namespace

class TestAnimatedSampleDriver : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Runs before anything here draws: the generator as the program starts it.
    void initTestCase()
    {
        std::mt19937 fixed(SampleRandom::defaultSeed);
        bool sameAsFixed = true;
        for (int i = 0; i < 8; ++i)
            sameAsFixed = SampleRandom::generator()() == fixed() && sameAsFixed;
        QVERIFY2(!sameAsFixed, "the samples' generator starts from a fixed seed");
        // Two seeds of the platform are two draws of its randomness, not one value.
        QVERIFY(SampleRandom::platformSeed() != SampleRandom::platformSeed() ||
                SampleRandom::platformSeed() != SampleRandom::platformSeed());
    }

    void defaultIntervalIsTwoSeconds()
    {
        AnimatedSampleDriver driver([] {});
        QCOMPARE(driver.intervalMs(), 2000);
        QVERIFY(!driver.isPending());
    }

    void twoRebuildsLeaveOnePendingTimer()
    {
        AnimatedView view;
        view.ensureBuilt();
        view.rebuild();
        view.rebuild();
        AnimatedState *state = view.animated();
        QCOMPARE(state->builds, 3);
        QVERIFY(state->driver.isPending());
        QCOMPARE(activeTimers(state->driver), 1);
        // One tick: one more build, which arms the next one. Waiting for the
        // tick itself, then only for the rebuild it queued, so that a loaded
        // machine cannot let a second tick in before the count is read.
        QSignalSpy ticks(state->driver.findChild<QTimer *>(), &QTimer::timeout);
        QVERIFY(ticks.wait(5000));
        QCoreApplication::processEvents();
        QCOMPARE(ticks.count(), 1);
        QCOMPARE(state->builds, 4);
        QVERIFY(state->driver.isPending());
        QCOMPARE(activeTimers(state->driver), 1);
    }

    void keepsChangingWhileShown()
    {
        AnimatedView view;
        view.ensureBuilt();
        QTRY_VERIFY(view.animated()->builds >= 3);
    }

    void closingWithATimerPendingChangesNothingAfter()
    {
        AnimatedView view;
        view.ensureBuilt();
        AnimatedState *state = view.animated();
        QVERIFY(state->driver.isPending());
        view.dispose();
        QVERIFY(!state->driver.isPending());
        QVERIFY(state->data.empty());
        QTest::qWait(testIntervalMs * 4);
        QCOMPARE(state->builds, 1);
        QVERIFY(state->data.empty());
        QVERIFY(!view.rebuildPending());
    }

    void theSharedGeneratorRepeatsFromItsSeed()
    {
        SampleRandom::seed(7);
        QList<int> first;
        for (int i = 0; i < 20; ++i)
            first << SampleRandom::nextInt(5, 40);
        SampleRandom::seed(7);
        QList<int> second;
        for (int i = 0; i < 20; ++i)
            second << SampleRandom::nextInt(5, 40);
        QCOMPARE(first, second);
        for (int value : first)
            QVERIFY(value >= 5 && value < 40);
    }

    void emptyRangesGiveTheirLowerEnd_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("equal") << 4 << 4;
        QTest::newRow("reversed") << 9 << 2;
        QTest::newRow("zero bound") << 0 << 0;
    }
    void emptyRangesGiveTheirLowerEnd()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QCOMPARE(SampleRandom::nextInt(minimum, maximum), minimum);
    }
};

QTEST_MAIN(TestAnimatedSampleDriver)
#include "test_animated_sample_driver.moc"
