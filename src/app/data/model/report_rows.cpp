/*
 * Flattens JSON objects and stored maps into rows of key and text cells, then looks up and
 * searches those rows. Both sources format their values through jsonValueText, so a value reads
 * the same whether it came from the server or from storage. Types are lost on the way: a JSON null
 * and the text "null" give the same cell.
 */
#include "app/data/model/report_rows.h"

#include "app/data/record/json_codec.h"
#include "boxstore/utf8_text.h"

#include <boost/json.hpp>

#include <QLocale>

#include <cmath>

QString jsonValueText(const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::null:
        return QStringLiteral("null");
    case boost::json::kind::bool_:
        return value.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case boost::json::kind::int64:
        return QString::number(value.get_int64());
    case boost::json::kind::uint64:
        return QString::number(value.get_uint64());
    case boost::json::kind::double_: {
        const double number = value.get_double();
        // Below 1e21 the number is written without an exponent, in the fewest digits that read
        // back to the same value.
        QString text =
            QString::number(number, std::abs(number) < 1e21 ? 'f' : 'g', QLocale::FloatingPointShortest);
        // A whole double keeps a mark of its type: 5.0 is first written "5" and becomes "5.0".
        // Text with an "e" (1e+21) or an "n" (nan, inf) is left alone, as a suffix would spoil it.
        if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
            !text.contains(QLatin1Char('n')))
            text += QStringLiteral(".0");
        return text;
    }
    case boost::json::kind::string: {
        const boost::json::string &s = value.get_string();
        return boxstore::textOfUtf8(s.data(), qsizetype(s.size()));
    }
    // Arrays and objects become JSON text, so strings inside them keep the quotes that a plain
    // string cell lacks.
    default:
        return QString::fromStdString(boost::json::serialize(value));
    }
}

ReportRow reportRowFromJson(const boost::json::object &object)
{
    ReportRow row;
    row.reserve(qsizetype(object.size()));
    for (const auto &entry : object)
        row.append({boxstore::textOfUtf8(entry.key().data(), qsizetype(entry.key().size())),
                    jsonValueText(entry.value())});
    return row;
}

ReportRow reportRowFromMap(const boxstore::ValueMap &map)
{
    ReportRow row;
    row.reserve(qsizetype(map.size()));
    for (const boxstore::MapEntry &entry : map)
        row.append({entry.key.toText(), jsonValueText(record::json::fromValue(entry.value))});
    return row;
}

QList<ReportRow> reportRowsFromJson(const boost::json::array &array)
{
    QList<ReportRow> rows;
    for (const auto &element : array) {
        // Other elements are skipped without an error, so a row's index can differ from its index
        // in the array.
        if (element.is_object())
            rows.append(reportRowFromJson(element.get_object()));
    }
    return rows;
}

// The first cell with the key wins; a missing key gives the same empty text as an empty cell.
QString rowText(const ReportRow &row, const QString &key)
{
    for (const RowCell &cell : row) {
        if (cell.key == key)
            return cell.text;
    }
    return {};
}

QStringList rowKeys(const ReportRow &row)
{
    QStringList keys;
    for (const RowCell &cell : row)
        keys << cell.key;
    return keys;
}

// Only cell texts are searched, not keys, and case is ignored. The search is not trimmed, so
// spaces count.
bool rowMatchesSearch(const ReportRow &row, const QString &search)
{
    const QString needle = search.toLower();
    for (const RowCell &cell : row) {
        if (cell.text.toLower().contains(needle))
            return true;
    }
    return false;
}

QList<ReportRow> filterRows(const QList<ReportRow> &rows, const QString &search)
{
    // An empty search keeps even a row without cells, which rowMatchesSearch would reject.
    if (search.isEmpty())
        return rows;
    QList<ReportRow> kept;
    for (const ReportRow &row : rows) {
        if (rowMatchesSearch(row, search))
            kept.append(row);
    }
    return kept;
}
