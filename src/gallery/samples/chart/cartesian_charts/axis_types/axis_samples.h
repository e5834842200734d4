#pragma once

#include "gallery/model/sample_view.h"

// The axis samples: numeric, logarithmic, category, date-time and date-time
// category axes.

// "default_numeric_axis": two column series on a numeric axis from 0 to 6 whose
// end labels are hidden.
class NumericDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "numeric_axis_with_label_format": Celsius against Fahrenheit, labels with units.
class NumericLabel : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "inversed_numeric_axis": both axes drawn in reverse, the y labels grouped.
class NumericInverse : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "default_logarithmic_axis": a value axis on powers of ten labelled "$".
class LogarithmicAxisDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "inversed_logarithmic_axis": populations as steps on a reversed logarithmic
// axis; labels and tooltip in grouped digits.
class LogarithmicAxisInversed : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "default_category_axis": coloured labelled columns, two-line category labels,
// no value axis drawn.
class CategoryDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "category_arranged_by_index": two series whose n-th points share a position.
class CategoryIndexed : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "category_label_placement": a line over names, labels between the ticks.
class CategoryTicks : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "default_datetime_axis": monthly rates from 2015 to 2018 with a trackball.
class DateTimeDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "datetime_axis_with_label_format": scattered dates labelled every two months.
class DateTimeLabel : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "default_datetime_category_axis": six trading days at equal distances.
class DateTimeCategoryDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "default_datetime_category_axis_label": five down times labelled date over time.
class DateTimeCategoryLabel : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};
