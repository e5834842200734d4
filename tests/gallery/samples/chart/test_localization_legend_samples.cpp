/*
 * Checks chart samples on two levels. Table-driven tests call the text and currency functions
 * directly with locales, and the other tests open a sample through the gallery harness and read
 * the chart it shows. What was asked for is read from the chart's description, what was laid out
 * from its chart geometry, and mouse clicks are sent to see whether visibility changes. Each test
 * that needs a chart opens its own view and keeps it in scope while using the chart, so clicks in
 * one test do not carry over to another.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "gallery/samples/chart/cartesian_charts/legend/legend_samples.h"
#include "gallery/samples/chart/cartesian_charts/localization.h"
#include "gallery/samples/chart/cartesian_charts/rtl.h"
#include "gallery/samples/chart/sample_formats.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "gallery/samples/sample_pictures.h"
#include "support/test_case.h"

#include <QPainter>
#include <QtTest>

using namespace charts;

namespace {

CartesianChart *chartOf(const SampleView &view)
{
    return sampleChart<CartesianChart>(view);
}

// QTest::mouseClick takes whole pixels, so the fractional centre is rounded to the nearest point;
// a 90 by 30 rect at the origin gives (45, 15).
QPoint centreOf(const QRectF &r)
{
    return r.center().toPoint();
}

// Item index of the legend as drawn: the item whose entry has text.
int legendItem(const CartesianChart &chart, const QString &text)
{
    const auto &items = chart.chartGeometry().legend.items;
    for (int i = 0; i < int(items.size()); ++i) {
        if (items[i].entry.text == text)
            return i;
    }
    // No match gives -1, so callers must check the result before indexing the items with it.
    return -1;
}

// The trailing U+200F is an invisible right-to-left mark and part of the expected text; dropping
// it breaks the exact comparisons with the formatter's output.
const QString kDirham = QStringLiteral("د.إ.\u200F");

} // namespace

// QtTest runs each private slot as a test and calls a slot with the same name plus _data first to
// fill its rows. Renaming one of such a pair without the other leaves the test without data.
class TestLocalizationLegendSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // --- the tables ---

    void localizationTextsByLocale_data()
    {
        // Column names and types must match the QFETCH calls in the test function, and each row
        // must stream its values in this column order.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstSeries");
        QTest::addColumn<QString>("monday");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                               << QStringLiteral("Sales price comparison of products in a week")
                               << QStringLiteral("Product A") << QStringLiteral("Monday");
        QTest::newRow("ar_AE") << QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates)
                               << QStringLiteral("مقارنة أسعار مبيعات المنتجات في الأسبوع")
                               << QStringLiteral("المنتج أ") << QStringLiteral("الإثنين");
        QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France)
                               << QStringLiteral("Comparaison des prix de vente des produits en une semaine")
                               << QStringLiteral("Produit A") << QStringLiteral("Lundi");
        QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China)
                               << QStringLiteral("一周内产品销售价格比较") << QStringLiteral("产品A")
                               << QStringLiteral("周一");
        QTest::newRow("es_ES") << QLocale(QLocale::Spanish, QLocale::Spain)
                               << QStringLiteral("Comparación de precios de venta de productos en una semana")
                               << QStringLiteral("Producto A") << QStringLiteral("lunes");
        // Locales without texts of their own take the Spanish ones. The en_GB row shows that the
        // country counts too: sharing the language with en_US is not enough to get English.
        QTest::newRow("de_DE takes Spanish")
            << QLocale(QLocale::German, QLocale::Germany)
            << QStringLiteral("Comparación de precios de venta de productos en una semana")
            << QStringLiteral("Producto A") << QStringLiteral("lunes");
        QTest::newRow("en_GB takes Spanish")
            << QLocale(QLocale::English, QLocale::UnitedKingdom)
            << QStringLiteral("Comparación de precios de venta de productos en una semana")
            << QStringLiteral("Producto A") << QStringLiteral("lunes");
    }
    void localizationTextsByLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, title);
        QFETCH(QString, firstSeries);
        QFETCH(QString, monday);
        const LocalizationChartTexts texts = localizationChartTexts(locale);
        QCOMPARE(texts.title, title);
        QCOMPARE(texts.firstSeriesName, firstSeries);
        // The list covers five days starting with Monday, which is why the first entry is the one
        // compared with the row.
        QCOMPARE(texts.days.size(), 5);
        QCOMPARE(texts.days.first(), monday);
    }

    void currencyLocaleByLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("name");
        QTest::newRow("ar_AE") << QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates)
                               << QStringLiteral("ar_AE");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("en_US");
        QTest::newRow("es_ES") << QLocale(QLocale::Spanish, QLocale::Spain) << QStringLiteral("es_ES");
        QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << QStringLiteral("fr_FR");
        QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China) << QStringLiteral("zh_CN");
        // The fallback here is zh_CN, not the Spanish used for the texts, so de_DE pairs Spanish
        // texts with the zh_CN currency locale. The ar_SA row shows that Arabic alone does not
        // select ar_AE.
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("zh_CN");
        QTest::newRow("ar_SA") << QLocale(QLocale::Arabic, QLocale::SaudiArabia) << QStringLiteral("zh_CN");
    }
    void currencyLocaleByLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, name);
        QCOMPARE(localizationCurrencyLocale(locale), name);
    }

    void compactCurrencyTable_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Amounts under a thousand get no suffix. Above it the value is divided and an empty
        // decimal is dropped: 1500 / 1000 gives 1.5 and "$1.5K", while 2000 gives "$2K" and not
        // "$2.0K".
        QTest::newRow("en below a thousand") << QStringLiteral("en_US") << 500.0 << QStringLiteral("$500");
        QTest::newRow("en thousands") << QStringLiteral("en_US") << 1500.0 << QStringLiteral("$1.5K");
        QTest::newRow("en whole thousands") << QStringLiteral("en_US") << 2000.0 << QStringLiteral("$2K");
        QTest::newRow("en millions") << QStringLiteral("en_US") << 2500000.0 << QStringLiteral("$2.5M");
        // The minus sign goes before the currency symbol, and the size of the number without its
        // sign picks the suffix.
        QTest::newRow("en negative") << QStringLiteral("en_US") << -1500.0 << QStringLiteral("-$1.5K");
        // Spanish and French use a decimal comma and put the euro after the suffix, so the order
        // of the parts depends on the locale as well as the symbol.
        QTest::newRow("es") << QStringLiteral("es_ES") << 1500.0 << QStringLiteral("1,5 mil €");
        QTest::newRow("es millions") << QStringLiteral("es_ES") << 3000000.0 << QStringLiteral("3 M €");
        QTest::newRow("fr") << QStringLiteral("fr_FR") << 2500.0 << QStringLiteral("2,5 k €");
        QTest::newRow("fr below a thousand") << QStringLiteral("fr_FR") << 500.0 << QStringLiteral("500 €");
        // Chinese shortens in steps of ten thousand: 1500 stays whole, while 25000 / 10000 gives
        // 2.5 before the 万.
        QTest::newRow("zh keeps thousands whole")
            << QStringLiteral("zh_CN") << 1500.0 << QStringLiteral("¥1500");
        QTest::newRow("zh ten-thousands") << QStringLiteral("zh_CN") << 25000.0 << QStringLiteral("¥2.5万");
        // An unknown locale name is formatted as English, a third fallback that differs from both
        // the texts and the currency locale.
        QTest::newRow("unknown takes en") << QStringLiteral("de_DE") << 1500.0 << QStringLiteral("$1.5K");
    }
    void compactCurrencyTable()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(sample_formats::compactSimpleCurrency(value, locale), text);
    }

    void arabicCurrencyReadsRightToLeftWithTheDirham()
    {
        const QString text = sample_formats::compactSimpleCurrency(1500, QStringLiteral("ar_AE"));
        // In a right-to-left embedding: number, the word for thousand, the dirham.
        QVERIFY(text.startsWith(QChar(0x202B)));
        // U+202B opens the right-to-left embedding and U+202C closes it. Both are single invisible
        // characters, so taking one off each end leaves the readable text.
        QVERIFY(text.endsWith(QChar(0x202C)));
        const QString inner = text.mid(1, text.size() - 2);
        // The expected digits come from QLocale, so the test follows Qt's own digit shapes and
        // decimal separator for ar_AE; 1500 shortens to 1.5 with one decimal.
        const QString digits = QLocale(QStringLiteral("ar_AE")).toString(1.5, 'f', 1);
        QCOMPARE(inner, digits + QStringLiteral(" ألف ") + kDirham);
        // Below a thousand the word for thousand is left out, but the embedding marks and the
        // dirham stay.
        QCOMPARE(sample_formats::compactSimpleCurrency(500, QStringLiteral("ar_AE")),
                 QChar(0x202B) + QLocale(QStringLiteral("ar_AE")).toString(500) + QLatin1Char(' ') + kDirham +
                     QChar(0x202C));
    }

    void rtlTextsFallBackToEnglish_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("first");
        QTest::newRow("ar_AE") << QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates)
                               << QStringLiteral("عدد الميداليات الأولمبية الشتوية - 2022")
                               << QStringLiteral("النرويج");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                               << QStringLiteral("Winter Olympic medals count - 2022")
                               << QStringLiteral("Norway");
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany)
                               << QStringLiteral("Winter Olympic medals count - 2022")
                               << QStringLiteral("Norway");
        // Egyptian Arabic also gets English, so the Arabic texts belong to ar_AE alone among the
        // locales listed here.
        QTest::newRow("ar_EG") << QLocale(QLocale::Arabic, QLocale::Egypt)
                               << QStringLiteral("Winter Olympic medals count - 2022")
                               << QStringLiteral("Norway");
    }
    void rtlTextsFallBackToEnglish()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, title);
        QFETCH(QString, first);
        const RtlChartTexts texts = rtlChartTexts(locale);
        QCOMPARE(texts.title, title);
        QCOMPARE(texts.countries.size(), 5);
        QCOMPARE(texts.countries.first(), first);
        // The rows carry no expected series name, so this only requires that each locale, fallback
        // included, supplies one.
        QVERIFY(!texts.goldSeriesName.isEmpty());
    }

    // --- the localized samples as shown ---

    void localizationSampleShowsArabicAndItsCurrency()
    {
        const auto view = openSample(QStringLiteral("localization_chart"), {600, 520});
        auto *chart = chartOf(*view);
        // A failed QVERIFY returns from the test function, so the dereferences below are not
        // reached with a null chart.
        QVERIFY(chart);
        QCOMPARE(chart->layoutDirection(), Qt::RightToLeft);
        const auto &d = chart->description();
        QCOMPARE(d.title, QStringLiteral("مقارنة أسعار مبيعات المنتجات في الأسبوع"));
        QCOMPARE(d.series[0]->name, QStringLiteral("المنتج أ"));
        QCOMPARE(d.series[1]->name, QStringLiteral("المنتج ب"));
        QCOMPARE(d.series[0]->data.categories.first(), QStringLiteral("الإثنين"));
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(d.series[1]->data.y, (std::vector<double>{890, 1892, 1790, 2150, 1694}));
        const auto &g = chart->chartGeometry();
        QVERIFY(g.legend.visible);
        QStringList labels;
        for (const auto &label : g.axes[1].labels)
            labels << label.text;
        // The axis labels are compared with the formatter's own output, which ties the chart to
        // the function tested above. On failure the message lists the labels found, joined by
        // bars.
        QVERIFY2(labels.contains(sample_formats::compactSimpleCurrency(500, QStringLiteral("ar_AE"))),
                 qPrintable(labels.join(QLatin1Char('|'))));
        QVERIFY(labels.contains(sample_formats::compactSimpleCurrency(2500, QStringLiteral("ar_AE"))));
        // Five labels that include 500 and 2500 fit an axis running between those two in steps of
        // 500.
        QCOMPARE(labels.size(), 5);
        // The chart stands above 70 of free space.
        QCOMPARE(chart->parentWidget()->height() - chart->geometry().bottom() - 1, 70);
    }

    void rtlSampleReadsFromTheRight()
    {
        const auto view = openSample(QStringLiteral("rtl_chart"), {600, 520});
        auto *chart = chartOf(*view);
        QVERIFY(chart);
        const auto &d = chart->description();
        QCOMPARE(d.title, QStringLiteral("عدد الميداليات الأولمبية الشتوية - 2022"));
        QCOMPARE(d.series[2]->name, QStringLiteral("برونزية"));
        // The value is read as AARRGGBB, so the leading FF asks for a fully opaque colour.
        QCOMPARE(d.series[0]->color, QColor::fromRgba(0xFFFBC137));
        const auto &g = chart->chartGeometry();
        // The first country at the right end, the values on the right.
        const auto &gold = g.series[0].segments;
        // Segments are taken in data order, so a first centre further right than the last means
        // the categories run from right to left.
        QVERIFY(gold.front().rect.center().x() > gold.back().rect.center().x());
        // The flag and the drawn line are checked separately: the axis must be marked as being on
        // the far side and its line must really lie in the right half of the plot.
        QVERIFY(g.axes[1].farSide);
        QVERIFY(g.axes[1].line.x1() > g.plotArea.center().x());
        QCOMPARE(g.axes[1].scale.maximum, 20.0);
        QCOMPARE(g.axes[1].scale.interval, 4.0);
        // The legend stands on the left of the wide chart, each item read from the right.
        QCOMPARE(g.legend.position, LegendPosition::Left);
        // Reading from the right, the icon comes before its text, so its left edge must lie beyond
        // the text's right edge.
        for (const auto &item : g.legend.items)
            QVERIFY(item.iconRect.left() > item.textRect.right());
    }

    // --- the legend samples ---

    void legendOptionsStartAutomaticWrappingAndToggle()
    {
        const auto view = openSample(QStringLiteral("cartesian_legend_various_options"), {600, 480});
        auto *chart = chartOf(*view);
        QVERIFY(chart);
        const auto &settings = chart->description().legend;
        QVERIFY(settings.visible);
        // The description keeps the requested Auto; the side actually chosen appears only in the
        // chart geometry, which is compared below.
        QCOMPARE(settings.position, LegendPosition::Auto);
        QCOMPARE(settings.overflowMode, LegendOverflowMode::Wrap);
        QVERIFY(!settings.isFloating);
        // The leading 7F is the alpha, 127 of 255, so the background is about half transparent.
        QCOMPARE(settings.backgroundColor, QColor::fromRgba(0x7F212121));
        QCOMPARE(chart->chartGeometry().legend.position, LegendPosition::Right); // automatic on a wide chart
        QVERIFY(chart->chartGeometry().legend.rect.left() >= chart->plotArea().right());

        // The same index serves as legend item and as series below, so the test first pins Orange
        // to 1. This also rules out -1 before the items are indexed.
        const int orange = legendItem(*chart, QStringLiteral("Orange"));
        QCOMPARE(orange, 1);
        // The item's rect is read again for each click, so the second click still hits the item if
        // hiding the series moved the legend. The first click hides Orange alone, the second
        // brings it back.
        QTest::mouseClick(chart, Qt::LeftButton, {},
                          centreOf(chart->chartGeometry().legend.items[orange].rect));
        QVERIFY(!chart->description().series[1]->isVisible);
        QVERIFY(chart->description().series[0]->isVisible);
        QTest::mouseClick(chart, Qt::LeftButton, {},
                          centreOf(chart->chartGeometry().legend.items[orange].rect));
        QVERIFY(chart->description().series[1]->isVisible);
    }

    void legendOptionsStackTheFourAreas()
    {
        const auto view = openSample(QStringLiteral("cartesian_legend_various_options"), {600, 480});
        const auto &d = chartOf(*view)->description();
        QStringList names;
        for (const auto &series : d.series) {
            names << series->name;
            QCOMPARE(series->animationDuration, 2500);
            QCOMPARE(series->data.size(), 16);
        }
        // Comparing whole lists checks the number of series and their order as well as the names.
        QCOMPARE(names, (QStringList{"Apple", "Orange", "Pear", "Others"}));
        QCOMPARE(d.series[3]->data.y.back(), 2.71);
        // This is the raw format with its placeholder, as held in the description, not a finished
        // label.
        QCOMPARE(d.primaryYAxis.labelFormat, QStringLiteral("{value}B"));
    }

    void customizedLegendTapChangesNothing()
    {
        const auto view = openSample(QStringLiteral("chart_with_customized_legend"), {600, 480});
        auto *chart = chartOf(*view);
        QVERIFY(chart);
        const auto &legend = chart->chartGeometry().legend;
        QCOMPARE(int(legend.items.size()), 4);
        QCOMPARE(legend.items[0].rect.size(), QSizeF(90, 30));
        // Clicking an item toggles a series in the sample with the standard legend; here the click
        // must leave all the series visible.
        QTest::mouseClick(chart, Qt::LeftButton, {}, centreOf(legend.items[2].rect));
        for (const auto &series : chart->description().series)
            QVERIFY(series->isVisible);
    }

    void customizedLegendDrawsEachVehicleBesideItsName()
    {
        const auto view = openSample(QStringLiteral("chart_with_customized_legend"), {600, 480});
        auto *chart = chartOf(*view);
        const auto &settings = chart->description().legend;
        // The template is called directly further down, so it must be set.
        QVERIFY(settings.itemTemplate);
        const QStringList names{"Truck", "Car", "Bike", "Bicycle"};
        const QStringList files{"images/truck_legend.png", "images/car_legend.png", "images/bike_legend.png",
                                "images/cycle_legend.png"};
        QList<QImage> drawn;
        for (int i = 0; i < 4; ++i) {
            // One index ties together the legend text, the picture file and the entry handed to
            // the template, so reordering any of the lists breaks the match.
            QCOMPARE(chart->chartGeometry().legend.items[i].entry.text, names[i]);
            QCOMPARE(customizedLegendPicture(i), files[i]);
            // The entry is red while the pen set below is black. The expected picture is tinted
            // black, so a template that took its colour from the entry would fail.
            const LegendEntry entry{names[i], Qt::red, LegendIconType::Line, true, i};
            // The item as the legend draws it, beside the picture it should hold.
            QImage item(90, 30, QImage::Format_ARGB32);
            // A new QImage has undefined contents; filling it white gives both images the same
            // background and makes any other colour count as ink.
            item.fill(Qt::white);
            QPainter painter(&item);
            painter.setPen(Qt::black); // the legend's text colour
            settings.itemTemplate(painter, QRectF(0, 0, 90, 30), entry);
            painter.end();
            QImage expected(90, 30, QImage::Format_ARGB32);
            expected.fill(Qt::white);
            QPainter reference(&expected);
            // The picture is scaled to 20 by 20, and the comparison is pixel for pixel, so the
            // reference needs smooth scaling to match the template's result.
            reference.setRenderHint(QPainter::SmoothPixmapTransform);
            // The picture is centred in height: (30 - 20) / 2 puts its top at 5.
            reference.drawImage(QRectF(0, 5, 20, 20),
                                sample_pictures::tinted(sample_pictures::load(files[i]), Qt::black));
            reference.end();
            // Only the 20 columns of the picture are compared, which keeps font rendering,
            // different from machine to machine, out of the exact match.
            QCOMPARE(item.copy(0, 0, 20, 30), expected.copy(0, 0, 20, 30));
            // And the name beside it: ink right of the picture.
            bool ink = false;
            // The search starts at 25, clear of the picture that ends at 20, and both loops stop
            // at the first pixel that is not white.
            for (int x = 25; x < 90 && !ink; ++x)
                for (int y = 0; y < 30 && !ink; ++y)
                    ink = item.pixelColor(x, y) != QColor(Qt::white);
            QVERIFY(ink);
            drawn << item.copy(0, 0, 20, 30);
        }
        // Neighbouring pictures must differ, which catches a template that draws the same vehicle
        // for each item.
        QVERIFY(drawn[0] != drawn[1] && drawn[1] != drawn[2] && drawn[2] != drawn[3]);
        // Valid indexes are 0 to 3; one past the last gives an empty file name.
        QCOMPARE(customizedLegendPicture(4), QString());
    }
};

// The macro supplies main and creates the application object that widgets need before any test
// opens a sample. The moc output is included after it because the Q_OBJECT class is defined in
// this source file and must be complete first.
QTEST_MAIN(TestLocalizationLegendSamples)
#include "test_localization_legend_samples.moc"
