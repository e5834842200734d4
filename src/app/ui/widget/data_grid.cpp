/*
 * Shows report rows in a searchable table that sorts when a header is clicked. DataGrid keeps the
 * whole report in _allRows; rebuild() filters it by the search text and hands the result to
 * DataGridModel, which holds only the rows on show. A header click sorts the model's own copy, so
 * the next rebuild returns to report order and clears the sort mark. Cell texts are looked up in
 * each row by column key, and an optional function changes them for display only.
 */
#include "app/ui/widget/data_grid.h"

#include "app/helpers/number_text.h"
#include "app/helpers/string_functions.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/search_field.h"
#include "platform/platform.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Cell text with its start margin and a line under each row.
class RowLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The margin is cut from a copy of the option, while the line below uses the full
        // rectangle and so runs unbroken across neighbouring cells. Clearing the focus state
        // suppresses the focus frame.
        QStyleOptionViewItem inner(option);
        inner.state &= ~QStyle::State_HasFocus;
        inner.rect = option.direction == Qt::RightToLeft
                         ? option.rect.adjusted(0, 0, -DataGrid::kCellMargin, 0)
                         : option.rect.adjusted(DataGrid::kCellMargin, 0, 0, 0);
        QStyledItemDelegate::paint(painter, inner, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Room for the margin that paint() adds at the start and for an equal gap at the end; the
        // columns take their width from this hint.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(DataGrid::kCellMargin * 2, 0);
    }
};

// The order of one column's cells: numbers (with a sign, unit or currency,
// in English, German or Arabic writing) by value, before any other text;
// texts by their UTF-16 code units. A strict weak order, as stable_sort needs.
struct SortKey {
    // Empty when the cell does not read as a number.
    std::optional<double> number;
    QString text;

    // Cells "12", "abc" and "9" sort as 9, 12, abc. Descending order is the exact reverse, with
    // text before numbers.
    bool operator<(const SortKey &other) const
    {
        if (number.has_value() != other.number.has_value())
            return number.has_value();
        return number ? *number < *other.number : text < other.text;
    }
};

} // namespace

void DataGridModel::reset(const QStringList &columns, const QList<ReportRow> &rows)
{
    beginResetModel();
    _columns = columns;
    _rows = rows;
    endResetModel();
}

int DataGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_rows.size());
}

int DataGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_columns.size());
}

QVariant DataGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= _rows.size() || index.column() >= _columns.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        // The same text serves as tooltip, so a cell too narrow for its content can still be read
        // in full.
        const QString text = rowText(_rows.at(index.row()), _columns.at(index.column()));
        return _cellText ? _cellText(text) : text;
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeading | Qt::AlignVCenter);
    return {};
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= _columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    // The column key is turned into title case first, and that form is what gets translated.
    if (role == Qt::DisplayRole)
        return translatedKnownText(localizedTexts(nullptr),
                                   string_functions::convertToTitleCase(_columns.at(section)));
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeading | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

