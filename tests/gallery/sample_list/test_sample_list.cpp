/*
 * Checks the registry that maps sample keys to the views they open. getSampleWidget() returns the
 * entries in a fixed order, each with a key, a view class name, a group, a builder and a flag
 * telling whether the sample is built. The tests cover the order and uniqueness of the keys, exact
 * lookup, and what the builders make: entries flagged as built give their own view class, the rest
 * give a PlaceholderSample naming the key and class it stands in for.
 */
#include "gallery/model/sample_view.h"
#include "gallery/sample_list/placeholder_sample.h"
#include "gallery/sample_list/sample_list.h"
#include "support/test_case.h"

#include <QLabel>
#include <QSet>
#include <QtTest>

class TestSampleList : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void holdsEveryKeyOnceInRegistryOrder()
    {
        const auto registry = sample_list::getSampleWidget();
        const QStringList keys = registry.keys();
        QCOMPARE(registry.size(), 192);
        // A set drops duplicates, so equal sizes prove that no key occurs twice. Adding or
        // removing a sample means changing the 192 here and in the view class test.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 192);
        QCOMPARE(keys.first(), QStringLiteral("default_line_chart"));
        QCOMPARE(keys.last(), QStringLiteral("find_text"));
        // Iteration gives the same order as keys().
        int position = 0;
        for (const auto &entry : registry)
            QCOMPARE(entry.key, keys.at(position++));
    }

    // Positions count from 0, so 10 is the eleventh entry. The keys and class names are fixed
    // exactly as spelled, including pairs whose wording differs, such as chart_with_annotation
    // with AnnotationWatermark; changing the spelling on one side breaks the match.
    void keysSitAtTheirPositionsWithTheirViewClasses_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("viewClass");
        QTest::newRow("first column") << 10 << "default_column_chart"
                                      << "ColumnDefault";
        QTest::newRow("axis crossing") << 78 << "axis_crossing"
                                       << "AxisCrossing";
        QTest::newRow("annotation wording") << 95 << "chart_with_annotation"
                                            << "AnnotationWatermark";
        QTest::newRow("watermark wording") << 96 << "chart_with_watermark"
                                           << "AnnotationDefault";
        QTest::newRow("gradient spelling") << 100 << "horizantal_gradient"
                                           << "HorizantalGradient";
        QTest::newRow("momentum spelling") << 115 << "momentum_indicator"
                                           << "MomentummIndicator";
        QTest::newRow("stochastic spelling") << 118 << "stochastic_indicator"
                                             << "StochasticcIndicator";
        QTest::newRow("panning wording") << 127 << "pinch_zooming"
                                         << "DefaultPanning";
        QTest::newRow("zooming wording") << 128 << "selection_zooming"
                                         << "DefaultZooming";
        QTest::newRow("circular localization") << 134 << "circular_localization"
                                               << "LocalizationCircularChart";
        QTest::newRow("rtl") << 149 << "rtl_chart"
                             << "RTLModeChart";
        QTest::newRow("image shader case") << 162 << "pie_with_imageShader"
                                           << "PieImageShader";
        QTest::newRow("first pdf") << 181 << "invoice"
                                   << "InvoicePdf";
        QTest::newRow("signature") << 185 << "digital_signature"
                                   << "SignPdf";
    }
    void keysSitAtTheirPositionsWithTheirViewClasses()
    {
        QFETCH(int, position);
        QFETCH(QString, key);
        QFETCH(QString, viewClass);
        const auto registry = sample_list::getSampleWidget();
        QCOMPARE(registry.entries().at(position).key, key);
        QCOMPARE(registry.entries().at(position).viewClass, viewClass);
        // Lookup by key must lead to the same class as lookup by position. find() gives a null
        // result for an unknown key, but the check by position has already shown that this one
        // exists.
        QCOMPARE(registry.find(key)->viewClass, viewClass);
    }

    void everyViewClassIsMadeByOneKey()
    {
        const auto registry = sample_list::getSampleWidget();
        QSet<QString> classes;
        for (const auto &entry : registry)
            classes.insert(entry.viewClass);
        // As many classes as entries means that no two keys share a view class.
        QCOMPARE(classes.size(), 192);
    }

    // Lookup is by exact text, without trimming, case folding or spelling help.
    // pie_with_imageshader misses the real key by a single capital S, and horizontal_gradient must
    // fail because the registered key is horizantal_gradient.
    void aKeyDifferingFromEveryKeyFindsNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("capital first") << "Default_line_chart";
        QTest::newRow("upper case") << "FIND_TEXT";
        QTest::newRow("camel part") << "pie_with_imageshader";
        QTest::newRow("trailing space") << "invoice ";
        QTest::newRow("corrected spelling") << "horizontal_gradient";
        QTest::newRow("empty") << "";
    }
    void aKeyDifferingFromEveryKeyFindsNothing()
    {
        QFETCH(QString, key);
        const auto registry = sample_list::getSampleWidget();
        QVERIFY(!registry.find(key));
        // Building an unknown key returns nothing, in line with find().
        QVERIFY(!registry.build(key, key));
    }

    void eachBuilderCallMakesANewViewWithTheGivenKey()
    {
        const auto registry = sample_list::getSampleWidget();
        for (const auto &entry : registry) {
            // The builder hands over ownership, so the result goes straight into a unique_ptr.
            // Different keys show that the view takes the one it is given and not the entry's own.
            std::unique_ptr<SampleView> first(entry.builder(QStringLiteral("one")));
            std::unique_ptr<SampleView> second(entry.builder(QStringLiteral("two")));
            QVERIFY2(first && second, qPrintable(entry.key));
            QVERIFY(first.get() != second.get());
            QCOMPARE(first->key(), QStringLiteral("one"));
            QCOMPARE(second->key(), QStringLiteral("two"));
            // Dereferencing makes typeid look at the real class and not at SampleView. It needs
            // non-null pointers, which the check above ensures.
            QCOMPARE(typeid(*first), typeid(*second));
            // Making the view builds nothing yet.
            QVERIFY(!first->state());
        }
    }

    // The placeholder names the key and the view class it stands in for;
    // any sample not built yet opens one.
    void aPlaceholderNamesItsKey()
    {
        PlaceholderSample placeholder(QStringLiteral("view_key"), QStringLiteral("sample_key"),
                                      QStringLiteral("SampleKeyView"));
        // The label exists only once the view is built, so it can't be searched for earlier.
        placeholder.ensureBuilt();
        auto *text = placeholder.findChild<QLabel *>(QStringLiteral("placeholderText"));
        QVERIFY(text);
        QVERIFY(text->text().contains(QStringLiteral("sample_key")));
        QVERIFY(text->text().contains(QStringLiteral("SampleKeyView")));
        // The loop keeps the temporary registry alive until it ends, so the entries stay valid
        // throughout.
        for (const auto &entry : sample_list::getSampleWidget()) {
            if (entry.built)
                continue;
            std::unique_ptr<SampleView> view(entry.builder(entry.key));
            QVERIFY(qobject_cast<PlaceholderSample *>(view.get()));
            view->ensureBuilt();
            auto *shown = view->findChild<QLabel *>(QStringLiteral("placeholderText"));
            // Both the key and the class must be in the text, so two placeholders can be told
            // apart on screen.
            QVERIFY(shown && shown->text().contains(entry.key) && shown->text().contains(entry.viewClass));
        }
    }

    void aBuiltSampleIsItsOwnViewClass()
    {
        const auto registry = sample_list::getSampleWidget();
        int built = 0;
        for (const auto &entry : registry) {
            if (!entry.built)
                continue;
            ++built;
            std::unique_ptr<SampleView> view(entry.builder(entry.key));
            // The name comes from the class's own meta-object. A view class without Q_OBJECT would
            // report its base class's name and fail here.
            QCOMPARE(QString::fromLatin1(view->metaObject()->className()), entry.viewClass);
        }
        // Without this the test would pass with no built entries at all, having compared nothing.
        QVERIFY(built > 0);
    }

    // Works in both directions: a sample can't sit in a group missing from allGroups(), and a
    // listed group can't be without samples or a title.
    void everyKeyBelongsToAListedGroup()
    {
        const auto registry = sample_list::getSampleWidget();
        const auto groups = sample_list::allGroups();
        QSet<int> used;
        for (const auto &entry : registry) {
            QVERIFY(groups.contains(entry.group));
            // Groups are collected as ints during the first loop, so the second can find a listed
            // group that no entry used.
            used.insert(int(entry.group));
        }
        for (auto group : groups) {
            QVERIFY(used.contains(int(group)));
            QVERIFY(!sample_list::groupTitle(group).isEmpty());
        }
    }
};

QTEST_MAIN(TestSampleList)
#include "test_sample_list.moc"
