/*
 * Shows the composition of ocean water with a title and point names that follow the model's
 * locale. localeTexts() holds the texts, circularLocalizationData() picks one entry and joins its
 * names with the fixed values of oceanWater(). Each build of the content asks for this data
 * afresh, stores it in fields and makes a new chart from them. The tooltip is made once in
 * initState() and shared with each chart built.
 */
#include "gallery/samples/chart/circular_charts/localization.h"

#include "gallery/model/model.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/circular_sample_data.h"

#include "charts/circular/circular_chart.h"

#include <QLocale>

namespace {

struct LocaleTexts {
    QLocale locale;
    QString title;
    // In the order of the values in oceanWater(), which pairs them by index: the first name gets
    // 55, the last 1.4. A missing name would leave its point unnamed.
    QStringList names;
};

// The texts of each locale the sample knows, the English ones first.
const std::vector<LocaleTexts> &localeTexts()
{
    // Built on the first call and constant from then on, so pointers to its entries stay valid.
    static const std::vector<LocaleTexts> texts{
        {QLocale(QLocale::English, QLocale::UnitedStates),
         QStringLiteral("Composition of ocean water"),
         {QStringLiteral("Chlorine"), QStringLiteral("Sodium"), QStringLiteral("Magnesium"),
          QStringLiteral("Sulfur"), QStringLiteral("Calcium"), QStringLiteral("Others")}},
        {QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates),
         QStringLiteral("تكوين مياه المحيطات"),
         {QStringLiteral("الكلور"), QStringLiteral("صوديوم"), QStringLiteral("المغنيسيوم"),
          QStringLiteral("كبريت"), QStringLiteral("الكالسيوم"), QStringLiteral("آحرون")}},
        {QLocale(QLocale::French, QLocale::France),
         QStringLiteral("Composition de l'eau de mer"),
         {QStringLiteral("Chlore"), QStringLiteral("Sodium"), QStringLiteral("Magnésium"),
          QStringLiteral("Soufre"), QStringLiteral("Calcium"), QStringLiteral("Les autres")}},
        {QLocale(QLocale::Chinese, QLocale::China),
         QStringLiteral("海水的组成"),
         {QStringLiteral("氯"), QStringLiteral("钠"), QStringLiteral("镁"), QStringLiteral("硫"),
          QStringLiteral("钙"), QStringLiteral("其他")}},
        {QLocale(QLocale::Spanish, QLocale::Spain),
         QStringLiteral("Composición del agua del océano"),
         {QStringLiteral("Cloro"), QStringLiteral("Sodio"), QStringLiteral("Magnesio"),
          QStringLiteral("Azufre"), QStringLiteral("Calcio"), QStringLiteral("Otras")}},
    };
    return texts;
}

class _LocalizationCircularChartState : public LocalizationSampleViewState {
public:
    void initState() override
    {
        _tooltip = ChartSampleDefaults::gallery().makeTooltip();
        // Adds the unit to the tooltip text; the handler takes the arguments by reference, so the
        // change reaches the caller. Setting it here, beside makeTooltip(), adds it once per
        // tooltip, not once per build.
        _tooltip->onTooltipRender = [](charts::TooltipRenderArgs &args) { args.text += QLatin1Char('%'); };
        LocalizationSampleViewState::initState();
    }

protected:
    QWidget *buildLocalizedContent() override { return _buildDoughnutChart(); }

private:
    QWidget *_buildDoughnutChart()
    {
        // Has to come first: the title and the series below read the fields it fills. Calling it
        // in each build lets a changed locale take effect.
        _loadChartDataSource();
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::CircularChart>();
        chart->setTitle(_title);
        chart->setLegend(look.wrappingLegend());
        chart->addBehavior(_tooltip);
        chart->setSeries(_getDefaultDoughnutSeries());

        return sample_layout::withSpaceBelow(chart, 70);
    }

    // A full pie, labelled "55%" to "1.4%".
    charts::CircularSeries _getDefaultDoughnutSeries() const
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        series.points = _chartDataSource;
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        return series;
    }

    void _loadChartDataSource()
    {
        CircularLocalizationData data = circularLocalizationData(model->locale());
        _title = data.title;
        // data is a local about to end, so its points are moved rather than copied.
        _chartDataSource = std::move(data.points);
    }

    std::vector<charts::CircularPoint> _chartDataSource;
    QString _title;
    std::shared_ptr<charts::TooltipBehavior> _tooltip;
};

} // namespace

CircularLocalizationData circularLocalizationData(const QLocale &locale)
{
    // The first entry is the fallback, so the table must not be empty, and reordering it changes
    // what unknown locales show.
    const LocaleTexts *chosen = &localeTexts().front();
    for (const LocaleTexts &texts : localeTexts()) {
        // Language and territory must both match: fr_FR finds the French texts, while fr_CA falls
        // back to English.
        if (texts.locale.language() == locale.language() && texts.locale.territory() == locale.territory()) {
            chosen = &texts;
            break;
        }
    }
    return {chosen->title, circular_sample_data::oceanWater(chosen->names)};
}

std::unique_ptr<ViewState> LocalizationCircularChart::createState() const
{
    return std::make_unique<_LocalizationCircularChartState>();
}
