/*
 * Builds the fixed tables behind the stacked samples. Each function returns a fresh StackTable by
 * value, with x positions in either categories or dates and one column of numbers per name.
 * StackTable::series reads names and columns by the same index, so both must have the same length
 * and order.
 */
#include "gallery/samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_tables.h"

namespace stacked_tables {

StackTable familySpending()
{
    StackTable t;
    t.categories = {"Food", "Transport", "Medical", "Clothes", "Books", "Others"};
    t.names = {"Father", "Mother", "Son", "Daughter"};
    t.columns = {{55, 33, 43, 32, 56, 23}, {40, 45, 23, 54, 18, 54}, {45, 54, 20, 23, 43, 33}, {48, 28, 34, 54, 55, 56}};
    return t;
}

// Copies the rows, one per year, into columns, one per fruit. years is capped at the 16 rows held,
// so 15 ends at 2014 and 20 stops at 2015; zero or less gives four empty columns and no dates.
StackTable fruitYears(int years)
{
    const double rows[][4] = {{0.61, 0.03, 0.48, 0.23}, {0.81, 0.05, 0.53, 0.17}, {0.91, 0.06, 0.57, 0.17},
                              {1.0, 0.09, 0.61, 0.2},   {1.19, 0.14, 0.63, 0.23}, {1.47, 0.2, 0.64, 0.36},
                              {1.74, 0.29, 0.66, 0.43}, {1.98, 0.46, 0.76, 0.52}, {1.99, 0.64, 0.77, 0.72},
                              {1.7, 0.75, 0.55, 1.29},  {1.48, 1.06, 0.54, 1.38}, {1.38, 1.25, 0.57, 1.82},
                              {1.66, 1.55, 0.61, 2.16}, {1.66, 1.55, 0.67, 2.51}, {1.67, 1.65, 0.67, 2.61},
                              {1.98, 1.96, 0.98, 2.93}};
    StackTable t;
    t.names = {"Apple", "Orange", "Pears", "Others"};
    t.columns.resize(4);
    for (int i = 0; i < std::min<int>(years, int(std::size(rows))); ++i) {
        t.dates.push_back(QDate(2000 + i, 1, 1));
        for (size_t s = 0; s < 4; ++s)
            t.columns[s].push_back(rows[i][s]);
    }
    return t;
}

StackTable productQuarters()
{
    StackTable t;
    t.categories = {"Q1", "Q2", "Q3", "Q4"};
    t.names = {"Product A", "Product B", "Product C", "Product D"};
    t.columns = {{50, 80, 35, 65}, {55, 75, 45, 50}, {72, 70, 55, 70}, {65, 60, 52, 65}};
    return t;
}

StackTable fruitMonths(bool negativeWastage)
{
    StackTable t;
    t.categories = {"Jan", "Feb", "Mar", "Apr", "May", "June"};
    t.names = {"Apple", "Orange", "Wastage"};
    // Flips the Wastage column only: January's 1 becomes -1.
    const double sign = negativeWastage ? -1 : 1;
    t.columns = {{6, 8, 12, 15.5, 20, 24},
                 {6, 8, 11, 16, 21, 25},
                 {sign * 1, sign * 1.5, sign * 2, sign * 2.5, sign * 3, sign * 3.5}};
    return t;
}

} // namespace stacked_tables
