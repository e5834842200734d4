/*
 * Shows the report rows of one date as a table or as a list of cards, with a switch between the
 * two and a refresh button. A load runs as a coroutine on the shared controller and ends in
 * showResult, which shows either a message or the rows. The rows are built from the controller's
 * model each time, so switching the view needs no new load. The view mode and the search text live
 * in the controller too, which carries them over a switch or a refresh.
 */
#include "app/ui/view/operator/operator_drilldown_date_report_view.h"

#include "app/controller/operator/operator_report_controller.h"
#include "app/core/registry.h"
#include "app/helpers/string_functions.h"
#include "app/ui/view/operator/operator_drilldown_month_report_view.h"
#include "app/ui/widget/app_bar_button.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/data_grid.h"
#include "app/ui/widget/label_value_card.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/report_status_area.h"
#include "app/ui/widget/search_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

Q_LOGGING_CATEGORY(lcDateView, "brevalo.operator_report.view")

ReportRow titledCells(const ReportRow &row, const std::function<bool(int, const QString &)> &keep)
{
    // The filter sees the key as the server row has it; only the cells kept get the converted
    // title.
    ReportRow cells;
    for (int i = 0; i < row.size(); ++i)
        if (keep(i, row[i].key))
            cells.append({string_functions::convertToTitleCase(row[i].key), row[i].text});
    return cells;
}

} // namespace

OperatorDrillDownDateReportView::OperatorDrillDownDateReportView(const QString &date, const QString &title,
                                                                 QWidget *parent)
    : QWidget(parent), _date(date), _title(title),
      _controller(core::Registry::findShared<OperatorReportController>()), _body(new ReportStatusArea),
      _switch(new QToolButton)
{
    setObjectName(QStringLiteral("operatorDateView"));
    auto *heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("dateViewTitle"));
    heading->setTextFormat(Qt::PlainText);
    QFont font = heading->font();
    font.setPixelSize(15);
    heading->setFont(font);
    _switch->setObjectName(QStringLiteral("viewSwitch"));
    _switch->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    _switch->setAutoRaise(true);
    QFont small = _switch->font();
    small.setPixelSize(12);
    _switch->setFont(small);
    _switch->setIconSize(QSize(14, 14));
    connect(_switch, &QToolButton::clicked, this, &OperatorDrillDownDateReportView::toggleView);
    _refresh = appBarButton(QStringLiteral("refreshButton"), MaterialGlyph::refresh,
                            &AppLocalizations::syncWithServer);
    connect(_refresh, &QToolButton::clicked, this, &OperatorDrillDownDateReportView::refresh);

    auto *column = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(heading, 1);
    bar->addWidget(_switch);
    bar->addWidget(_refresh);
    column->addLayout(bar);
    auto *sides = new QHBoxLayout;
    sides->setContentsMargins(10, 0, 10, 0);
    sides->addWidget(_body);
    column->addLayout(sides, 15);
    column->addSpacing(10);
    setMinimumSize(640, 420);
    paintSwitch();
    // Comes last: the coroutine starts at once and may run through to showResult before load
    // returns, so the body and the switch must be in place.
    load(true);
}

OperatorDrillDownDateReportView::~OperatorDrillDownDateReportView()
{
    // The search ends with the view; the mode stays for the next one.
    _controller->searchText.set(QString());
}

bool OperatorDrillDownDateReportView::isSubtitleKey(const QString &key)
{
    // Built once and matched exactly, case included. These keys decide whether a cell goes to the
    // subtitle or to the children.
    static const QStringList keys{QStringLiteral("begin_time"),      QStringLiteral("text"),
                                  QStringLiteral("location_name"),   QStringLiteral("datapoint_type"),
                                  QStringLiteral("event_name"),      QStringLiteral("device_name"),
                                  QStringLiteral("status_accepted"), QStringLiteral("status_completed"),
                                  QStringLiteral("status_ended")};
    return keys.contains(key);
}

QString OperatorDrillDownDateReportView::buildTitle(const ReportRow &row)
{
    // An empty row has no front cell to read, so its card gets an empty title.
    if (row.isEmpty())
        return {};
    return string_functions::convertToTitleCase(row.front().key) + QStringLiteral(": ") + row.front().text;
}

ReportRow OperatorDrillDownDateReportView::buildSubtitle(const ReportRow &row)
{
    // The position is ignored, so a first cell with a subtitle key shows in the title and here.
    // For the keys begin_time, id, text, the title takes begin_time, the subtitle begin_time and
    // text, and the children id.
    return titledCells(row, [](int, const QString &key) { return isSubtitleKey(key); });
}

