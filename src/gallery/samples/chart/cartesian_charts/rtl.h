#pragma once

#include "gallery/model/localization_sample_view.h"

#include <QLocale>
#include <QStringList>

// "rtl_chart": the Winter Olympic medals of five countries laid out for reading
// right to left: the countries run from the right, the values stand on the
// right, and the texts are those of the gallery's locale (Arabic).
class RTLModeChart : public DirectionalitySampleView {
    Q_OBJECT
public:
    using DirectionalitySampleView::DirectionalitySampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// The texts of the right-to-left chart in locale: en_US or ar_AE; any other
// locale gets the en_US texts (the sample holds none of its own for it).
struct RtlChartTexts {
    QString title;
    QString goldSeriesName;
    QString silverSeriesName;
    QString bronzeSeriesName;
    QStringList countries;
};
RtlChartTexts rtlChartTexts(const QLocale &locale);
