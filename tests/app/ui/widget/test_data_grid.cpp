/*
 * Checks the grid from report JSON to sorted and filtered cells. JSON text is parsed into report
 * rows, handed to a grid with setRows, and read back either as shown texts through columnTexts or
 * as raw values through the model's rowAt. Sorting is driven by real clicks on the header or by
 * the model's sort, searching by typed keys or setSearchText. Each test that needs a grid builds
 * its own, so the tests share only the constant sample report and can run in any order.
 */
#include "app/ui/widget/data_grid.h"
#include "app/ui/widget/search_field.h"
#include "support/test_case.h"

#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <boost/json.hpp>

#include <algorithm>

namespace {

// The text must be a JSON array, as it is read with as_array. Elements that are not objects yield
// no row, which the last test relies on.
QList<ReportRow> rowsOf(const char *json)
{
    return reportRowsFromJson(boost::json::parse(json).as_array());
}

// Sorts the way a user does, through a mouse click on the header. The key must name a visible
// column, since the click point comes from that section's place on screen.
void clickHeader(DataGrid &grid, const QString &key)
{
    QHeaderView *header = grid.table()->horizontalHeader();
    const int section = grid.columnOf(key);
    // sectionViewportPosition already allows for horizontal scrolling, so the point fits the
    // viewport the click is sent to. The middle of the section keeps clear of its borders, where a
    // header can take a press as a resize.
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The values are chosen so that wrong orderings show: as text the readings would run 10, 100, 9,
// and ignoring case the meters would run a-10, B-9, C-100. The rows arrive already ascending by
// reading, and 81 occurs only in device_id.
const char *kMeters = R"([
  {"device_id": 7,  "meter": "B-9",   "reading": 9,   "ok": true},
  {"device_id": 81, "meter": "a-10",  "reading": 10,  "ok": null},
  {"device_id": 3,  "meter": "C-100", "reading": 100, "ok": false}
])";

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table for the slot of
// the same name, which then runs once per newRow; QFETCH must repeat the column's name and type
// exactly.
class DataGridTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void valuesBecomeTheirTexts_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << "1500"
                                 << "1500";
        QTest::newRow("negative") << "-3"
                                  << "-3";
        // A whole number sent as a fraction keeps its ".0", so 2.0 does not turn into 2.
        QTest::newRow("whole fraction") << "2.0"
                                        << "2.0";
        QTest::newRow("fraction") << "1500.5"
                                  << "1500.5";
        // Large values stay in plain digits, without an exponent.
        QTest::newRow("large fraction") << "1500000.25"
                                        << "1500000.25";
        QTest::newRow("true") << "true"
                              << "true";
        // Null becomes the word "null" and not a blank; sorting and searching below both work on
        // that word.
        QTest::newRow("null") << "null"
                              << "null";
        // A string loses its JSON quotes, while a list keeps its JSON writing.
        QTest::newRow("text") << "\"Tower A\""
                              << "Tower A";
        QTest::newRow("list") << "[1,2]"
                              << "[1,2]";
    }
    void valuesBecomeTheirTexts()
    {
        QFETCH(QString, json);
        QFETCH(QString, text);
        QCOMPARE(jsonValueText(boost::json::parse(json.toStdString())), text);
    }

    void columnsComeFromTheFirstRowInItsOrder()
    {
        DataGrid grid;
        grid.setRows(rowsOf(R"([{"a_b": 1, "cc": "x", "dd": 2.5}, {"a_b": 2, "cc": "y", "dd": 3.0},
                                {"a_b": 3, "cc": "z", "dd": 0.5}])"));
        QCOMPARE(grid.model()->columnCount(), 3);
        QStringList headers;
        for (int c = 0; c < 3; ++c)
            headers << grid.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // Headers are made from the keys: an underscore becomes a space and each word gets a
        // capital, so a_b reads "A B".
        QCOMPARE(headers, (QStringList{"A B", "Cc", "Dd"}));
        QCOMPARE(grid.model()->rowCount(), 3);
        QCOMPARE(grid.columnTexts(QStringLiteral("dd")), (QStringList{"2.5", "3.0", "0.5"}));
    }

    void settingsOfTheTable()
    {
        DataGrid grid;
        grid.setRows(rowsOf(kMeters));
        grid.resize(600, 400);
        grid.show();
        QTableView *table = grid.table();
        QCOMPARE(table->verticalHeader()->defaultSectionSize(), DataGrid::kRowHeight);
        // The default size alone would not show that a real row takes it, so the second row is
        // measured as well.
        QCOMPARE(table->rowHeight(1), DataGrid::kRowHeight);
        QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!table->showGrid());
        QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::ResizeToContents);
        QVERIFY(!table->horizontalHeader()->sectionsMovable());
    }

    // Numbers sort by value ("9" < "10" < "100"); a second click reverses.
    void headerClickSortsInTwoStates()
    {
        DataGrid grid;
        grid.setRows(rowsOf(kMeters));
        grid.resize(600, 400);
        grid.show();
        // clickHeader reads section positions, so the window has to be up before the first click.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.columnTexts(QStringLiteral("reading")), (QStringList{"9", "10", "100"}));
        // -1 stands for no sort column: the rows are in the order they were sent.
        QCOMPARE(grid.sortColumn(), -1);

        clickHeader(grid, QStringLiteral("reading"));
        QCOMPARE(grid.columnTexts(QStringLiteral("reading")), (QStringList{"9", "10", "100"}));
        clickHeader(grid, QStringLiteral("reading"));
        QCOMPARE(grid.columnTexts(QStringLiteral("reading")), (QStringList{"100", "10", "9"}));
        // The third click goes back to ascending and not to the unsorted state, which is what
        // makes it two states.
        clickHeader(grid, QStringLiteral("reading"));
        QCOMPARE(grid.columnTexts(QStringLiteral("reading")), (QStringList{"9", "10", "100"}));
        QCOMPARE(grid.sortOrder(), Qt::AscendingOrder);

        // Another column alone; texts by their code units, capitals before small letters.
        clickHeader(grid, QStringLiteral("meter"));
        QCOMPARE(grid.sortColumn(), grid.columnOf(QStringLiteral("meter")));
        QCOMPARE(grid.columnTexts(QStringLiteral("meter")), (QStringList{"B-9", "C-100", "a-10"}));
        // The readings follow their meters: B-9 has 9, C-100 has 100 and a-10 has 10. The earlier
        // sort by reading leaves no trace.
        QCOMPARE(grid.columnTexts(QStringLiteral("reading")), (QStringList{"9", "100", "10"}));
    }

    void numbersSortByValueBeforeTexts_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("ascending");
        // These numbers arrive as JSON strings and still sort by value; as text, 19016.33 would
        // come before 3019.72.
        QTest::newRow("kWh as sent") << R"([{"v":"19016.33"},{"v":"3019.72"},{"v":"36790.71"},{"v":"-4.5"}])"
                                     << QStringList{"-4.5", "3019.72", "19016.33", "36790.71"};
        QTest::newRow("whole numbers")
            << R"([{"v":100},{"v":9},{"v":10},{"v":9.5}])" << QStringList{"9", "9.5", "10", "100"};
        // Numbers come first, then the texts by code unit with the empty one leading. Null sorts
        // as the text "null", so it lands after "b".
        QTest::newRow("texts after numbers")
            << R"([{"v":"b"},{"v":12},{"v":"A"},{"v":""},{"v":2.5},{"v":null}])"
            << QStringList{"2.5", "12", "", "A", "b", "null"};
    }
    // The cells read in the user's number format; the order comes from the values.
    void numbersSortByValueBeforeTexts()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, ascending);
        DataGrid grid;
        // Changes only what a cell shows: 19016.33 reads "19,016.33", while text that is no
        // number, such as "null" or a blank, passes through unchanged.
        grid.setCellText([](const QString &text) {
            bool ok = false;
            const double value = text.toDouble(&ok);
            return ok ? QLocale(QLocale::English).toString(value, 'f', 2) : text;
        });
        // The temporary UTF-8 bytes live until the end of this statement, long enough because
        // rowsOf parses them before it returns.
        grid.setRows(rowsOf(json.toUtf8().constData()));
        // Reads the raw values in the model's current row order, past the cell text function, so
        // the expected lists need no formatting.
        const auto values = [&grid] {
            QStringList texts;
            for (int row = 0; row < grid.model()->rowCount(); ++row)
                texts << rowText(grid.model()->rowAt(row), QStringLiteral("v"));
            return texts;
        };
        grid.model()->sort(0, Qt::AscendingOrder);
        QCOMPARE(values(), ascending);
        QStringList descending = ascending;
        // Descending is the exact mirror of ascending, so texts then stand before the numbers.
        std::reverse(descending.begin(), descending.end());
        grid.model()->sort(0, Qt::DescendingOrder);
        QCOMPARE(values(), descending);
        // After the descending sort the smallest value is last, and its cell shows "-4.50" where
        // the row still holds "-4.5". This ties the shown format and the sort by value together.
        if (ascending.first() == QLatin1String("-4.5"))
            QCOMPARE(grid.columnTexts(QStringLiteral("v")).last(), QStringLiteral("-4.50"));
    }

    // A column of readings with a sign, unit or currency, in the writings the
    // servers use, sorts by value both ways; a column of names stays text.
    void unitsAndWritingsSortByValue_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("ascending");
        QTest::newRow("percent") << QStringList{"-12.7%", "-12.9%", "-19.2%", "-7.0%", "0.4%"}
                                 << QStringList{"-19.2%", "-12.9%", "-12.7%", "-7.0%", "0.4%"};
        // U+2212 is the typographic minus, not the ASCII hyphen, and must still make the number
        // negative; a space before the percent sign is allowed too.
        QTest::newRow("percent, minus sign and blank")
            << QStringList{"\u22123.5 %", "12 %", "\u221210.25 %", "0 %"}
            << QStringList{"\u221210.25 %", "\u22123.5 %", "0 %", "12 %"};
        QTest::newRow("percent, German") << QStringList{"\u22123,5 %", "12,0 %", "\u221210,25 %", "1,5 %"}
                                         << QStringList{"\u221210,25 %", "\u22123,5 %", "1,5 %", "12,0 %"};
        QTest::newRow("kWh, English grouping")
            << QStringList{"19,016.33 kWh", "3,019.72 kWh", "36,790.71 kWh", "950 kWh"}
            << QStringList{"950 kWh", "3,019.72 kWh", "19,016.33 kWh", "36,790.71 kWh"};
        // "1.234" among decimal commas is a thousand and more.
        QTest::newRow("kWh, German grouping")
            << QStringList{"19.016,33 kWh", "3.019,72 kWh", "900,5 kWh", "1.234 kWh"}
            << QStringList{"900,5 kWh", "1.234 kWh", "3.019,72 kWh", "19.016,33 kWh"};
        // The digit in the unit is not part of the reading: "7m3" counts as 7, between 3 and 12.5,
        // even with no space before the unit.
        QTest::newRow("cubic metres") << QStringList{"12.5 m³", "3 m³", "100 m³", "7m3"}
                                      << QStringList{"3 m³", "7m3", "12.5 m³", "100 m³"};
        // The minus may stand on either side of the currency sign, so "$-7.25" sorts below
        // "-$5.00".
        QTest::newRow("currency before") << QStringList{"$1,200.00", "$99.50", "-$5.00", "$-7.25"}
                                         << QStringList{"$-7.25", "-$5.00", "$99.50", "$1,200.00"};
        QTest::newRow("currency after, German") << QStringList{"1.200,00 €", "99,50 €", "\u22125,00 €"}
                                                << QStringList{"\u22125,00 €", "99,50 €", "1.200,00 €"};
        QTest::newRow("currency code") << QStringList{"SAR 1,500", "SAR 250", "SAR 12,000.5"}
                                       << QStringList{"SAR 250", "SAR 1,500", "SAR 12,000.5"};
        // The values are 12.5, 3, -4.25 and 100 percent, with the Arabic decimal mark and percent
        // sign. The invisible letter mark U+061C before the minus must not hide the number.
        QTest::newRow("Arabic-Indic digits") << QStringList{"١٢٫٥٪", "٣٪", "\u061C-٤٫٢٥٪", "١٠٠٪"}
                                             << QStringList{"\u061C-٤٫٢٥٪", "٣٪", "١٢٫٥٪", "١٠٠٪"};
        // The first amount is 1200.5, with its own grouping and decimal marks. The currency's
        // letters contain a full stop, which must not be read as part of the number.
        QTest::newRow("Arabic grouping and currency") << QStringList{"١٬٢٠٠٫٥ ر.س", "٩٩ ر.س", "\u200F-٥ ر.س"}
                                                      << QStringList{"\u200F-٥ ر.س", "٩٩ ر.س", "١٬٢٠٠٫٥ ر.س"};
        // These digits are other code points than the Arabic-Indic ones above, and stand for 12, 9
        // and 100.
        QTest::newRow("Eastern Arabic-Indic digits")
            << QStringList{"۱۲ kWh", "۹ kWh", "۱۰۰ kWh"} << QStringList{"۹ kWh", "۱۲ kWh", "۱۰۰ kWh"};
        // Text order puts "Tower 100" before "Tower 9"; a number at the end of a name does not
        // make the column one of readings, though "SAR 250" above is one.
        QTest::newRow("names stay text") << QStringList{"Tower 9", "Tower 10", "Tower 100", "AHU-3"}
                                         << QStringList{"AHU-3", "Tower 10", "Tower 100", "Tower 9"};
        // The order is by characters, not by calendar: 2024-01-05 comes last although 12/03/2024
        // is the later day.
        QTest::newRow("dates stay text") << QStringList{"12/03/2024", "05/11/2023", "2024-01-05"}
                                         << QStringList{"05/11/2023", "12/03/2024", "2024-01-05"};
        // Cells without a number do not turn the column into text: -2% and 5% sort by value first,
        // then the blank, "-" and "n/a" as texts.
        QTest::newRow("blanks and dashes after the readings")
            << QStringList{"5%", "-", "-2%", "", "n/a"} << QStringList{"-2%", "5%", "", "-", "n/a"};
    }
    void unitsAndWritingsSortByValue()
    {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, ascending);
        // Each row's name records its starting index, so the name column later tells which row a
        // cell came from. The cells in a case must differ, because indexOf finds only the first
        // match.
        QList<ReportRow> rows;
        for (int i = 0; i < cells.size(); ++i)
            rows << ReportRow{{QStringLiteral("name"), QStringLiteral("row %1").arg(i)},
                              {QStringLiteral("v"), cells.at(i)}};
        DataGrid grid;
        grid.setRows(rows);
        grid.resize(600, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        clickHeader(grid, QStringLiteral("v"));
        QCOMPARE(grid.columnTexts(QStringLiteral("v")), ascending);
        // The whole row moves with its cell.
        QCOMPARE(grid.columnTexts(QStringLiteral("name")).first(),
                 QStringLiteral("row %1").arg(cells.indexOf(ascending.first())));
        clickHeader(grid, QStringLiteral("v"));
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(grid.columnTexts(QStringLiteral("v")), descending);
    }

    void searchMatchesAnyValueAlsoOfHiddenColumns_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("meters");
        QTest::newRow("empty") << "" << QStringList{"B-9", "a-10", "C-100"};
        // Only the hidden device_id holds 81, so a match proves that hidden columns are searched.
        QTest::newRow("hidden device id") << "81" << QStringList{"a-10"};
        QTest::newRow("any case") << "c-1" << QStringList{"C-100"};
        // Matches inside a value count: a-10 with its reading 10, and C-100 with its reading 100.
        QTest::newRow("part of a number") << "10" << QStringList{"a-10", "C-100"};
        QTest::newRow("null text") << "nul" << QStringList{"a-10"};
        QTest::newRow("no match") << "zzz" << QStringList{};
    }
    void searchMatchesAnyValueAlsoOfHiddenColumns()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, meters);
        DataGrid grid(QStringLiteral("Search"));
        // The hidden keys are given before any column exists, so the grid has to keep them until
        // setRows brings the columns.
        grid.setHiddenColumns({QStringLiteral("device_id")});
        grid.setRows(rowsOf(kMeters));
        // Typing nothing sends no key, which leaves all three rows in the "empty" case. The check
        // follows directly, so the filter must have been applied by the time the last key is
        // handled.
        QTest::keyClicks(grid.searchField(), search);
        QCOMPARE(grid.columnTexts(QStringLiteral("meter")), meters);
        // The columns stay those of the whole report, the hidden one hidden.
        QCOMPARE(grid.model()->columnCount(), 4);
        QVERIFY(grid.table()->isColumnHidden(grid.columnOf(QStringLiteral("device_id"))));
        QVERIFY(!grid.table()->isColumnHidden(grid.columnOf(QStringLiteral("meter"))));
    }

    void newSearchStartsUnsorted()
    {
        DataGrid grid;
        grid.setRows(rowsOf(kMeters));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        clickHeader(grid, QStringLiteral("reading"));
        QCOMPARE(grid.sortColumn(), grid.columnOf(QStringLiteral("reading")));
        // Every meter contains a hyphen, so the search drops no row and only the sort can change.
        // The sent order equals the ascending one here, which makes the sort column of -1 the
        // telling check.
        grid.setSearchText(QStringLiteral("-"));
        QCOMPARE(grid.sortColumn(), -1);
        QCOMPARE(grid.columnTexts(QStringLiteral("reading")), (QStringList{"9", "10", "100"}));
    }

    void emptyReportHasNoColumns()
    {
        DataGrid grid;
        grid.setRows({});
        QCOMPARE(grid.model()->columnCount(), 0);
        QCOMPARE(grid.model()->rowCount(), 0);
        // The number and the string are passed over without an error, and only the object becomes
        // a row.
        QVERIFY(rowsOf(R"([1, "x", {"a": 1}])").size() == 1);
    }
};

// Supplies main with the application object that widgets need. The .moc include has to follow
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(DataGridTest)
#include "test_data_grid.moc"
