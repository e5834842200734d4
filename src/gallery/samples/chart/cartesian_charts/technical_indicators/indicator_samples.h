#pragma once

#include "gallery/model/sample_view.h"

// The indicator samples: the weekly prices of 2016 as hi-lo open-close bars "AAPL"
// with one indicator computed from them.

// "accumulation_distribution": the accumulation/distribution line of the weekly prices and their volume.
class AdIndicator : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "atr_indicator": the average true range over 14 weeks.
class ATRIndicator : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "bollinger_indicator": Bollinger bands over 14 weeks, one deviation wide.
class BollingerIndicator : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "ema_indicator": the exponential moving average of the closes over 14 weeks.
class EMAIndicator : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "macd_indicator": MACD line (2 and 5 weeks) and histogram, signal over 14 weeks.
class MACDIndicator : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "momentum_indicator": momentum over 14 weeks.
class MomentummIndicator : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "rsi_indicator": the relative strength index over 14 weeks with its zones.
class RSIIndicator : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "sma_indicator": the simple moving average of the closes over 14 weeks.
class SMAIndicator : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "stochastic_indicator": the stochastic oscillator (14, K 3, D 5) with its zones.
class StochasticcIndicator : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "tma_indicator": the triangular moving average of the closes over 14 weeks.
class TMAIndicator : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};
