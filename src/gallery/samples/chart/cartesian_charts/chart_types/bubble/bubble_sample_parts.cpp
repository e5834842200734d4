/*
 * Holds what several bubble samples share: a preset series and one table of points.
 */
#include "gallery/samples/chart/cartesian_charts/chart_types/bubble/bubble_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

std::shared_ptr<charts::BubbleSeries> sampleBubbleSeries(const QString &name)
{
    auto bubble = ChartSampleDefaults::gallery().cartesianSeries<charts::BubbleSeries>(name);
    bubble->minimumRadius = 3;
    bubble->maximumRadius = 10;
    bubble->borderColor = Qt::transparent;
    return bubble;
}

const std::vector<LiteracyPoint> &literacyPoints()
{
    // Built on the first call and kept until the program ends, so returned references stay valid.
    // Other code picks points by index from 0 to 16; append new ones at the end, or those indices
    // will point to different rows.
    static const std::vector<LiteracyPoint> points{
        {92.2, 7.8, 1.347}, {74, 6.5, 1.241},  {90.4, 6.0, 0.238}, {99.4, 2.2, 0.312}, {99, 0.7, 0.0818},
        {72, 2.0, 0.0826},  {99.6, 3.4, 0.143}, {99, 0.2, 0.128},  {86.1, 4.0, 0.115}, {92.6, 6.6, 0.096},
        {61.3, 1.45, 0.162}, {82.2, 3.97, 0.7}, {79.2, 3.9, 0.162}, {72.5, 4.5, 0.7},   {81, 3.5, 0.21},
        {66.8, 3.9, 0.028}, {78.4, 2.9, 0.231}};
    return points;
}
