#pragma once

#include "charts/cartesian/cartesian_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <vector>

// The tables the stacked and 100% stacked samples share, and the series made
// from them: one series per value column, all in one stack.
struct StackTable {
    QStringList categories;   // x texts; empty when the x values are dates
    std::vector<QDate> dates; // x dates
    QStringList names;        // one per series, in series order
    std::vector<std::vector<double>> columns; // one per series, one value per x

    // One series of kind Series per column, stacked by mode; shape changes each.
    template <class Series>
    charts::SeriesList series(charts::StackingMode mode, const std::function<void(Series &)> &shape = {}) const
    {
        charts::SeriesList list;
        for (int s = 0; s < names.size(); ++s) {
            auto made = cartesian_sample::series<Series>(names[s]);
            made->data = categories.isEmpty() ? cartesian_sample::dates(dates, columns[size_t(s)])
                                              : cartesian_sample::categories(categories, columns[size_t(s)]);
            made->stacking = mode;
            if (shape)
                shape(*made);
            list.push_back(made);
        }
        return list;
    }
};

namespace stacked_tables {

// A family's monthly spending by category: Father, Mother, Son, Daughter.
StackTable familySpending();
// Fruit sales per year from 2000 on (Apple, Orange, Pears, Others), years rows.
StackTable fruitYears(int years);
// Sales of four products per quarter.
StackTable productQuarters();
// Apple and Orange sales and the Wastage per month; the wastage drawn below zero
// when negativeWastage.
StackTable fruitMonths(bool negativeWastage);

} // namespace stacked_tables
