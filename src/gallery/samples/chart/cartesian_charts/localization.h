#pragma once

#include "gallery/model/localization_sample_view.h"

#include <QLocale>
#include <QStringList>

// "localization_chart": a week's sales prices of two products with the day
// names, title, series names and currency of the gallery's locale (Arabic of the
// United Arab Emirates), laid out right to left.
class LocalizationChart : public LocalizationSampleView {
    Q_OBJECT
public:
    using LocalizationSampleView::LocalizationSampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// The texts of the localization chart in locale: those of en_US, ar_AE, fr_FR
// and zh_CN, and the Spanish ones for any other locale.
struct LocalizationChartTexts {
    QString title;
    QString firstSeriesName;
    QString secondSeriesName;
    QStringList days; // Monday to Friday
};
LocalizationChartTexts localizationChartTexts(const QLocale &locale);

// The locale name whose compact currency the y axis writes: ar_AE, en_US, es_ES
// and fr_FR their own, any other zh_CN.
QString localizationCurrencyLocale(const QLocale &locale);
