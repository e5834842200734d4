/*
 * Turns an axis' settings and data range into an AxisScale: the shown range, the step, and the
 * ticks with their label texts. computeAxisScale picks a builder by the axis kind. The builder
 * settles the range and the step, for which desiredIntervalCount says how many intervals suit the
 * axis length and niceInterval rounds to a readable size. Labels pass through the axis' value
 * format and then its formatter callback. Minor ticks come last, because they are spaced between
 * major ticks that must already be in place. Dates are handled as milliseconds and go through
 * calendar dates only for stepping and naming.
 */
#include "charts/cartesian/axis_scale.h"

#include "charts/cartesian/series_data.h"

#include <QDateTime>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

constexpr double kDayMs = 86400000.0;
// Slack for rounding noise: 0.3 / 0.1 gives 2.9999999999999996, which floor would take down to 2
// without it.
constexpr double kEps = 1e-9;
// Below this many labels an axis is short enough to take more where its labels can give way.
constexpr double kFewLabels = 6;
// The share of its first interval a date-time range must show for that interval
// to be named at the range's start.
constexpr double kStartLabelShare = 0.6;

// step: the interval between neighbouring labels (0 when they have none).
QString styledNumber(const ChartAxis &axis, double value, int decimals, double step,
                     const NumberFormatter &format)
{
    // Plain leaves the switch for the fixed format at the end. Only the compact styles use step,
    // and only the others use decimals.
    switch (axis.numberStyle) {
    case NumberStyle::Plain:
        break;
    case NumberStyle::Decimal:
        return format.formatGrouped(value, decimals);
    case NumberStyle::Compact:
        return format.formatCompact(value, step);
    case NumberStyle::Currency:
        return format.formatCurrency(value, decimals, axis.currencySymbol);
    case NumberStyle::CompactCurrency:
        return format.formatCompactCurrency(value, axis.currencySymbol, step);
    }
    return format.formatFixed(value, decimals);
}

// The callback runs last: it gets the raw value with the finished text, and what it returns
// replaces that text.
QString numericText(const ChartAxis &axis, double value, int decimals, double step,
                    const NumberFormatter &format)
{
    QString text = applyValueFormat(axis.labelFormat, styledNumber(axis, value, decimals, step, format));
    if (axis.labelFormatter)
        text = axis.labelFormatter(value, text);
    return text;
}

void addMinorTicks(const ChartAxis &axis, AxisScale &scale)
{
    // A gap needs two major ticks, and nothing is added outside the outermost ones.
    if (axis.minorTicksPerInterval <= 0 || scale.majorTicks.size() < 2)
        return;
    // n minor ticks cut a gap into n + 1 parts, evenly by value even on a logarithmic axis: 8 of
    // them between 10 and 100 fall on 20, 30 ... 90.
    const int n = axis.minorTicksPerInterval;
    for (size_t i = 0; i + 1 < scale.majorTicks.size(); ++i) {
        const double a = scale.majorTicks[i], b = scale.majorTicks[i + 1];
        for (int k = 1; k <= n; ++k)
            scale.minorTicks.push_back(a + (b - a) * k / (n + 1));
    }
}

// Widens min and max in place to suit the padding; interval must be positive. With 12 to 47 and a
// step of 10, Round gives 10 to 50 and Additional 0 to 60.
void padNumeric(RangePadding padding, double interval, bool startsAtZeroNormally, double &min, double &max)
{
    switch (padding) {
    case RangePadding::None:
    case RangePadding::Auto:
        return;
    case RangePadding::Normal:
        // Zero joins the range when the data spans more than a sixth of its largest magnitude: 80
        // to 100 becomes 0 to 100 as 80 is below 83.3, while 90 to 100 stays off zero.
        if (startsAtZeroNormally) {
            if (min > 0 && min < max * 5 / 6)
                min = 0;
            else if (max < 0 && max > min * 5 / 6)
                max = 0;
        }
        // Normal also needs its ends on whole steps, so it goes on into the rounding.
        [[fallthrough]];
    case RangePadding::Round:
        // The slack has opposite signs for floor and ceil, so an end already on a step stays there
        // instead of gaining a whole extra step.
        min = std::floor(min / interval + kEps) * interval;
        max = std::ceil(max / interval - kEps) * interval;
        return;
    case RangePadding::Additional:
        min = std::floor(min / interval + kEps) * interval - interval;
        max = std::ceil(max / interval - kEps) * interval + interval;
        return;
    }
}

