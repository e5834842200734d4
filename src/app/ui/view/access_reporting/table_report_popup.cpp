#include "app/ui/view/access_reporting/table_report_popup.h"

#include "app/core/registry.h"
#include "app/data/model/access_reporting/access_reporting_model.h"
#include "app/navigation/navigator.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The application window a host belongs to: a drill-down dialog is a window of its own, but
// far too small to size the table from.
QWidget *applicationWindowOf(QWidget *host)
{
    QWidget *window = host ? host->window() : nullptr;
    while (window && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

} // namespace

PopupDialogWidget::PopupDialogWidget(const QString &name, BuildReport buildReport, QWidget *host)
    : QDialog(host ? host->window() : nullptr), _close(new IconCloseButton)
{
    setObjectName(QStringLiteral("popupDialogWidget"));
    const QWidget *application = applicationWindowOf(host);
    const QSize windowSize = application ? application->size() : QSize(800, 600);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(_close, 0, Qt::AlignTrailing);
    _header = new TableHeaderCard(name, this);
    _data = new TableDataCard(std::move(buildReport), windowSize);
    // The rows stand beside the table's scroll bar (at the end of the line,
    // the left in Arabic): the header keeps the same room there, so that its
    // columns stand over theirs.
    auto *headerLine = new QHBoxLayout;
    headerLine->setContentsMargins(0, 0, 0, 0);
    headerLine->setSpacing(0);
    headerLine->addWidget(_header, 1);
    headerLine->addSpacing(_data->scrollArea()->verticalScrollBar()->sizeHint().width());
    column->addLayout(headerLine);
    column->addWidget(_data);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(false);
    scroll->setWidget(content);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Its close button is the stop; a click on empty space leaves the focus there.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    resize(content->sizeHint() + QSize(4, 4));
}

void PopupDialogWidget::showPopup()
{
    if (core::Registry::isRegistered<navigation::Navigator>())
        core::Registry::find<navigation::Navigator>().showDialog(
            this, navigation::Navigator::Dismiss::byOutsideClick);
    else
        show();
}

void PopupDialogWidget::rebuildRows()
{
    _data->rebuild();
}

namespace access_reporting {

QList<SummaryRow> monthRows(const AccessReportingModel *report)
{
    QList<SummaryRow> rows;
    const auto *points = report ? report->monthPoints() : nullptr;
    if (!points)
        return rows;
    for (const auto &point : *points)
        rows << SummaryRow{chart_values::text(point->x), chart_values::text(point->y),
                           chart_values::text(point->y1),
                           chart_values::text(difference(point->y, point->y1))};
    return rows;
}

QList<SummaryRow> hourRows(const AccessReportingModel *report)
{
    QList<SummaryRow> rows;
    const auto *points = report ? report->hourPoints() : nullptr;
    if (!points)
        return rows;
    for (const auto &point : *points) {
        const boxstore::Value in = sumOfValues(point->y0);
        const boxstore::Value out = sumOfValues(point->y1);
        rows << SummaryRow{chart_values::text(point->x), chart_values::text(in), chart_values::text(out),
                           chart_values::text(difference(in, out))};
    }
    return rows;
}

} // namespace access_reporting