// Reorders _rows itself, so the order from before is gone until the next reset(). It compares the
// raw row texts, not the output of _cellText, so a display function does not affect the order.
void DataGridModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= _columns.size())
        return;
    const QString key = _columns.at(column);
    QStringList texts;
    texts.reserve(_rows.size());
    for (const ReportRow &row : std::as_const(_rows))
        texts << rowText(row, key);
    // One decimal point for the whole column: "1.234" next to "12,5" is German.
    const QChar point = number_text::decimalPointOf(texts);
    // Each cell is parsed once here rather than in every comparison, and its row travels with the
    // key through the sort.
    std::vector<std::pair<SortKey, ReportRow>> keyed;
    keyed.reserve(size_t(_rows.size()));
    for (qsizetype i = 0; i < _rows.size(); ++i)
        keyed.push_back({SortKey{number_text::readNumber(texts.at(i), point), texts.at(i)}, _rows.at(i)});
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Descending order swaps the operands instead of negating the result. A negated comparison
    // would call equal keys smaller than each other, which stable_sort does not allow; with the
    // swap, equal rows keep their current order in both directions.
    std::stable_sort(keyed.begin(), keyed.end(), [order](const auto &a, const auto &b) {
        return order == Qt::AscendingOrder ? a.first < b.first : b.first < a.first;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        _rows[qsizetype(i)] = std::move(keyed[i].second);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

DataGrid::DataGrid(const QString &searchLabel, QWidget *parent)
    : QWidget(parent), _search(new SearchField(searchLabel, this)), _table(new QTableView(this)),
      _model(new DataGridModel(this))
{
    setObjectName(QStringLiteral("dataGrid"));
    _table->setObjectName(QStringLiteral("dataGridTable"));
    _table->setModel(_model);
    _table->setItemDelegate(new RowLineDelegate(_table));
    _table->setSelectionMode(QAbstractItemView::NoSelection);
    _table->setSelectionBehavior(QAbstractItemView::SelectRows);
    _table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _table->setShowGrid(false);
    _table->setWordWrap(true);
    _table->setSortingEnabled(false); // two-state sorting of our own below
    _table->verticalHeader()->hide();
    _table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    _table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    QHeaderView *header = _table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    const Qt::ScrollBarPolicy bars = platform::isDesktop() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    _table->setHorizontalScrollBarPolicy(bars);
    _table->setVerticalScrollBarPolicy(bars);
    _table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    _table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(header, &QHeaderView::sectionClicked, this, &DataGrid::headerClicked);
    // Runs for typed text and for text that setSearchText() puts into the field, so
    // searchTextChanged is emitted in both cases.
    connect(_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        setSearchText(text);
        emit searchTextChanged(text);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(_search);
    layout->addWidget(_table, 1);
}

void DataGrid::setRows(const QList<ReportRow> &rows)
{
    _allRows = rows;
    rebuild();
}

void DataGrid::setHiddenColumns(const QStringList &keys)
{
    _hidden = keys;
    rebuild();
}

// The texts on show depend on this function, so the grid is rebuilt, which also drops the current
// sort.
void DataGrid::setCellText(DataGridModel::CellText cellText)
{
    _model->setCellText(std::move(cellText));
    rebuild();
}

void DataGrid::setSearchText(const QString &text)
{
    if (text == _searchText)
        return;
    // Stored before the field is updated: setText() calls back into this method through
    // textChanged, and the check above then ends the nested call. Otherwise the grid would be
    // rebuilt twice.
    _searchText = text;
    if (_search->text() != text)
        _search->setText(text);
    rebuild();
}

void DataGrid::hideSearch()
{
    _search->hide();
}

// Called after every change of rows, search text, hidden columns or cell function. An empty report
// has no columns; a search without hits keeps them, because they come from _allRows. A key missing
// from the first row gets no column.
void DataGrid::rebuild()
{
    // Columns from the first row of the whole report, not of the rows on show.
    const QStringList columns = _allRows.isEmpty() ? QStringList() : rowKeys(_allRows.first());
    _model->reset(columns, filterRows(_allRows, _searchText));
    // Sets each column either way, so one that has left the hidden list shows again.
    for (int i = 0; i < columns.size(); ++i)
        _table->setColumnHidden(i, _hidden.contains(columns.at(i)));
    // No column is sorted now, so the next header click starts ascending whatever _sortOrder still
    // holds.
    _sortColumn = -1;
    _table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void DataGrid::headerClicked(int section)
{
    if (!_sortable)
        return;
    // Clicks on column 2 give ascending, descending, ascending and so on; a click on another
    // column starts again with ascending.
    _sortOrder = (section == _sortColumn && _sortOrder == Qt::AscendingOrder) ? Qt::DescendingOrder
                                                                              : Qt::AscendingOrder;
    _sortColumn = section;
    _model->sort(section, _sortOrder);
    _table->horizontalHeader()->setSortIndicator(section, _sortOrder);
}

// The position in the model, hidden columns included, or -1 for an unknown key.
int DataGrid::columnOf(const QString &key) const
{
    return int(_model->columns().indexOf(key));
}

// Returns the texts as displayed, after filter, sort and cell function. An unknown key gives an
// empty list, as does a grid without rows.
QStringList DataGrid::columnTexts(const QString &key) const
{
    QStringList texts;
    const int column = columnOf(key);
    if (column < 0)
        return texts;
    for (int row = 0; row < _model->rowCount(); ++row)
        texts << _model->index(row, column).data().toString();
    return texts;
}