ReportRow OperatorDrillDownDateReportView::buildChildren(const ReportRow &row)
{
    // The first cell is left out because the title already holds it.
    return titledCells(row, [](int i, const QString &key) { return i > 0 && !isSubtitleKey(key); });
}

void OperatorDrillDownDateReportView::paintSwitch()
{
    const AppLocalizations &texts = localizedTexts(this);
    // The button names the mode in force, not the one a click leads to.
    const bool grid = _controller->isGridView();
    _switch->setText(grid ? texts.gridView() : texts.cardView());
    _switch->setIcon(materialIcon(grid ? MaterialGlyph::gridOn : MaterialGlyph::viewDay,
                                  palette().color(QPalette::WindowText), 14));
}

void OperatorDrillDownDateReportView::toggleView()
{
    _controller->isGridView.set(!_controller->isGridView());
    paintSwitch();
    // While a load runs or a message shows there are no rows to rebuild. The new mode is still
    // stored, and showRows reads it when the rows arrive.
    if (_loaded && _body->shown() == ReportStatusArea::Shown::content)
        showRows();
}

void OperatorDrillDownDateReportView::refresh()
{
    load(false);
}

void OperatorDrillDownDateReportView::load(bool useCache)
{
    _body->showLoading();
    // The old widgets are forgotten before the wait, so nothing reaches for them while the loading
    // state is up.
    _cards = nullptr;
    _grid = nullptr;
    _loaded = false;
    // Each load takes the next number, and only the latest may show its result. If load 3 starts
    // while load 2 still waits, load 2 finds _pending at 3 and is dropped.
    const int pending = ++_pending;
    // All values come in as parameters, which are copied into the coroutine's frame. Captures
    // would live in the lambda object, which is gone at the end of this statement while the
    // coroutine may still be waiting. The shared pointer keeps the controller alive even if the
    // view closes first.
    [](QPointer<OperatorDrillDownDateReportView> self, std::shared_ptr<OperatorReportController> controller,
       QString date, bool useCache, int pending) -> QCoro::Task<> {
        bool failed = false;
        try {
            co_await controller->loadDateData(date, useCache);
        } catch (const std::exception &error) {
            qCWarning(lcDateView) << "Date drill-down failed:" << error.what();
            failed = true;
        }
        // Checked after the wait, since the view may have been destroyed meanwhile, which makes
        // the pointer null.
        if (self && self->_pending == pending)
            self->showResult(failed);
    }(this, _controller, _date, useCache, pending);
}

void OperatorDrillDownDateReportView::showResult(bool failed)
{
    // A failed load and a missing model read the same on screen; the cause of a failure goes to
    // the log only.
    if (failed || !_controller->drillDownModel())
        _body->showMessage(localizedTexts(this).noRecords());
    else
        showRows();
    _loaded = true;
    // Sent after a failure as well: it says that the load has ended, not that there are rows.
    emit loaded();
}

void OperatorDrillDownDateReportView::showRows()
{
    QList<ReportRow> rows;
    for (const boxstore::ValueMap &row : _controller->drillDownModel()->tableDataUpdated)
        rows.append(reportRowFromMap(row));
    const QString search = _controller->searchText();
    const QString label = localizedTexts(this).search();
    // Both are cleared first, so that just the one built below is set and the other stays null.
    _cards = nullptr;
    _grid = nullptr;
    SearchField *field = nullptr;
    if (_controller->isGridView()) {
        _grid = new DataGrid(label);
        _grid->setSortable(false);
        _grid->setRows(rows);
        _grid->setSearchText(search);
        // The rows are read under the report's title, in either view.
        _grid->table()->setAccessibleName(_title);
        field = _grid->searchField();
        _body->showContent(_grid);
    } else {
        _cards = new CardGrid([](int) { return 1; });
        _cards->showSearch(label);
        _cards->setSpacing(8);
        _cards->setListName(_title);
        for (const ReportRow &row : rows) {
            auto *card = new LabelValueCard(buildTitle(row), buildSubtitle(row), buildChildren(row));
            card->titleLabel()->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: bold;"));
            _cards->addCard(card, row);
        }
        _cards->setSearchText(search);
        field = _cards->searchField();
        _body->showContent(_cards);
    }
    // Filled before the signal is connected, so putting the earlier search back is not taken for
    // typing and written to the controller again.
    field->setText(search);
    connect(field, &QLineEdit::textChanged, this,
            [this](const QString &text) { _controller->searchText.set(text); });
}
