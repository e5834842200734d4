/*
 * Lays out two kinds of chart point for storage and turns a point's value into display text. The
 * adapters only pass on the field tables; reading points from JSON is left to the records that
 * build them. The text conversion works from the kind a value carries, which is how an integer and
 * a real of equal size stay distinct on screen.
 */
#include "app/data/model/chart_sample/chart_sample_data.h"

#include "app/data/record/record_description.h"

#include <QLocale>

#include <cmath>

namespace {

using namespace record;
using record_layout::NumberCodec;

// Stored fields only, each absent unless set.
using C = ChartSampleData;
// The numeric fields go through NumberCodec, but x and xValue do not, since a category may be a
// text such as "Mon". The positions are part of the stored form and must keep their meaning.
constexpr auto kPointFields = describe<C>(
    "ChartSampleData",
    boxField(&C::x,                  0,  box::orEmpty()),
    boxField(&C::y,                  1,  box::orEmpty<NumberCodec>()),
    boxField(&C::xValue,             2,  box::orEmpty()),
    boxField(&C::yValue,             3,  box::orEmpty<NumberCodec>()),
    boxField(&C::secondSeriesYValue, 4,  box::orEmpty<NumberCodec>()),
    boxField(&C::thirdSeriesYValue,  5,  box::orEmpty<NumberCodec>()),
    boxField(&C::pointColor,         6,  box::orEmpty()),
    boxField(&C::size,               7,  box::orEmpty<NumberCodec>()),
    boxField(&C::text,               8,  box::orEmpty()),
    boxField(&C::open,               9,  box::orEmpty<NumberCodec>()),
    boxField(&C::close,              10, box::orEmpty<NumberCodec>()),
    boxField(&C::low,                11, box::orEmpty<NumberCodec>()),
    boxField(&C::high,               12, box::orEmpty<NumberCodec>()),
    boxField(&C::volume,             13, box::orEmpty<NumberCodec>()),
    boxField(&C::y1Value,            14, box::orEmpty<NumberCodec>()),
    boxField(&C::name1,              15, box::orEmpty()),
    boxField(&C::name2,              16, box::orEmpty()),
    boxField(&C::y1,                 17, box::orEmpty<NumberCodec>()),
    boxField(&C::y2,                 18, box::orEmpty<NumberCodec>()));

using Dyn = ChartDynamicSampleData;
// Here y0 has no NumberCodec, unlike the y fields of ChartSampleData.
constexpr auto kDynamicFields = describe<Dyn>(
    "ChartDynamicSampleData",
    boxField(&Dyn::x,  0, box::orEmpty()),
    boxField(&Dyn::y0, 1, box::orEmpty()));

} // namespace

namespace chart_values {

QString text(const boxstore::Value &value)
{
    switch (value.kind()) {
    case boxstore::Value::Kind::Null:
        return QStringLiteral("null");
    case boxstore::Value::Kind::Int:
        return QString::number(value.toInt());
    case boxstore::Value::Kind::Real: {
        const double real = value.toReal();
        // Whole reals below 1e15 get one decimal, so 72.0 gives "72.0" where the shortest form
        // would give "72" and look like an integer. 72.5 fails the trunc test and takes the
        // shortest form, as do larger values, infinities and NaN; 1e15 becomes "1e+15".
        if (std::isfinite(real) && real == std::trunc(real) && std::abs(real) < 1e15)
            return QString::number(real, 'f', 1);
        return QString::number(real, 'g', QLocale::FloatingPointShortest);
    }
    case boxstore::Value::Kind::Text:
        return value.toText();
    case boxstore::Value::Kind::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        // Any other kind, such as a list or an object, has no text and shows as empty instead of
        // failing.
        return QString();
    }
}

} // namespace chart_values

ChartSampleDataAdapter::ChartSampleDataAdapter() : RecordAdapter(22, kPointFields) {}

ChartDynamicSampleDataAdapter::ChartDynamicSampleDataAdapter() : RecordAdapter(31, kDynamicFields) {}
