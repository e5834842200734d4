#pragma once

#include "gallery/model/localization_sample_view.h"

#include "charts/circular/circular_types.h"

#include <QLocale>

#include <vector>

// "circular_localization": the composition of ocean water in the gallery's
// locale (Arabic of the United Arab Emirates), laid out right to left. A
// locale the sample has no texts for shows the English ones.
class LocalizationCircularChart : public LocalizationSampleView {
    Q_OBJECT
public:
    using LocalizationSampleView::LocalizationSampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// The title and the six points the sample shows in locale; a locale other than
// en_US, ar_AE, fr_FR, zh_CN and es_ES gets the en_US ones.
struct CircularLocalizationData {
    QString title;
    std::vector<charts::CircularPoint> points;
};
CircularLocalizationData circularLocalizationData(const QLocale &locale);
