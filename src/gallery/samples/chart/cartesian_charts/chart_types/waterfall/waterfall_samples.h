#pragma once

#include "gallery/model/sample_view.h"

#include <QString>

#include <memory>

namespace charts {
class WaterfallSeries;
}

// The waterfall samples: a company's income and expenses, rising bars 0xFF00BDAE,
// falling bars 0xFFE56590, sum bars 0xFF4F81BC, joined by solid connectors.

// "water_fall": one chart in thousands written as "B", with label, tooltip and
// axis texts computed from the values.
class WaterFall : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "vertical_water_fall": three horizontal waterfalls side by side, one per year;
// a touch on one hides the others' tooltips.
class VerticalWaterFall : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

namespace waterfall_sample {

struct Row {
    QString x;
    double y = 0; // unused by sum rows
    bool intermediateSum = false;
    bool totalSum = false;
};

// A waterfall series over rows with the samples' colours and connectors.
std::shared_ptr<charts::WaterfallSeries> series(const QString &name, const std::vector<Row> &rows);
// value in its shortest decimal form, a whole number keeping one decimal ("3.6", "4.0").
QString shortestDecimal(double value);

} // namespace waterfall_sample
