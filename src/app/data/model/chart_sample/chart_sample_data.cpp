#include "app/data/model/chart_sample/chart_sample_data.h"

using namespace record_layout;

ChartSampleDataAdapter::ChartSampleDataAdapter()
    : RecordAdapter(22, "ChartSampleData",
                    {
                        absentable(0, &ChartSampleData::x),
                        absentable(1, &ChartSampleData::y, NumberCodec{}),
                        absentable(2, &ChartSampleData::xValue),
                        absentable(3, &ChartSampleData::yValue, NumberCodec{}),
                        absentable(4, &ChartSampleData::secondSeriesYValue, NumberCodec{}),
                        absentable(5, &ChartSampleData::thirdSeriesYValue, NumberCodec{}),
                        absentable(6, &ChartSampleData::pointColor),
                        absentable(7, &ChartSampleData::size, NumberCodec{}),
                        absentable(8, &ChartSampleData::text),
                        absentable(9, &ChartSampleData::open, NumberCodec{}),
                        absentable(10, &ChartSampleData::close, NumberCodec{}),
                        absentable(11, &ChartSampleData::low, NumberCodec{}),
                        absentable(12, &ChartSampleData::high, NumberCodec{}),
                        absentable(13, &ChartSampleData::volume, NumberCodec{}),
                        absentable(14, &ChartSampleData::y1Value, NumberCodec{}),
                        absentable(15, &ChartSampleData::name1),
                        absentable(16, &ChartSampleData::name2),
                        absentable(17, &ChartSampleData::y1, NumberCodec{}),
                        absentable(18, &ChartSampleData::y2, NumberCodec{}),
                    })
{
}

ChartDynamicSampleDataAdapter::ChartDynamicSampleDataAdapter()
    : RecordAdapter(31, "ChartDynamicSampleData",
                    {
                        absentable(0, &ChartDynamicSampleData::x),
                        absentable(1, &ChartDynamicSampleData::y0),
                    })
{
}
