#include "app/data/model/chart_sample/chart_sample_data.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;

constexpr auto kChartSampleDataFields = describe<ChartSampleData>(
    "ChartSampleData",
    boxField(&ChartSampleData::x,                   0,   box::orEmpty()),
    boxField(&ChartSampleData::y,                   1,   box::orEmpty<record_layout::NumberCodec>()),
    boxField(&ChartSampleData::xValue,              2,   box::orEmpty()),
    boxField(&ChartSampleData::yValue,              3,   box::orEmpty<record_layout::NumberCodec>()),
    boxField(&ChartSampleData::secondSeriesYValue,  4,   box::orEmpty<record_layout::NumberCodec>()),
    boxField(&ChartSampleData::thirdSeriesYValue,   5,   box::orEmpty<record_layout::NumberCodec>()),
    boxField(&ChartSampleData::pointColor,          6,   box::orEmpty()),
    boxField(&ChartSampleData::size,                7,   box::orEmpty<record_layout::NumberCodec>()),
    boxField(&ChartSampleData::text,                8,   box::orEmpty()),
    boxField(&ChartSampleData::open,                9,   box::orEmpty<record_layout::NumberCodec>()),
    boxField(&ChartSampleData::close,               10,  box::orEmpty<record_layout::NumberCodec>()),
    boxField(&ChartSampleData::low,                 11,  box::orEmpty<record_layout::NumberCodec>()),
    boxField(&ChartSampleData::high,                12,  box::orEmpty<record_layout::NumberCodec>()),
    boxField(&ChartSampleData::volume,              13,  box::orEmpty<record_layout::NumberCodec>()),
    boxField(&ChartSampleData::y1Value,             14,  box::orEmpty<record_layout::NumberCodec>()),
    boxField(&ChartSampleData::name1,               15,  box::orEmpty()),
    boxField(&ChartSampleData::name2,               16,  box::orEmpty()),
    boxField(&ChartSampleData::y1,                  17,  box::orEmpty<record_layout::NumberCodec>()),
    boxField(&ChartSampleData::y2,                  18,  box::orEmpty<record_layout::NumberCodec>()));

constexpr auto kChartDynamicSampleDataFields = describe<ChartDynamicSampleData>(
    "ChartDynamicSampleData",
    boxField(&ChartDynamicSampleData::x,   0,   box::orEmpty()),
    boxField(&ChartDynamicSampleData::y0,  1,   box::orEmpty()));

} // namespace

ChartSampleDataAdapter::ChartSampleDataAdapter() : RecordAdapter(22, kChartSampleDataFields) {}

ChartDynamicSampleDataAdapter::ChartDynamicSampleDataAdapter() : RecordAdapter(31, kChartDynamicSampleDataFields) {}
