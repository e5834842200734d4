/*
 * Shows the prices of two products over five weekdays as paired columns, with texts and currency
 * picked by the model's locale. Each build looks the locale up again, joins its day names with the
 * fixed prices by position, and then describes the axes and the two series. Texts and currency
 * come from two separate lookups with different fallbacks, so a newly supported locale has to be
 * considered in both.
 */
#include "gallery/samples/chart/cartesian_charts/localization.h"

#include "gallery/model/model.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/sample_formats.h"

#include "charts/cartesian/column_series.h"


#include <vector>

namespace {

// Both parts must match. English of the United Kingdom is not en_US here, so it falls through to
// the Spanish texts and the zh_CN currency.
bool sameLocale(const QLocale &a, QLocale::Language language, QLocale::Territory territory)
{
    return a.language() == language && a.territory() == territory;
}

// One row of the lookup: the language and territory together are the key, and no two rows share a
// pair, so their order does not change the result.
struct LocaleTexts {
    QLocale::Language language;
    QLocale::Territory territory;
    LocalizationChartTexts texts;
};

// In the order the locale is compared with; the Spanish texts serve any other.
const std::vector<LocaleTexts> &localeTexts()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The list of days must have five entries in each row, because they are paired with
    // kPrices by index.
    static const std::vector<LocaleTexts> texts{
        {QLocale::English,
         QLocale::UnitedStates,
         {QStringLiteral("Sales price comparison of products in a week"),
          QStringLiteral("Product A"),
          QStringLiteral("Product B"),
          {QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
           QStringLiteral("Thursday"), QStringLiteral("Friday")}}},
        {QLocale::Arabic,
         QLocale::UnitedArabEmirates,
         {QStringLiteral("مقارنة أسعار مبيعات المنتجات في الأسبوع"),
          QStringLiteral("المنتج أ"),
          QStringLiteral("المنتج ب"),
          {QStringLiteral("الإثنين"), QStringLiteral("يوم الثلاثاء"), QStringLiteral("الأربعاء"),
           QStringLiteral("يوم الخميس"), QStringLiteral("يوم الجمعة")}}},
        {QLocale::French,
         QLocale::France,
         {QStringLiteral("Comparaison des prix de vente des produits en une semaine"),
          QStringLiteral("Produit A"),
          QStringLiteral("Produit B"),
          {QStringLiteral("Lundi"), QStringLiteral("mardi"), QStringLiteral("Mercredi"),
           QStringLiteral("jeudi"), QStringLiteral("vendredi")}}},
        {QLocale::Chinese,
         QLocale::China,
         {QStringLiteral("一周内产品销售价格比较"),
          QStringLiteral("产品A"),
          QStringLiteral("产品B"),
          {QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"), QStringLiteral("周四"),
           QStringLiteral("星期五")}}},
    };
    return texts;
}

// Kept apart from the table because it is the fallback: es_ES has no row of its own and gets here
// like any unmatched locale.
const LocalizationChartTexts &spanishTexts()
{
    static const LocalizationChartTexts texts{
        QStringLiteral("Comparación de precios de venta de productos en una semana"),
        QStringLiteral("Producto A"),
        QStringLiteral("Producto B"),
        {QStringLiteral("lunes"), QStringLiteral("martes"), QStringLiteral("miércoles"),
         QStringLiteral("jueves"), QStringLiteral("viernes")}};
    return texts;
}

struct DayPrices {
    double y;      // Product A
    double yValue; // Product B
};
// One entry per weekday, starting with Monday: 1000 and 890 are Monday's two prices. There must be
// at least as many entries as day names, since the loop over the days indexes this array without a
// check.
constexpr DayPrices kPrices[] = {{1000, 890}, {1655, 1892}, {1423, 1790}, {2100, 2150}, {1794, 1694}};

