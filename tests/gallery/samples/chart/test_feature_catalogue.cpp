/*
 * Checks the table from feature_sample::catalogue() against the sample registry and against the
 * samples that can be opened. Registry lookups run over the whole table, while the tests that open
 * a view pass over rows whose entry isn't built. Opened views are checked through their meta
 * object, the dynamic type of their state and their failure message. The last tests work on
 * timers: two views of one key must not share them, and after dispose() a tick must leave no
 * rebuild behind. Ticks are sent by hand through fire(), so no test waits for an interval.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "support/test_case.h"

#include <QSet>
#include <QtTest>

#include <cxxabi.h>
#include <map>
#include <typeindex>

namespace {

// The state class as written in the catalogue's last part: the class name
// without the namespaces that keep namesakes of different files apart.
QString className(const std::type_info &type)
{
    // __cxa_demangle returns a malloc'ed buffer, hence the free below. On failure it returns null
    // with a non-zero status, so the raw name is used and free(nullptr) does nothing. A demangled
    // "a::b::State" ends as "State".
    int status = 0;
    char *demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString full = QString::fromLatin1(status == 0 ? demangled : type.name());
    std::free(demangled);
    return full.section(QStringLiteral("::"), -1);
}

// Cuts the catalogue's text the way className() cuts the real type, so the two can be compared. A
// name without "::" comes back whole.
QString lastPart(const char *stateClass)
{
    return QString::fromLatin1(stateClass).section(QStringLiteral("::"), -1);
}

bool isBuilt(const QString &key)
{
    // The registry stays in a local while the entry pointer is read. An unknown key counts as not
    // built.
    const auto registry = sample_list::getSampleWidget();
    const auto *entry = registry.find(key);
    return entry && entry->built;
}

FeatureSampleState *featureState(const SampleView &view)
{
    // Null when the sample's state is of another kind, so callers must check before asking for
    // timers.
    return dynamic_cast<FeatureSampleState *>(view.state());
}

void fire(QTimer *timer)
{
    // Emits the signal by name, which works on a stopped timer too. afterCloseNoTimerFires()
    // depends on that.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCoreApplication::processEvents(); // the rebuild a tick asks for
}

std::vector<double> firstSeriesX(const SampleView &view)
{
    auto *chart = sampleChart<charts::CartesianChart>(view);
    // A missing chart or an empty series list gives an empty vector, so the caller's comparison
    // fails without a null access.
    return chart && !chart->description().series.empty() ? chart->description().series.front()->data.x
                                                         : std::vector<double>{};
}

} // namespace

class TestFeatureCatalogue : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void everyKeyIsInTheRegistryUnderItsViewClass()
    {
        const auto &rows = feature_sample::catalogue();
        // The row count is pinned here and repeated in the log text below; change both when the
        // catalogue grows.
        QCOMPARE(int(rows.size()), 67);
        const auto registry = sample_list::getSampleWidget();
        QSet<QString> keys;
        QStringList built;
        for (const auto &row : rows) {
            const QString key = QString::fromLatin1(row.key);
            QVERIFY2(!keys.contains(key), row.key);
            keys.insert(key);
            const auto *entry = registry.find(key);
            QVERIFY2(entry, row.key);
            QCOMPARE(entry->viewClass, QString::fromLatin1(row.viewClass));
            if (entry->built)
                built << key;
        }
        qInfo("%lld of 67 feature samples built: %s", qlonglong(built.size()), qPrintable(built.join(u' ')));
    }

    void eachBuiltKeyMakesItsStateClass_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("viewClass");
        QTest::addColumn<QString>("stateClass");
        for (const auto &row : feature_sample::catalogue())
            QTest::newRow(row.key) << row.key << row.viewClass << lastPart(row.stateClass);
    }
    void eachBuiltKeyMakesItsStateClass()
    {
        QFETCH(QString, key);
        QFETCH(QString, viewClass);
        QFETCH(QString, stateClass);
        // Skips the current data row; the other keys still run.
        if (!isBuilt(key))
            QSKIP("not built yet");
        auto view = openSample(key);
        QVERIFY(view && view->state());
        QCOMPARE(QString::fromLatin1(view->metaObject()->className()), viewClass);
        // Dereferencing inside typeid gives the dynamic class of the state, not the declared
        // pointer type.
        QCOMPARE(className(typeid(*view->state())), stateClass);
        QVERIFY2(view->failureMessage().isEmpty(), qPrintable(view->failureMessage()));
    }

    // Files that declare a state class of the same name keep two distinct classes.
    void namesakeStatesAreDistinctClasses()
    {
        std::map<QString, std::type_index> seen;
        int namesakes = 0;
        for (const auto &row : feature_sample::catalogue()) {
            const QString key = QString::fromLatin1(row.key);
            if (!QString::fromLatin1(row.stateClass).contains(QStringLiteral("::")) || !isBuilt(key))
                continue;
            auto view = openSample(key);
            // The type_index stays valid after the view is destroyed at the end of the pass, so
            // types of different views can be compared.
            const std::type_index type(typeid(*view->state()));
            const QString name = lastPart(row.stateClass);
            const auto found = seen.find(name);
            if (found != seen.end()) {
                QVERIFY2(found->second != type, row.key);
                ++namesakes;
            }
            // emplace keeps an existing entry, so later namesakes are compared with the first one
            // met.
            seen.emplace(name, type);
        }
        QVERIFY(namesakes >= 1); // the two axis crossing states at least
    }

    void aKeyOpenedTwiceHasItsOwnDataAndTimers()
    {
        auto first = openSample(QStringLiteral("axis_animation"));
        auto second = openSample(QStringLiteral("axis_animation"));
        QVERIFY(first->state() != second->state());
        auto *a = featureState(*first);
        auto *b = featureState(*second);
        QVERIFY(a && b);
        QCOMPARE(int(a->timers().size()), 1);
        QCOMPARE(int(b->timers().size()), 1);
        QVERIFY(a->timers().front() != b->timers().front());
        QVERIFY(a->timers().front()->isActive());

        // One tick swaps the nine starting points of the first view for seven others; the second
        // view, open all the while, must still hold 1 to 9.
        fire(a->timers().front());
        QCOMPARE(firstSeriesX(*first), (std::vector<double>{4, 6, 8, 10, 12, 14, 16}));
        QCOMPARE(firstSeriesX(*second), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

        // Two visits of the crosshair sample draw two random walks.
        auto walkA = openSample(QStringLiteral("chart_with_crosshair"));
        auto walkB = openSample(QStringLiteral("chart_with_crosshair"));
        const auto y = [](const SampleView &view) {
            return sampleChart<charts::CartesianChart>(view)->description().series.front()->data.y;
        };
        QVERIFY(y(*walkA) != y(*walkB));
    }

    void afterCloseNoTimerFires_data()
    {
        QTest::addColumn<QString>("key");
        for (const auto &row : feature_sample::catalogue())
            QTest::newRow(row.key) << row.key;
    }
    void afterCloseNoTimerFires()
    {
        QFETCH(QString, key);
        if (!isBuilt(key))
            QSKIP("not built yet");
        auto view = openSample(key);
        FeatureSampleState *state = featureState(*view);
        // Copied before dispose(), and the pointers are used after it, so closing has to stop the
        // timers without deleting them.
        std::vector<QTimer *> timers = state ? state->timers() : std::vector<QTimer *>{};
        view->dispose();
        for (QTimer *timer : timers) {
            QVERIFY(!timer->isActive());
            fire(timer); // a tick that was already due
        }
        // Gives a rebuild that was wrongly queued the chance to run, also for samples without
        // timers, where fire() was not called.
        QCoreApplication::processEvents();
        QVERIFY(!view->rebuildPending());
        QVERIFY(view->failureMessage().isEmpty());
    }
};

QTEST_MAIN(TestFeatureCatalogue)
#include "test_feature_catalogue.moc"