AxisScale numericScale(const ChartAxis &axis, const ScaleInput &in, const NumberFormatter &format)
{
    AxisScale s;
    // Without valid data the axis still shows a range, 0 to 5.
    double min = in.data.isValid() ? in.data.minimum : 0;
    double max = in.data.isValid() ? in.data.maximum : 5;
    if (axis.minimum)
        min = *axis.minimum;
    if (axis.maximum)
        max = *axis.maximum;
    // A single value gets a tenth of itself on each side, so 50 gives 45 to 55; zero has no tenth
    // to add and gives 0 to 1.
    if (min == max) {
        if (min == 0) {
            max = 1;
        } else {
            min -= std::abs(min) * 0.1;
            max += std::abs(max) * 0.1;
        }
    }
    if (min > max)
        std::swap(min, max);
    const double desired = desiredIntervalCount(axis, in.length, in.vertical);
    RangePadding padding = axis.rangePadding;
    // Auto has to be resolved here, since padNumeric leaves the range alone for it.
    if (padding == RangePadding::Auto)
        padding = in.valueAxis ? RangePadding::Round : RangePadding::None;
    // A step that is not a positive number is ignored rather than looping forever.
    const bool fixedInterval = axis.interval && std::isfinite(*axis.interval) && *axis.interval > 0;
    double interval = fixedInterval ? *axis.interval : niceInterval(max - min, desired);
    double pmin = min, pmax = max;
    padNumeric(padding, interval, in.valueAxis, pmin, pmax);
    // Padding starts again from the unpadded range so that the two passes don't add up. With 9 to
    // 108, five intervals and Round padding, the first step of 20 pads to 0 to 120; that span asks
    // for a step of 50, which gives 0 to 150.
    if (!fixedInterval) { // the padded span may want a coarser step
        interval = niceInterval(pmax - pmin, desired);
        pmin = min;
        pmax = max;
        padNumeric(padding, interval, in.valueAxis, pmin, pmax);
    }
    // Limits fixed by the axis win over padding, so a fixed end need not fall on a step.
    s.minimum = axis.minimum.value_or(pmin);
    s.maximum = axis.maximum.value_or(pmax);
    // The widening above changed only the local min and max, so two fixed limits can still be
    // equal or crossed here; one step above the minimum gives a usable range.
    if (s.maximum <= s.minimum)
        s.maximum = s.minimum + interval;
    s.interval = interval;
    // Ticks count from the given origin, else from a fixed minimum, else from zero. The first is
    // the lowest one inside the range: from origin 0 by 5 with a minimum of 12 it is 15.
    const double origin = in.tickOrigin.value_or(axis.minimum.value_or(0));
    const double first = origin + std::ceil((s.minimum - origin) / interval - kEps) * interval;
    // Labels from a start off the step's multiples (0.25 by 1) need its decimals too.
    const int decimals =
        axis.decimalPlaces >= 0 ? axis.decimalPlaces : std::max(decimalsFor(interval), decimalsFor(first));
    // Each value is computed from the first rather than by repeated adding, which would pile up
    // rounding errors. The last tick may overshoot the maximum by a millionth of a step, and the
    // cap on k bounds the work when a fixed step is tiny for its range.
    for (int k = 0;; ++k) {
        const double v = first + k * interval;
        if (v > s.maximum + interval * kEps * 1000 || k > 10000)
            break;
        // A tiny remainder or a negative zero would otherwise reach the formatter in place of
        // plain 0.
        const double clean = std::abs(v) < interval * 1e-9 ? 0.0 : v;
        s.majorTicks.push_back(clean);
        s.labels.push_back({clean, numericText(axis, clean, decimals, interval, format)});
    }
    addMinorTicks(axis, s);
    return s;
}

