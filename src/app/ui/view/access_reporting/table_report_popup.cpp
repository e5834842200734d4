#include "app/ui/view/access_reporting/table_report_popup.h"

#include "app/core/registry.h"
#include "app/data/model/access_reporting/access_reporting_model.h"
#include "app/navigation/navigator.h"

#include <QScrollArea>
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
    column->addWidget(_header);
    column->addWidget(_data);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(false);
    scroll->setWidget(content);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
