#pragma once

#include "charts/cartesian/indicator_math.h"

#include <QColor>
#include <QList>
#include <QString>

namespace charts {

class CartesianSeries;

enum class IndicatorKind {
    AccumulationDistribution,
    AverageTrueRange,
    BollingerBands,
    ExponentialMovingAverage,
    Macd,
    Momentum,
    RelativeStrengthIndex,
    SimpleMovingAverage,
    Stochastic,
    TriangularMovingAverage,
};
enum class MacdType { Both, Line, Histogram };
enum class PriceField { Close, Open, High, Low };

// An indicator computed from the series named seriesName (it has no data of its own)
// and drawn against the axes named xAxisName and yAxisName (empty: the primary ones).
// Every indicator draws its signal line; the others draw what their kind has.
struct TechnicalIndicator {
    IndicatorKind kind = IndicatorKind::SimpleMovingAverage;
    QString name; // legend text; empty: the kind's short name
    QString seriesName;
    QString xAxisName;
    QString yAxisName;
    PriceField valueField = PriceField::Close; // moving averages, momentum, RSI, Bollinger, MACD
    int period = 14;
    int standardDeviation = 2;
    int kPeriod = 3;
    int dPeriod = 5;
    int shortPeriod = 12;
    int longPeriod = 26;
    MacdType macdType = MacdType::Both;
    double overBought = 80;
    double overSold = 20;
    bool showZones = true;

    QColor signalLineColor{0x21, 0x96, 0xF3};
    double signalLineWidth = 2;
    QList<qreal> dashArray;
    QColor upperLineColor{0xF4, 0x43, 0x36}; // Bollinger upper band, overbought line, momentum centre line
    double upperLineWidth = 2;
    QColor lowerLineColor{0x4C, 0xAF, 0x50}; // Bollinger lower band, oversold line
    double lowerLineWidth = 2;
    QColor periodLineColor{0xFF, 0xEB, 0x3B}; // stochastic %D
    double periodLineWidth = 2;
    QColor bandColor = QColor::fromRgba(0x409E9E9E); // Bollinger band and the RSI/stochastic zone
    QColor macdLineColor{0xFF, 0x98, 0x00};
    double macdLineWidth = 2;
    QColor macdHistogramPositiveColor{0x4C, 0xAF, 0x50};
    QColor macdHistogramNegativeColor{0xF4, 0x43, 0x36};
    bool isVisible = true;
    bool isVisibleInLegend = true;
    int animationDuration = 1500;
};

// A series that carries open, high, low, close and volume (candles, hi-lo, a line of
// closes with its bars) lets indicators read all of them.
class PriceSource {
public:
    virtual ~PriceSource() = default;
    virtual PriceColumns priceColumns() const = 0;
};

// The prices of a series: its own when it is a PriceSource, else its y values as every price.
PriceColumns pricesOf(const CartesianSeries &series);

} // namespace charts
