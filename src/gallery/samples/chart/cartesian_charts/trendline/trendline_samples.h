#pragma once

#include "charts/cartesian/trendline.h"
#include "gallery/model/sample_view.h"

#include <QSizeF>
#include <QStringList>

#include <optional>
#include <vector>

// The trend-line samples: a fitted line over visitor counts with its equation and
// R² ready for an annotation, and a fitted line over yearly exchange rates.

// "default_trendlines_with_options".
class TrendLineDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "trendline_forecast_with_options".
class TrendLineForecast : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

namespace trend_text {

// value rounded to decimals and written as the shortest decimal text, a whole
// number keeping ".0" (1 gives "1.0").
QString rounded(double value, int decimals);
// "y = " slope "x + " intercept, both rounded to 3 decimals (2.5, -3 give "y = 2.5x + -3.0").
QString slopeEquation(double slope, double intercept);

} // namespace trend_text

// The state of the visitor-count sample. It keeps what the chart reports of its
// fit; a report that brings new values while the equation or R² is shown asks for
// one rebuild, a report of the values already kept asks for none.
class _TrendLineDefaultState : public SampleViewState {
public:
    void initState() override;
    QWidget *build() override;
    void dispose() override;

    bool isRSquareShown = false;
    bool isEquationShown = false;
    QString equationText;
    std::optional<double> intercept;
    std::optional<std::vector<double>> slopes;
    QString _rSquare;
    QStringList trendlineTypes;
    charts::TrendlineType _type = charts::TrendlineType::Linear;
    int _polynomialOrder = 2;
    int _period = 2;
    bool isLegendTapped = false;
    std::optional<QSizeF> equationSize;

    // What the chart reports each time it has fitted the line.
    void onRenderDetailUpdate(const charts::TrendlineFit &fit);
    // The annotation's box: its width, height and x category.
    QSizeF annotationSize() const;
    QString annotationCategory() const;

private:
    void _getSlopeEquation(const std::vector<double> &slopes, double intercept);
    bool isLandscape() const;
};