AxisScale logScale(const ChartAxis &axis, const ScaleInput &in, const NumberFormatter &format)
{
    AxisScale s;
    // Both ends are exponents widened to whole powers of the base: data from 3 to 450 in base 10
    // gives 0 and 3, so the axis runs from 1 to 1000. Limits of zero or less have no logarithm and
    // are ignored.
    const double base = axis.logBase > 1 ? axis.logBase : 10;
    const auto logb = [base](double v) { return std::log(v) / std::log(base); };
    double lmin = in.data.isValid() && in.data.minimum > 0 ? std::floor(logb(in.data.minimum) + kEps) : 0;
    double lmax = in.data.isValid() && in.data.maximum > 0 ? std::ceil(logb(in.data.maximum) - kEps) : 1;
    if (axis.minimum && *axis.minimum > 0)
        lmin = std::floor(logb(*axis.minimum) + kEps);
    if (axis.maximum && *axis.maximum > 0)
        lmax = std::ceil(logb(*axis.maximum) - kEps);
    // At least one whole power is shown, which also keeps AxisMap from dividing by a zero
    // logarithmic span.
    if (lmax <= lmin)
        lmax = lmin + 1;
    const double desired = desiredIntervalCount(axis, in.length, in.vertical);
    // The step counts exponents, not values, and is a whole number of at least 1, so each tick is
    // a whole power of the base.
    const double interval =
        std::max(1.0, std::floor(axis.interval.value_or(niceInterval(lmax - lmin, desired))));
    s.minimum = std::pow(base, lmin);
    s.maximum = std::pow(base, lmax);
    s.interval = interval;
    for (double e = lmin; e <= lmax + kEps; e += interval) {
        const double v = std::pow(base, e);
        s.majorTicks.push_back(v);
        // Each power gets its own number of decimals, since small and large ones share the axis.
        // The step passed on is 0 because the gaps between powers differ.
        const int decimals = axis.decimalPlaces >= 0 ? axis.decimalPlaces : decimalsFor(v);
        s.labels.push_back({v, numericText(axis, v, decimals, 0, format)});
    }
    addMinorTicks(axis, s);
    return s;
}

AxisScale categoryScale(const ChartAxis &axis, const ScaleInput &in, const NumberFormatter &)
{
    AxisScale s;
    const int n = int(in.categories.size());
    // Category i lies at value i. Between ticks it owns the slot from i - 0.5 to i + 0.5, so five
    // categories span -0.5 to 4.5; on ticks they span 0 to 4. A lone category, or none, takes the
    // slot form as well, or the range would have no width.
    const bool between = axis.labelPlacement == AxisLabelPlacement::BetweenTicks;
    double min = between || n <= 1 ? -0.5 : 0;
    double max = between || n <= 1 ? std::max(0, n - 1) + 0.5 : n - 1;
    // Fixed limits are category indexes, widened by half a slot so that the end categories show
    // whole.
    if (axis.minimum)
        min = *axis.minimum - (between ? 0.5 : 0);
    if (axis.maximum)
        max = *axis.maximum + (between ? 0.5 : 0);
    s.minimum = min;
    s.maximum = max;
    const double visibleCount = std::max(1.0, max - min);
    const double desired = desiredIntervalCount(axis, in.length, in.vertical);
    // Rounding down favours more labels over fewer: 20 categories with 6 wanted intervals give a
    // step of 3. The step is never below 1, so the loop below always advances.
    const double interval =
        std::max(1.0, axis.interval.value_or(std::floor(visibleCount / std::max(1.0, desired))));
    s.interval = interval;
    // Labels are held to categories that exist as well as to the range, as fixed limits may reach
    // past the list.
    const int first = std::max(0, int(std::ceil(min - kEps)));
    const int last = std::min(n - 1, int(std::floor(max + kEps)));
    for (int i = first; i <= last; i += int(interval)) {
        QString text = applyValueFormat(axis.labelFormat, in.categories.at(i));
        if (axis.labelFormatter)
            text = axis.labelFormatter(i, text);
        s.labels.push_back({double(i), text});
        s.majorTicks.push_back(between ? i - 0.5 : i);
    }
    // Each tick above opens a slot, so the last slot still needs a closing one. Five categories by
    // 2 have ticks at -0.5, 1.5 and 3.5; the next would be 5.5 and is held to the range's end at
    // 4.5.
    if (between && !s.labels.empty())
        s.majorTicks.push_back(std::min(max, s.labels.back().value + interval - 0.5));
    addMinorTicks(axis, s);
    return s;
}

