/*
 * Turns stored rows into lists of key and text cells and shows them in a frame, as cards or as a
 * grid. The constructor builds the header once; buildBody makes the body, then and after each
 * toggle, from the unchanged _rows and the screen state. Typing in either body comes back through
 * search, which writes the text to that state, so the next body starts with the same search. The
 * state is held by reference and has to outlive the report.
 */
#include "app/ui/view/location/power_usage_report.h"

#include "app/data/record/json_codec.h"
#include "app/helpers/string_functions.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/data_grid.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/reading_label.h"
#include "app/ui/widget/search_field.h"
#include "boxstore/value.h"
#include "platform/platform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

QList<ReportRow> power_usage::reportRows(const std::vector<boxstore::ValueMap> &rows)
{
    QList<ReportRow> shown;
    shown.reserve(qsizetype(rows.size()));
    for (const boxstore::ValueMap &row : rows) {
        const boost::json::value object = record::json::fromValue(boxstore::Value(row));
        // A row that does not convert to an object still adds an empty ReportRow, so the result
        // has one entry per stored row, in the same order.
        shown << (object.is_object() ? reportRowFromJson(object.get_object()) : ReportRow());
    }
    return shown;
}

QString power_usage::shownValue(const QString &text)
{
    // Readings with decimals (kWh, percentages) read in the user's number
    // format; whole numbers (ids, years, counts) and other texts stay as sent.
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d+$"));
    // The match ignores outer spaces, but the formatter gets the text untrimmed. "-12.50" matches;
    // "2024", "1.5%" and ".5" do not and go on to formatPercentText.
    if (decimal.match(text.trimmed()).hasMatch())
        return string_functions::formatNumberText(text, 1);
    return string_functions::formatPercentText(text);
}

ReportRow power_usage::labelledCells(const ReportRow &entries)
{
    ReportRow cells;
    for (const RowCell &entry : entries)
        cells << RowCell{string_functions::convertToTitleCase(entry.key), shownValue(entry.text)};
    return cells;
}

int power_usage::cellColumns()
{
    return platform::isMobile() ? 2 : 4;
}

PowerUsageReport::PowerUsageReport(const QString &title, QList<ReportRow> rows,
                                   power_usage::ScreenState &screen, Options options, QWidget *parent)
    : QFrame(parent), _rows(std::move(rows)), _screen(screen), _options(std::move(options)),
      _title(new QLabel(title)), _layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("powerUsageReport"));
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    _title->setObjectName(QStringLiteral("reportTitle"));
    _title->setTextFormat(Qt::PlainText);
    _title->setWordWrap(true);
    keepToReadingStart(_title);
    // A server title never widens the report: a word longer than it is cut.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont bold = _title->font();
    bold.setBold(true);
    _title->setFont(bold);
    // The two button classes get their flat look through different calls, so each is set up before
    // it is stored as the common base.
    if (_options.textSwitch) {
        auto *button = new QPushButton;
        button->setFlat(true);
        _switch = button;
    } else {
        auto *button = new QToolButton;
        button->setAutoRaise(true);
        _switch = button;
    }
    _switch->setObjectName(QStringLiteral("viewSwitch"));
    connect(_switch, &QAbstractButton::clicked, this, &PowerUsageReport::toggleView);
    auto *header = new QHBoxLayout;
    header->addWidget(_title, 1);
    header->addWidget(_switch);
    _layout->setContentsMargins(8, 8, 8, 8);
    _layout->addLayout(header);
    // Both calls need what is made above: paintSwitch draws on _switch, and buildBody reads the
    // title's text and appends below the header.
    paintSwitch();
    buildBody();
}

void PowerUsageReport::toggleView()
{
    _screen.isGridView = !_screen.isGridView;
    paintSwitch();
    buildBody();
}

void PowerUsageReport::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // The icon is made in a colour read from the palette and the name is a localized text, so
    // neither would follow such a change by itself.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LocaleChange)
        paintSwitch();
}

// The switch names the mode on show.
void PowerUsageReport::paintSwitch()
{
    const QColor colour = palette().color(QPalette::ButtonText);
    const bool grid = _screen.isGridView;
    _switch->setIcon(materialIcon(grid ? MaterialGlyph::gridView : MaterialGlyph::viewList, colour, 20));
    const AppLocalizations &texts = localizedTexts(this);
    const QString name = grid ? texts.gridView() : texts.cardView();
    if (_options.textSwitch)
        _switch->setText(name);
    _switch->setToolTip(name);
}

void PowerUsageReport::search(const QString &text)
{
    _screen.searchText = text;
    // Filtering starts from the full _rows, so shortening the text brings rows back.
    _screen.filteredData = filterRows(_rows, text);
    if (_cards)
        _cards->setSearchText(text);
    if (_grid)
        _grid->setSearchText(text);
}

void PowerUsageReport::buildBody()
{
    // Deletion waits for the event loop, and the layout drops the old body when it goes. The
    // pointers are cleared at once so that search does not reach it meanwhile.
    if (_body)
        _body->deleteLater();
    _cards = nullptr;
    _grid = nullptr;
    _screen.filteredData = filterRows(_rows, _screen.searchText);
    if (_screen.isGridView) {
        _grid = new DataGrid(_options.searchLabel);
        _grid->setHiddenColumns(_options.hiddenColumns);
        // Values read in the user's number format; sorting and search keep to the values.
        _grid->setCellText(&power_usage::shownValue);
        _grid->setRows(_rows);
        _grid->setSearchText(_screen.searchText);
        // Connected after the kept text is set, so restoring it does not run search; filteredData
        // is already filled above.
        connect(_grid, &DataGrid::searchTextChanged, this, &PowerUsageReport::search);
        // The table is read by what it lists: the report's title.
        _grid->table()->setAccessibleName(_title->text());
        _body = _grid;
    } else {
        _cards = new CardGrid([](int) { return 1; });
        _cards->showSearch(_options.searchLabel);
        // The card function has to be set when there are rows, as calling an empty std::function
        // throws.
        for (const ReportRow &row : std::as_const(_rows))
            _cards->addCard(_options.card(row), row);
        _cards->setSearchText(_screen.searchText);
        connect(_cards, &CardGrid::searchTextChanged, this, &PowerUsageReport::search);
        _body = _cards;
    }
    _layout->addWidget(_body, 1);
}