class _LocalizationChartState : public LocalizationSampleViewState {
public:
    void initState() override
    {
        // Made once and shared by the charts of later builds, instead of a new one for each.
        tooltip = ChartSampleDefaults::gallery().makeTooltip();
        LocalizationSampleViewState::initState();
    }

protected:
    QWidget *buildLocalizedContent() override { return _buildLocalizationChart(); }

private:
    QWidget *_buildLocalizationChart()
    {
        // Has to come first: the title and both series below are read from the fields this call
        // fills.
        _getDataSource();
        const auto &look = ChartSampleDefaults::gallery();
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        d.title = title;
        d.legend = look.legend();
        // Follows the assignment of the whole legend, which would otherwise overwrite it.
        d.legend.visible = true;
        d.primaryXAxis.labelIntersectAction = charts::LabelIntersectAction::MultipleRows;
        // Fixed bounds with ticks at 500, 1000, 1500, 2000 and 2500. The prices run from 890 to
        // 2150 and fit; a price outside 500 to 2500 would need new bounds.
        d.primaryYAxis.minimum = 500;
        d.primaryYAxis.maximum = 2500;
        d.primaryYAxis.interval = 500;
        // A local copy that the formatter captures by value, so the labels can still be written
        // after this function has returned and do not depend on this state.
        const QString currencyLocale = localizationCurrencyLocale(model->locale());
        d.primaryYAxis.labelFormatter = [currencyLocale](double value, const QString &) {
            return sample_formats::compactSimpleCurrency(value, currencyLocale);
        };
        d.series = _getColumnSeries();
        auto *chart = cartesian_sample::newChart(std::move(d), {tooltip});
        chart->setObjectName(QStringLiteral("localizationChart"));

        return sample_layout::withSpaceBelow(chart, 70);
    }

    // Splits the day records into one list of names and two of prices. Both series use the same
    // names in the same order, which puts Monday's 1000 and 890 in one category. The order of the
    // returned list puts the first product before the second.
    charts::SeriesList _getColumnSeries() const
    {
        QStringList days;
        std::vector<double> first;
        std::vector<double> second;
        for (const Day &day : chartData) {
            days << day.x;
            first.push_back(day.y);
            second.push_back(day.yValue);
        }
        auto a = cartesian_sample::series<charts::ColumnSeries>(firstSeriesName);
        a->data = cartesian_sample::categories(days, first);
        auto b = cartesian_sample::series<charts::ColumnSeries>(secondSeriesName);
        b->data = cartesian_sample::categories(days, second);
        return {a, b};
    }

    // The texts and days of the model's locale, anew at every build.
    void _getDataSource()
    {
        const LocalizationChartTexts texts = localizationChartTexts(model->locale());
        title = texts.title;
        firstSeriesName = texts.firstSeriesName;
        secondSeriesName = texts.secondSeriesName;
        // Without clearing, a second build would append the five days again and show ten.
        chartData.clear();
        for (int i = 0; i < texts.days.size(); ++i)
            chartData.push_back({texts.days[i], kPrices[i].y, kPrices[i].yValue});
    }

    struct Day {
        QString x;
        double y;
        double yValue;
    };

    std::shared_ptr<charts::TooltipBehavior> tooltip;
    std::vector<Day> chartData;
    QString title;
    QString firstSeriesName;
    QString secondSeriesName;
};

} // namespace

// The first matching row wins and is returned as a copy, so the caller may change it without
// touching the shared table.
LocalizationChartTexts localizationChartTexts(const QLocale &locale)
{
    for (const LocaleTexts &entry : localeTexts()) {
        if (sameLocale(locale, entry.language, entry.territory))
            return entry.texts;
    }
    return spanishTexts();
}

// Spanish is listed here although the text table has no row for it: es_MX, for example, gets
// Spanish texts but falls through to the zh_CN currency.
QString localizationCurrencyLocale(const QLocale &locale)
{
    const struct {
        QLocale::Language language;
        QLocale::Territory territory;
        const char *name;
    } own[] = {{QLocale::Arabic, QLocale::UnitedArabEmirates, "ar_AE"},
               {QLocale::English, QLocale::UnitedStates, "en_US"},
               {QLocale::Spanish, QLocale::Spain, "es_ES"},
               {QLocale::French, QLocale::France, "fr_FR"}};
    for (const auto &entry : own) {
        if (sameLocale(locale, entry.language, entry.territory))
            return QString::fromLatin1(entry.name);
    }
    // Also the regular answer for Chinese of China, which is not in the list above.
    return QStringLiteral("zh_CN");
}

std::unique_ptr<ViewState> LocalizationChart::createState() const
{
    return std::make_unique<_LocalizationChartState>();
}