// Steps a date by count units of type.
QDateTime addUnits(const QDateTime &d, DateTimeIntervalType type, int count)
{
    // Years and months follow the calendar, so their length varies and a missing day moves back to
    // the month's last: 31 January plus one month is in February. Widening count first keeps the
    // seconds from overflowing an int.
    switch (type) {
    case DateTimeIntervalType::Years:
        return d.addYears(count);
    case DateTimeIntervalType::Months:
        return d.addMonths(count);
    case DateTimeIntervalType::Days:
        return d.addDays(count);
    case DateTimeIntervalType::Hours:
        return d.addSecs(qint64(count) * 3600);
    case DateTimeIntervalType::Minutes:
        return d.addSecs(qint64(count) * 60);
    case DateTimeIntervalType::Seconds:
        return d.addSecs(count);
    default:
        return d.addMSecs(count);
    }
}

// The start of the unit that holds d (year, month, day, ...).
QDateTime unitStart(const QDateTime &d, DateTimeIntervalType type)
{
    // The date and time fields are read as they stand and rebuilt as UTC, so d has to be in UTC
    // already. By months, 11 February 2000 15:42 gives 1 February 2000 00:00.
    const QDate date = d.date();
    const QTime t = d.time();
    switch (type) {
    case DateTimeIntervalType::Years:
        return QDateTime(QDate(date.year(), 1, 1), QTime(0, 0), Qt::UTC);
    case DateTimeIntervalType::Months:
        return QDateTime(QDate(date.year(), date.month(), 1), QTime(0, 0), Qt::UTC);
    case DateTimeIntervalType::Days:
        return QDateTime(date, QTime(0, 0), Qt::UTC);
    case DateTimeIntervalType::Hours:
        return QDateTime(date, QTime(t.hour(), 0), Qt::UTC);
    case DateTimeIntervalType::Minutes:
        return QDateTime(date, QTime(t.hour(), t.minute()), Qt::UTC);
    case DateTimeIntervalType::Seconds:
        return QDateTime(date, QTime(t.hour(), t.minute(), t.second()), Qt::UTC);
    default:
        return d;
    }
}

// The count of the unit within the next larger one (the year itself for years).
qint64 unitNumber(const QDateTime &d, DateTimeIntervalType type)
{
    switch (type) {
    case DateTimeIntervalType::Years:
        return d.date().year();
    case DateTimeIntervalType::Months:
        // Counted from 0 so that steps of three months land on January, April, July and October.
        return d.date().month() - 1;
    case DateTimeIntervalType::Hours:
        return d.time().hour();
    case DateTimeIntervalType::Minutes:
        return d.time().minute();
    case DateTimeIntervalType::Seconds:
        return d.time().second();
    default:
        return 0; // days and milliseconds step from the first one
    }
}

// Years and months are average lengths, good enough to choose a step; the ticks themselves are
// placed by addUnits.
double unitMs(DateTimeIntervalType type)
{
    switch (type) {
    case DateTimeIntervalType::Years:
        return 365.25 * kDayMs;
    case DateTimeIntervalType::Months:
        return 30.4375 * kDayMs;
    case DateTimeIntervalType::Days:
        return kDayMs;
    case DateTimeIntervalType::Hours:
        return 3600000.0;
    case DateTimeIntervalType::Minutes:
        return 60000.0;
    case DateTimeIntervalType::Seconds:
        return 1000.0;
    default:
        return 1.0;
    }
}

// Names only what changes from one step to the next; dateTimeScale adds the day or the year on a
// line of its own where it changes.
QString defaultDateFormat(DateTimeIntervalType type)
{
    switch (type) {
    case DateTimeIntervalType::Years:
        return QStringLiteral("yyyy");
    case DateTimeIntervalType::Months:
        return QStringLiteral("MMM yyyy");
    case DateTimeIntervalType::Days:
        return QStringLiteral("MMM d");
    case DateTimeIntervalType::Hours:
    case DateTimeIntervalType::Minutes:
        return QStringLiteral("HH:mm");
    case DateTimeIntervalType::Seconds:
        return QStringLiteral("HH:mm:ss");
    default:
        return QStringLiteral("ss.zzz");
    }
}

