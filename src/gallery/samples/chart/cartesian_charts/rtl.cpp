/*
 * Draws three medal columns per country in a mirrored layout, with the x axis inversed and the
 * value axis on the opposite side. Each build first picks the texts for the model's locale, joins
 * the country names to the fixed medal rows by index, and then makes a new chart from the result.
 * rtlChartTexts is the one place that chooses a language, and it can be called from outside the
 * chart as well.
 */
#include "gallery/samples/chart/cartesian_charts/rtl.h"

#include "gallery/model/model.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/column_series.h"


namespace rtl_chart {

namespace {

const RtlChartTexts &englishTexts()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The countries must keep the row order of kMedals, since the two are joined by index.
    static const RtlChartTexts texts{QStringLiteral("Winter Olympic medals count - 2022"),
                                     QStringLiteral("Gold"),
                                     QStringLiteral("Silver"),
                                     QStringLiteral("Bronze"),
                                     {QStringLiteral("Norway"), QStringLiteral("USA"),
                                      QStringLiteral("Germany"), QStringLiteral("Canada"),
                                      QStringLiteral("Netherlands")}};
    return texts;
}

const RtlChartTexts &arabicTexts()
{
    // The same five countries in the same order as the English list, so each keeps its own medals.
    static const RtlChartTexts texts{QStringLiteral("عدد الميداليات الأولمبية الشتوية - 2022"),
                                     QStringLiteral("ذهب"),
                                     QStringLiteral("فضة"),
                                     QStringLiteral("برونزية"),
                                     {QStringLiteral("النرويج"), QStringLiteral("الولايات المتحدة الأمريكية"),
                                      QStringLiteral("ألمانيا"), QStringLiteral("كندا"),
                                      QStringLiteral("هولندا")}};
    return texts;
}

struct Medals {
    double gold;
    double silver;
    double bronze;
};
// One row per country as gold, silver, bronze: the first, 16, 8, 13, belongs to Norway. A text
// list with more than five countries would read past the end.
constexpr Medals kMedals[] = {{16, 8, 13}, {8, 10, 7}, {12, 10, 5}, {4, 8, 14}, {8, 5, 4}};

class _RTLModeChartState : public DirectionalitySampleViewState {
public:
    void initState() override
    {
        // One tooltip behaviour is kept for the state and given to each chart it builds.
        tooltip = ChartSampleDefaults::gallery().makeTooltip();
        isInversedX = true;
        isOpposedPosition = true;
        LocalizationSampleViewState::initState();
    }

protected:
    QWidget *buildLocalizedContent() override
    {
        // The builder reads texts and chartData, so they are loaded first, and on each build,
        // which lets a changed locale show.
        _onLoadChartDataSource();
        return _buildDefaultLineChart();
    }

private:
    // The texts of the model's locale; a locale without texts of its own keeps the
    // English ones, so the chart always has its title and names.
    void _onLoadChartDataSource()
    {
        texts = rtlChartTexts(model->locale());
        // Emptied because each build loads again; otherwise a second build would hold ten entries.
        chartData.clear();
        for (int i = 0; i < texts.countries.size(); ++i)
            chartData.push_back({texts.countries[i], kMedals[i]});
    }

    QWidget *_buildDefaultLineChart() const
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        d.title = texts.title;
        d.legend = look.legend();
        d.legend.visible = true;
        d.primaryXAxis.isInversed = isInversedX;
        d.primaryXAxis.labelIntersectAction = charts::LabelIntersectAction::MultipleRows;
        d.primaryYAxis.opposedPosition = isOpposedPosition;
        // The highest count is 16, so a top of 20 in steps of 4 leaves one step free.
        d.primaryYAxis.maximum = 20;
        d.primaryYAxis.interval = 4;
        d.series = _getDefaultColumnSeries();
        auto *chart = cartesian_sample::newChart(std::move(d), {tooltip});
        chart->setObjectName(QStringLiteral("rtlChart"));

        return sample_layout::withSpaceBelow(chart, 70);
    }

    charts::SeriesList _getDefaultColumnSeries() const
    {
        // Turns the rows into one list per medal; position i in all four lists belongs to the same
        // country.
        QStringList countries;
        std::vector<double> gold, silver, bronze;
        for (const Country &country : chartData) {
            countries << country.x;
            gold.push_back(country.medals.gold);
            silver.push_back(country.medals.silver);
            bronze.push_back(country.medals.bronze);
        }
        auto column = [&countries](const QString &name, const std::vector<double> &y, QRgb colour) {
            auto series = cartesian_sample::series<charts::ColumnSeries>(name);
            series->data = cartesian_sample::categories(countries, y);
            series->color = QColor::fromRgba(colour);
            return series;
        };
        return {column(texts.goldSeriesName, gold, 0xFFFBC137),
                column(texts.silverSeriesName, silver, 0xFFB1B7BC),
                column(texts.bronzeSeriesName, bronze, 0xFF8C5C45)};
    }

    struct Country {
        QString x;
        Medals medals;
    };

    std::shared_ptr<charts::TooltipBehavior> tooltip;
    bool isInversedX = true;
    bool isOpposedPosition = true;
    RtlChartTexts texts = englishTexts();
    std::vector<Country> chartData;
};

} // namespace

} // namespace rtl_chart

RtlChartTexts rtlChartTexts(const QLocale &locale)
{
    // Both parts must match: ar_AE gets the Arabic texts, while ar_EG falls through to the English
    // ones.
    if (locale.language() == QLocale::Arabic && locale.territory() == QLocale::UnitedArabEmirates)
        return rtl_chart::arabicTexts();
    return rtl_chart::englishTexts();
}

std::unique_ptr<ViewState> RTLModeChart::createState() const
{
    return std::make_unique<rtl_chart::_RTLModeChartState>();
}
