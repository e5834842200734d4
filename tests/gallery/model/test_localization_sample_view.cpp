/*
 * Checks that localized samples show their content in Arabic (United Arab Emirates), right to
 * left, whatever locale and direction the application has. A small pie chart is built through both
 * kinds of sample view, and the tests look at the wrapper named localizationScope and at the chart
 * inside it. The default locale and layout direction belong to the whole process, so they are
 * saved before each test and put back after it.
 */
#include "charts/circular/circular_chart.h"
#include "gallery/model/localization_sample_view.h"
#include "gallery/model/model.h"
#include "support/test_case.h"

#include <QApplication>
#include <QtTest>

namespace {

// A localized sample with a pie chart, as the localization samples make it.
template <class StateBase> class PieState : public StateBase {
protected:
    // The chart is returned without a parent; its object name is how the test finds it again
    // inside the view.
    QWidget *buildLocalizedContent() override
    {
        auto *chart = new charts::CircularChart;
        chart->setObjectName(QStringLiteral("chart"));
        charts::CircularSeries series;
        series.points = {{QStringLiteral("الكلور"), 55}, {QStringLiteral("صوديوم"), 31}};
        chart->setSeries(series);
        return chart;
    }
};

// One template serves both sample kinds, so they get the same content and differ just in their
// base classes. The view base and the state base must be passed as a matching pair.
template <class ViewBase, class StateBase> class PieView : public ViewBase {
public:
    PieView() : ViewBase(QStringLiteral("localized")) {}

protected:
    std::unique_ptr<ViewState> createState() const override
    {
        return std::make_unique<PieState<StateBase>>();
    }
};

using LocalizedPie = PieView<LocalizationSampleView, LocalizationSampleViewState>;
using DirectionalPie = PieView<DirectionalitySampleView, DirectionalitySampleViewState>;

} // namespace

class TestLocalizationSampleView : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // QLocale() copies the current default, so the saved value isn't touched by a later
    // setDefault.
    void init()
    {
        _savedLocale = QLocale();
        _savedDirection = QApplication::layoutDirection();
    }
    void cleanup()
    {
        QLocale::setDefault(_savedLocale);
        QApplication::setLayoutDirection(_savedDirection);
        // This slot hides the base class's cleanup, which therefore runs only because it is called
        // here.
        TestCase::cleanup();
    }

    void scopeIsArabicEmiratesRightToLeftUnderEveryAppLanguage_data()
    {
        QTest::addColumn<QString>("appLanguage");
        QTest::addColumn<bool>("directional");
        // Six languages times two view kinds give twelve rows. ar_AE is the one language that
        // agrees with the expected result; the others run against it.
        for (const char *language : {"en_US", "ar_AE", "de_DE", "es_ES", "fr_FR", "nl_NL"}) {
            QTest::addRow("%s localization", language) << QString::fromLatin1(language) << false;
            QTest::addRow("%s directionality", language) << QString::fromLatin1(language) << true;
        }
    }
    void scopeIsArabicEmiratesRightToLeftUnderEveryAppLanguage()
    {
        QFETCH(QString, appLanguage);
        QFETCH(bool, directional);
        const QLocale app(appLanguage);
        QLocale::setDefault(app);
        // Set before the view is made, so that the view starts under the application's language
        // and must override it.
        QApplication::setLayoutDirection(app.textDirection());

        std::unique_ptr<SampleView> view;
        if (directional)
            view = std::make_unique<DirectionalPie>();
        else
            view = std::make_unique<LocalizedPie>();
        view->resize(400, 300);
        view->show();

        auto *scope = view->findChild<QWidget *>(QStringLiteral("localizationScope"));
        QVERIFY(scope);
        QCOMPARE(scope->locale().language(), QLocale::Arabic);
        QCOMPARE(scope->locale().territory(), QLocale::UnitedArabEmirates);
        QCOMPARE(scope->layoutDirection(), Qt::RightToLeft);

        auto *chart = view->findChild<charts::CircularChart *>(QStringLiteral("chart"));
        QVERIFY(chart);
        QVERIFY(chart->isRightToLeft());
        QCOMPARE(chart->locale().name(), QStringLiteral("ar_AE"));
        // The number format carries a locale of its own, so it is checked apart from the widget's.
        QCOMPARE(chart->numberFormat().locale().name(), QStringLiteral("ar_AE"));
    }

    void everyRebuildWrapsTheNewContentAgain()
    {
        LocalizedPie view;
        view.show();
        QWidget *first = view.content();
        view.rebuild();
        // Compares addresses only; first must not be used after the rebuild, which may have
        // destroyed it.
        QVERIFY(view.content() != first);
        auto *scope = view.content();
        // content() is the wrapper itself and not the chart, so a rebuild that skipped the
        // wrapping would show up here.
        QCOMPARE(scope->objectName(), QStringLiteral("localizationScope"));
        QCOMPARE(scope->layoutDirection(), Qt::RightToLeft);
        QVERIFY(view.failureMessage().isEmpty());
    }

private:
    QLocale _savedLocale;
    Qt::LayoutDirection _savedDirection = Qt::LeftToRight;
};

QTEST_MAIN(TestLocalizationSampleView)
#include "test_localization_sample_view.moc"