AxisScale dateTimeScale(const ChartAxis &axis, const ScaleInput &in, const NumberFormatter &format)
{
    AxisScale s;
    double min = in.data.isValid() ? in.data.minimum : 0;
    double max = in.data.isValid() ? in.data.maximum : kDayMs;
    if (axis.minimum)
        min = *axis.minimum;
    if (axis.maximum)
        max = *axis.maximum;
    // A single moment gets a day on each side so that the range has a width.
    if (max <= min) {
        min -= kDayMs;
        max += kDayMs;
    }
    const double desired = desiredIntervalCount(axis, in.length, in.vertical);
    DateTimeIntervalType type = axis.intervalType;
    double interval = 1;
    if (type == DateTimeIntervalType::Auto) {
        // The largest unit in which the nice step is at least one unit.
        static constexpr DateTimeIntervalType order[] = {
            DateTimeIntervalType::Years,       DateTimeIntervalType::Months,  DateTimeIntervalType::Days,
            DateTimeIntervalType::Hours,       DateTimeIntervalType::Minutes, DateTimeIntervalType::Seconds,
            DateTimeIntervalType::Milliseconds};
        // Stands, with a step of 1, when even the finest unit gives a step below one.
        type = DateTimeIntervalType::Milliseconds;
        for (auto candidate : order) {
            // For 90 days and five intervals, years give a step of 0.05 and are passed over;
            // months give 0.59, rounded up to 1, and are taken.
            const double step = niceInterval((max - min) / unitMs(candidate), desired);
            if (step >= 1) {
                type = candidate;
                interval = step;
                break;
            }
        }
    } else {
        // A unit set by the axis is kept however poorly it fits; only the number of units per step
        // adapts, in whole units.
        interval = std::max(1.0, std::round(niceInterval((max - min) / unitMs(type), desired)));
    }
    // A fixed step counts units of the type chosen above, even when that type was found
    // automatically.
    if (axis.interval)
        interval = std::max(1.0, std::round(*axis.interval));
    s.intervalType = type;
    s.interval = interval;

    const QDateTime dmin = SeriesData::toDateTime(min);
    const QDateTime dmax = SeriesData::toDateTime(max);
    QDateTime start = unitStart(dmin, type);
    // Both ends move out to whole units: 11 February 2000 to 3 May 2003 by years becomes 1 January
    // 2000 to 1 January 2004. An end already at the start of a unit stays, and Additional adds one
    // more step on each side.
    if (axis.rangePadding == RangePadding::Round || axis.rangePadding == RangePadding::Additional) {
        QDateTime end = unitStart(dmax, type);
        if (end < dmax)
            end = addUnits(end, type, 1);
        if (axis.rangePadding == RangePadding::Additional) {
            start = addUnits(start, type, -int(interval));
            end = addUnits(end, type, int(interval));
        }
        // Padding moves only the ends that the axis leaves open.
        if (!axis.minimum)
            min = SeriesData::fromDateTime(start);
        if (!axis.maximum)
            max = SeriesData::fromDateTime(end);
    }
    s.minimum = min;
    s.maximum = max;
    if (axis.minimum) {
        // A minimum the axis fixes is its first label (1 April 2006, then 2008, 2010 ...),
        // so both ends of the range can be labelled.
        start = dmin;
    } else {
        // The unit holding the minimum usually starts before it, so start moves up to the first
        // whole unit inside the range.
        while (SeriesData::fromDateTime(start) < min - kEps)
            start = addUnits(start, type, 1);
        // Steps of several units start on a multiple of the step (2005, 2010; 00:00, 06:00).
        for (int guard = 0;
             interval > 1 && guard < int(interval) && unitNumber(start, type) % qint64(interval) != 0;
             ++guard)
            start = addUnits(start, type, 1);
    }
    const QString fmt = axis.dateFormat.isEmpty() ? defaultDateFormat(type) : axis.dateFormat;
    // Automatic time labels name the day where it changes.
    const bool showDayChange = axis.dateFormat.isEmpty() && (type == DateTimeIntervalType::Hours ||
                                                             type == DateTimeIntervalType::Minutes ||
                                                             type == DateTimeIntervalType::Seconds);
    // Automatic day and time labels carry no year of their own: the first label
    // and the first of each new year name it ("Dec 7\n1977", "Dec 21",
    // "Jan 4\n1978"), so a range that crosses a year does not read as one year.
    const bool showYearChange =
        showDayChange || (axis.dateFormat.isEmpty() && type == DateTimeIntervalType::Days);
    // Invalid until the first label is added, which is how that label comes to name its year and,
    // for times, its day.
    QDate previousDay;
    const auto addLabel = [&](const QDateTime &d, double v) {
        s.majorTicks.push_back(v);
        QString dateText = format.locale().toString(d, fmt);
        // Compares with the label added before, so labels must be added in rising time. Six-hour
        // steps from 31 December 1977 18:00 read "Dec 31, 1977\n18:00", "Jan 1, 1978\n00:00" and
        // then "06:00".
        const bool newYear =
            showYearChange && (!previousDay.isValid() || d.date().year() != previousDay.year());
        if (showDayChange && d.date() != previousDay)
            dateText = format.locale().toString(d.date(), newYear ? QStringLiteral("MMM d, yyyy")
                                                                  : QStringLiteral("MMM d")) +
                       QLatin1Char('\n') + dateText;
        else if (newYear)
            dateText += QLatin1Char('\n') + format.locale().toString(d.date(), QStringLiteral("yyyy"));
        // Has to follow both comparisons above, or no label would ever differ from its
        // predecessor.
        previousDay = d.date();
        QString text = applyValueFormat(axis.labelFormat, dateText);
        if (axis.labelFormatter)
            text = axis.labelFormatter(v, text);
        s.labels.push_back({v, text});
    };
    // A range that starts well inside an interval (data from 11 February 2000 by
    // years) would leave that interval unnamed up to the next whole unit: it is
    // named at the range's start. Not when half of it or less lies in the range: a
    // range widened by half a column, or odd years before steps of two, reads as
    // before. A zoomed window keeps to whole units, so its labels stay put as it pans.
    const double firstWhole = SeriesData::fromDateTime(start);
    // From 11 February 2000 by years, 325 of the 366 days before 1 January 2001 are in range, a
    // share of 0.89, so the start is labelled; from 1 July it is 0.50 and is not. With a fixed
    // minimum, start is the minimum itself and gets its label from the loop below.
    const double firstInterval = firstWhole - SeriesData::fromDateTime(addUnits(start, type, -int(interval)));
    if (!in.window && firstWhole - min > kStartLabelShare * firstInterval)
        addLabel(SeriesData::toDateTime(min), min);
    for (int k = 0; k < 10000; ++k) {
        // Counts from start each time, since stepping from the previous date would keep a
        // shortened month: a fixed minimum of 31 January gives the end of February and then 31
        // March again.
        const QDateTime d = addUnits(start, type, int(interval) * k);
        const double v = SeriesData::fromDateTime(d);
        if (v > max + kEps)
            break;
        addLabel(d, v);
    }
    addMinorTicks(axis, s);
    return s;
}

} // namespace

// NaN and infinities are skipped, so one gap in the data cannot spoil the range.
void DataRange::include(double value)
{
    if (!std::isfinite(value))
        return;
    minimum = std::min(minimum, value);
    maximum = std::max(maximum, value);
}

// Gives callers that hold milliseconds the same calendar stepping as the date-time ticks; a
// negative count steps back.
double addDateTimeUnits(double milliseconds, DateTimeIntervalType type, int count)
{
    return SeriesData::fromDateTime(addUnits(SeriesData::toDateTime(milliseconds), type, count));
}

// Returns the smallest 1, 2, 5 or 10 times a power of ten that covers delta in at most the desired
// count of intervals: 98 in five needs 19.6 and gives 20. A count below 1 is taken as 1.
double niceInterval(double delta, double desiredCount)
{
    // Written as a negation so that NaN also ends here, before the logarithm.
    if (!(delta > 0))
        return 1;
    const double raw = delta / std::max(1.0, desiredCount);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        // The tolerance keeps a quotient a hair above 2 from jumping to 5.
        if (m * magnitude >= raw * (1 - 1e-9))
            return m * magnitude;
    }
    return 10 * magnitude;
}

double desiredIntervalCount(const ChartAxis &axis, double length, bool vertical)
{
    // A density per 100 pixels, not a total: a 500 pixel horizontal axis gets 8 intervals by
    // default and a vertical one 15.
    const double perHundred = axis.maximumLabels.value_or(vertical ? 3.0 : 1.6);
    const double count = std::max(1.0, perHundred * length / 100.0);
    const LabelIntersectAction action = axis.labelIntersectAction;
    // A density set by the axis is taken as it is, and so is that of a vertical axis or one whose
    // labels have no way to give way.
    if (count >= kFewLabels || vertical || axis.maximumLabels ||
        (action != LabelIntersectAction::MultipleRows && action != LabelIntersectAction::Rotate45 &&
         action != LabelIntersectAction::Rotate90))
        return count;
    // A short axis (a narrow window) whose labels move into rows or turn where they
    // collide takes up to twice as many, up to the few of a longer axis, rather than
    // keeping two; turned ones only as many as their line height lets stand side by side.
    double most = std::min(2 * count, kFewLabels);
    if (action != LabelIntersectAction::MultipleRows) {
        const double lineHeight = QFontMetricsF(axis.labelStyle.font()).height();
        // Lines turned by 45 degrees stand closer across their text than along the axis, so they
        // need the square root of two times their height. The 2 leaves a small gap.
        const double pitch =
            (action == LabelIntersectAction::Rotate45 ? std::sqrt(2.0) : 1.0) * lineHeight + 2;
        most = std::min(most, length / pitch);
    }
    // The line height limits only the extra labels and never takes the count below the plain
    // density.
    return std::max(count, most);
}

QString dateCategoryFormat(const std::vector<double> &dates)
{
    // One format serves all slots, so a single date off midnight UTC puts the time on each of
    // them.
    bool allMidnight = true;
    double least = 0, greatest = 0;
    bool first = true;
    for (double v : dates) {
        // NaN marks a slot without a date; computeAxisScale leaves such a slot its own name.
        if (std::isnan(v))
            continue;
        allMidnight = allMidnight && std::fmod(v, kDayMs) == 0;
        least = first ? v : std::min(least, v);
        greatest = first ? v : std::max(greatest, v);
        first = false;
    }
    if (!allMidnight)
        return QStringLiteral("MMM d\nHH:mm");
    // Past 366 days the same month and day could occur twice, so the year replaces the day.
    // Without any date both ends are 0 and the short form is returned.
    return greatest - least > 366 * kDayMs ? QStringLiteral("MMM yyyy") : QStringLiteral("MMM d");
}

AxisScale computeAxisScale(const ChartAxis &axis, const ScaleInput &input, const NumberFormatter &format)
{
    switch (axis.kind) {
    case AxisKind::Category:
        return categoryScale(axis, input, format);
    case AxisKind::DateTimeCategory: {
        // Each slot is named by its date.
        ScaleInput named = input;
        const QString fmt =
            axis.dateFormat.isEmpty() ? dateCategoryFormat(input.categoryDates) : axis.dateFormat;
        // The two lists may differ in length; slots past the shorter one keep the names they came
        // with.
        for (qsizetype i = 0; i < named.categories.size() && size_t(i) < input.categoryDates.size(); ++i) {
            const double v = input.categoryDates[size_t(i)];
            if (!std::isnan(v))
                named.categories[i] = format.locale().toString(SeriesData::toDateTime(v), fmt);
        }
        return categoryScale(axis, named, format);
    }
    case AxisKind::DateTime:
        return dateTimeScale(axis, input, format);
    case AxisKind::Logarithmic:
        return logScale(axis, input, format);
    case AxisKind::Numeric:
        break;
    }
    return numericScale(axis, input, format);
}

} // namespace charts
