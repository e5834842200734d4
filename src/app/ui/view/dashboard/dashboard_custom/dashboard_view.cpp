/*
 * Builds the dashboard's widgets once and then keeps them in step with a shared controller. The
 * constructor creates the report area and the footer, watches each report, and draws whatever the
 * controller already holds. A changed report runs showPanel or showMeters, which rebuild the
 * contents of their own area and leave the frame around it in place. Width changes go through
 * resizeEvent to arrange, which only moves existing panels between layouts. The size text and the
 * filters' wide mode follow the top-level window instead, through an event filter. Off the desktop
 * only one label is built, so most member pointers stay null.
 */
#include "app/ui/view/dashboard/dashboard_custom/dashboard_view.h"

#include "app/controller/dashboard/dashboard_controller.h"
#include "app/core/registry.h"
#include "app/helpers/string_functions.h"
#include "app/l10n/language_follower.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/theme/settings_store.h"
#include "app/ui/view/dashboard/dashboard_custom/filters_view.h"
#include "app/ui/widget/charts.h"
#include "app/ui/widget/clear_layout.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/network_image_loader.h"
#include "app/ui/widget/plain_label.h"
#include "app/ui/widget/report_status_area.h"
#include "app/ui/widget/toggle_icon.h"
#include "boxstore/box.h"
#include "boxstore/box_error.h"
#include "charts/core/chart_view.h"
#include "charts/core/tooltip_behavior.h"
#include "platform/platform.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QtMath>

namespace {

constexpr int kFooterHeight = 35;
constexpr int kLogoHeight = 30;
// Five meter rows of 30 pixels fit in a table before it has to scroll.
constexpr int kMeterTableHeight = 150;
// Used only in the column arrangement; one under the other, the meter area takes the least height
// of its whole card.
constexpr int kMeterLeast = 180;

// The least heights of the panels.
struct Least {
    int annual;
    int threeYear;
    int distribution;
};
// In columns the left card needs at least 200 + 3 * 150 = 650 pixels for its charts, before
// dividers, spacing and margins. A lower window makes the reports scroll.
constexpr Least kInColumns{200, 150, 260};
constexpr Least kOneUnderTheOther{300, 240, 300};

// Returned without a parent; the layout or scroll area that takes the card in becomes its owner
// through the parent widget.
QFrame *borderedCard()
{
    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    return frame;
}

QFrame *divider(QFrame::Shape shape = QFrame::HLine)
{
    auto *line = new QFrame;
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// The panel of one report: its drawing, the placeholder while there is
// none (an empty chart, or nothing), or the message of a failed load.
template <class T, class Draw>
void showReport(ReportStatusArea *area, const LoadStatus<std::shared_ptr<const T>> &status, Draw draw,
                const std::function<QWidget *()> &placeholder)
{
    // An error wins over any value that is still stored. Success counts only with a report behind
    // both the outer value and the pointer in it; a success without one gets the placeholder, just
    // like a load that has not finished.
    if (status.is(LoadState::error))
        area->showMessage(status.message);
    else if (status.is(LoadState::success) && status.value && *status.value)
        area->showContent(draw(**status.value));
    else
        area->showContent(placeholder ? placeholder() : nullptr);
}

} // namespace

// The order matters: the tooltips come first because showPanel hands them to the chart builder,
// then the widgets, and only then the watchers and first drawings that write into those widgets.
DashboardView::DashboardView(QWidget *parent)
    : QWidget(parent), _controller(core::Registry::findShared<DashboardController>())
{
    setObjectName(QStringLiteral("DashboardView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // This early return leaves the arrangement, filters, size text, logo and meter tables null and
    // registers no watcher. The event handlers below therefore test their pointers before use.
    if (!platform::isDesktop()) {
        auto *only = plainLabel(
            localizedTexts(this).dashboardViewOnlySupportsInDesktopVersion() + QStringLiteral("."), 14);
        only->setObjectName(QStringLiteral("desktopOnly"));
        only->setAlignment(Qt::AlignCenter);
        only->setWordWrap(true);
        column->addWidget(only);
        return;
    }
    // One tooltip per panel, owned by the view rather than by a chart, so it outlives the charts
    // that each redraw replaces.
    for (auto &tooltip : _tooltips) {
        tooltip = new charts::TooltipBehavior(this);
        tooltip->header = QString();
        tooltip->canShowMarker = false;
    }
    // Stretch 1 gives the reports all the spare height; the divider and the footer keep their own.
    column->addWidget(buildReports(), 1);
    column->addWidget(divider());
    column->addWidget(buildFooter());

    auto &c = *_controller;
    // Each report has its own watcher, so one arriving report redraws its own panel and leaves the
    // other charts alone.
    c.annualEnergyReport.watch(this, [this](const auto &) { showPanel(annualPanel); });
    c.threeYearReport1.watch(this, [this](const auto &) { showPanel(threeYear1Panel); });
    c.threeYearReport2.watch(this, [this](const auto &) { showPanel(threeYear2Panel); });
    c.threeYearReport3.watch(this, [this](const auto &) { showPanel(threeYear3Panel); });
    c.distributionEnergyReport.watch(this, [this](const auto &) { showPanel(distributionEnergyPanel); });
    c.distributionGeneralReport.watch(this, [this](const auto &) { showPanel(distributionGeneralPanel); });
    c.metersPeriodReport.watch(this, [this](const auto &) { showMeters(); });
    c.logoUrl.watch(this, [this](const auto &) { showLogo(); });
    // The charts take their colours when drawn: a theme change draws them again.
    if (core::Locator::isRegistered<MyTheme>())
        connect(&core::Locator::get<MyTheme>(), &MyTheme::changed, this, &DashboardView::redrawPanels);
    // The controller is shared and may hold reports from before this view existed, so every panel
    // is drawn once now instead of waiting for a change.
    for (int i = 0; i < kPanelCount; ++i)
        showPanel(static_cast<Panel>(i));
    showMeters();
    showLogo();
    // The charts' empty texts and the meter headings come from the tables.
    l10n::followLanguage(this, [this] {
        // The headings are built once and have to be rewritten here, in the same order as
        // buildMeterCard: total usage, then usage by area. The rows are simply built again.
        const AppLocalizations &texts = localizedTexts(this);
        const std::array<QString, 2> headings{texts.totalUsage(), texts.totalUsageByArea()};
        for (size_t table = 0; table < 2; ++table)
            if (_meterHeadings[table])
                _meterHeadings[table]->setText(headings[table] + QStringLiteral(" :"));
        showMeters();
        // Later: the new direction reaches the window only after the new
        // locale, and a chart keeps the direction it was drawn in.
        QMetaObject::invokeMethod(
            this, [this] { redrawPanels(); }, Qt::QueuedConnection);
    });
}

// Creates every panel and card exactly once and leaves their placing to arrange, so a change of
// layout never has to rebuild a chart.
QWidget *DashboardView::buildReports()
{
    for (int i = 0; i < kPanelCount; ++i) {
        _panels[size_t(i)] = new ReportStatusArea;
        _panels[size_t(i)]->setObjectName(QStringLiteral("reportPanel%1").arg(i));
    }

    _leftCard = borderedCard();
    _leftCard->setObjectName(QStringLiteral("yearsCard"));
    auto *leftColumn = new QVBoxLayout(_leftCard);
    leftColumn->setContentsMargins(2, 2, 2, 2);
    // Spare height is shared 3 : 2 : 2 : 2, so the annual chart gets about a third of it and each
    // three-year chart about two ninths, as far as the least heights allow.
    leftColumn->addWidget(_panels[annualPanel], 3);
    for (Panel panel : {threeYear1Panel, threeYear2Panel, threeYear3Panel}) {
        leftColumn->addWidget(divider());
        leftColumn->addWidget(_panels[size_t(panel)], 2);
    }

    for (size_t card = 0; card < _distributionCards.size(); ++card) {
        auto *frame = borderedCard();
        frame->setObjectName(QStringLiteral("distributionCard%1").arg(card));
        auto *inside = new QVBoxLayout(frame);
        inside->setContentsMargins(2, 2, 2, 2);
        // Card 0 takes distributionEnergyPanel and card 1 the enumerator after it,
        // distributionGeneralPanel. The two must stay next to each other, in this order, in the
        // Panel enum.
        inside->addWidget(_panels[size_t(distributionEnergyPanel) + card]);
        _distributionCards[card] = frame;
    }

    // Shares the controller with this view, so both work on the same selection and reports.
    _filters = new DashboardFilters(_controller);
    _meterScroll = new QScrollArea;
    _meterScroll->setObjectName(QStringLiteral("meterScroll"));
    _meterScroll->setFrameShape(QFrame::NoFrame);
    _meterScroll->setWidgetResizable(true);
    _meterScroll->setWidget(buildMeterCard());
    // The totals are text to read, no control: neither they nor the areas
    // that scroll them take the focus (the wheel scrolls them still).
    _meterScroll->setFocusPolicy(Qt::NoFocus);

    // The two column widgets live as long as the view. In the narrow arrangement they are empty
    // and hidden, ready to be filled again.
    _middleColumn = new QWidget;
    new QVBoxLayout(_middleColumn);
    _middleColumn->layout()->setContentsMargins(0, 0, 0, 0);
    _rightColumn = new QWidget;
    new QVBoxLayout(_rightColumn);
    _rightColumn->layout()->setContentsMargins(0, 0, 0, 0);

    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("dashboardReports"));
    _arrangement = new QBoxLayout(QBoxLayout::LeftToRight, area);
    _arrangement->setContentsMargins(4, 4, 4, 4);
    _arrangement->setSpacing(4);
    // Has to follow the creation of all cards, the filters and the meter area, since arrange uses
    // each of them. Starting in columns matches the initial value of _inColumns; the first resize
    // to a narrower width switches over.
    arrange(true);

    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("reportsScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    // The content is always laid out to the viewport's width, so only vertical scrolling is
    // offered.
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setWidget(area);
    // The page's body: its controls are the stops, each brought into view as
    // it takes the focus; a click on empty space leaves the focus where it was.
    _scroll->setFocusPolicy(Qt::NoFocus);
    return _scroll;
}

// Can be called again at any time: it empties the three layouts, refills them for the wanted form
// and resets the least heights. Adding a widget to a layout also moves it to that layout's parent
// widget, which is how a card passes between a column and the reports area.
void DashboardView::arrange(bool columns)
{
    // Stored first, as resizeEvent compares against it to decide whether another arrangement is
    // needed.
    _inColumns = columns;
    // Every panel out of the layouts (the widgets stay), then in again where
    // it stands now.
    for (QLayout *layout :
         {static_cast<QLayout *>(_arrangement), _middleColumn->layout(), _rightColumn->layout()})
        while (QLayoutItem *item = layout->takeAt(0))
            delete item;
    auto *middle = static_cast<QVBoxLayout *>(_middleColumn->layout());
    auto *right = static_cast<QVBoxLayout *>(_rightColumn->layout());
    // The outer stretches 4 : 2 : 2 give the left card half the width. In the middle column, 2 : 2
    // : 1 leaves up to a fifth of the spare height empty below the two distribution cards.
    if (columns) {
        _arrangement->setDirection(QBoxLayout::LeftToRight);
        for (QWidget *card : _distributionCards)
            middle->addWidget(card, 2);
        middle->addStretch(1);
        right->addWidget(_filters);
        right->addWidget(_meterScroll, 1);
        _arrangement->addWidget(_leftCard, 4);
        _arrangement->addWidget(_middleColumn, 2);
        _arrangement->addWidget(_rightColumn, 2);
    } else {
        // No stretches here: the order of adding is the reading order, and the page scrolls when
        // the heights add up to more than the window.
        _arrangement->setDirection(QBoxLayout::TopToBottom);
        _arrangement->addWidget(_filters);
        _arrangement->addWidget(_leftCard);
        for (QWidget *card : _distributionCards)
            _arrangement->addWidget(card);
        _arrangement->addWidget(_meterScroll);
    }
    // In the narrow form no layout places the columns, yet they are still children of the reports
    // area and would lie over it if shown. The call stands after the adding because showing a
    // widget without a parent would open it as a window.
    _middleColumn->setVisible(columns);
    _rightColumn->setVisible(columns);
    // What each chart needs for its axes, titles and legend beside its
    // series; one under the other a chart may be as tall as it likes to be
    // read, so it takes more.
    const Least &least = columns ? kInColumns : kOneUnderTheOther;
    _panels[annualPanel]->setMinimumHeight(least.annual);
    for (Panel panel : {threeYear1Panel, threeYear2Panel, threeYear3Panel})
        _panels[size_t(panel)]->setMinimumHeight(least.threeYear);
    for (Panel panel : {distributionEnergyPanel, distributionGeneralPanel})
        _panels[size_t(panel)]->setMinimumHeight(least.distribution);
    // In a column of its own the meter totals scroll in what is left; one
    // under the other they show whole, and the page scrolls.
    _meterScroll->setMinimumHeight(columns ? kMeterLeast
                                           : _meterScroll->widget()->minimumSizeHint().height());
}

// Builds the frame of the totals only: a message line and two headed tables, all still empty.
// showMeters fills them and relies on the members set here.
QWidget *DashboardView::buildMeterCard()
{
    const AppLocalizations &texts = localizedTexts(this);
    auto *card = borderedCard();
    card->setObjectName(QStringLiteral("meterTotals"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(6, 0, 6, 6);
    column->setSpacing(0);
    column->addSpacing(25);
    _meterMessage = plainLabel(QString(), 12);
    _meterMessage->setObjectName(QStringLiteral("meterMessage"));
    _meterMessage->setWordWrap(true);
    column->addWidget(_meterMessage);
    const std::array<QString, 2> headings{texts.totalUsage(), texts.totalUsageByArea()};
    for (size_t table = 0; table < 2; ++table) {
        if (table == 1)
            column->addWidget(divider());
        auto *heading = plainLabel(headings[table] + QStringLiteral(" :"), 12, true);
        _meterHeadings[table] = heading;
        heading->setFixedHeight(30);
        column->addWidget(heading);
        // Each table scrolls by itself, so a long list in one does not push the other heading
        // away.
        auto *rows = new QScrollArea;
        rows->setFrameShape(QFrame::NoFrame);
        rows->setWidgetResizable(true);
        rows->setFixedHeight(kMeterTableHeight);
        rows->setFocusPolicy(Qt::NoFocus);
        auto *inside = new QWidget;
        _meterTables[table] = new QVBoxLayout(inside);
        _meterTables[table]->setContentsMargins(0, 0, 0, 0);
        _meterTables[table]->setSpacing(0);
        rows->setWidget(inside);
        column->addWidget(rows);
    }
    column->addStretch(1);
    return card;
}

// Makes the footer's fixed parts; the logo box and the size text stay empty until showLogo and
// followWindow fill them.
QWidget *DashboardView::buildFooter()
{
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("dashboardFooter"));
    footer->setFixedHeight(kFooterHeight);
    auto *line = new QHBoxLayout(footer);
    line->setContentsMargins(8, 0, 8, 0);
    line->setSpacing(0);

    // A lasting box for the logo: showLogo swaps its contents, while the opacity effect set here
    // on the box covers whatever it shows, busy bar or picture.
    _logo = new QWidget;
    _logo->setObjectName(QStringLiteral("customerLogo"));
    auto *opacity = new QGraphicsOpacityEffect(_logo);
    opacity->setOpacity(0.9);
    _logo->setGraphicsEffect(opacity);
    new QHBoxLayout(_logo);
    _logo->layout()->setContentsMargins(0, 0, 0, 0);
    line->addWidget(_logo);
    line->addStretch(1);

    _sizeText = plainLabel(QString(), 12);
    _sizeText->setObjectName(QStringLiteral("windowSize"));
    line->addWidget(_sizeText);
    line->addSpacing(10);
    line->addWidget(plainLabel(QStringLiteral("|"), 12));
    // A manual choice first turns the stored useSystemTheme setting off and then switches the
    // theme. When that write throws a BoxError, the switch is skipped and a warning is logged.
    auto *toggle =
        new ToggleIcon(settings_keys::darkMode, MyTheme::kDefaultDarkMode, [](boxstore::Box &box, bool val) {
            try {
                box.put(settings_keys::useSystemTheme, false);
                core::Locator::get<MyTheme>().switchTheme(val);
            } catch (const boxstore::BoxError &error) {
                qWarning().noquote() << "The theme could not be stored:" << error.what();
            }
        });
    toggle->setObjectName(QStringLiteral("darkModeToggle"));
    // Captures the toggle itself and uses it as the follower's context, so the tooltip is named
    // now and again on a language change without touching the view.
    const auto nameToggle = [toggle] { toggle->setToolTip(localizedTexts(toggle).darkMode()); };
    nameToggle();
    l10n::followLanguage(toggle, nameToggle);
    line->addWidget(toggle);
    line->addWidget(plainLabel(QStringLiteral("|"), 12));
    line->addSpacing(10);
    auto *maker = new QLabel;
    maker->setObjectName(QStringLiteral("makerLogo"));
    const QPixmap picture(QStringLiteral(":/assets/images/quenlith.png"));
    // The picture is fitted into 200 by 30 with its proportions kept: 400 by 120 becomes 100 by
    // 30, as the height is the tighter limit. If the resource cannot be loaded, the label stays
    // empty.
    if (!picture.isNull())
        maker->setPixmap(picture.scaled(200, kLogoHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    line->addWidget(maker);
    return footer;
}

// Draws one panel from the controller's present state, whatever that is, so it serves for the
// first drawing, a changed report and a redraw alike. The key joins the panel number to a counter
// shared by all panels: if the fourth drawing overall is of panel 1, its key is dashboard_1_4.
void DashboardView::showPanel(Panel which)
{
    auto &c = *_controller;
    ReportStatusArea *area = _panels[size_t(which)];
    const charts::TooltipBehavior *tooltip = _tooltips[size_t(which)];
    // A new key at every drawing, so a chart is never taken for the one it replaces.
    const QString key = QStringLiteral("dashboard_%1_%2").arg(int(which)).arg(++_chartKeys);
    // This and the next two lambdas capture locals by reference. That holds because showReport
    // calls them before this method returns; they must not be stored for later.
    const std::function<QWidget *()> emptyChart = [&] {
        DemoUsageModel empty;
        empty.basicWidgetId = BasicWidgetId::chart3; // a category x axis and a numeric y axis, no legend
        return charts::buildChart(tooltip, empty, std::monostate{}, this, key);
    };
    // Shared by the three three-year panels, whose reports have the same type. Only the first
    // chart of a report is drawn, together with its first sample data.
    const auto threeYear = [&](const ThreeYearReportModel &report) {
        return charts::buildChart(tooltip, *report.chartData.front(), report.chartSampleData.front(), this,
                                  key);
    };
    // The distribution charts get std::monostate in place of sample data, as the empty chart does.
    const auto distribution = [&](const DistributionEnergyReportModel &report) {
        return charts::buildChart(tooltip, *report.chartData.front(), std::monostate{}, this, key);
    };
    switch (which) {
    case annualPanel:
        showReport(
            area, c.annualEnergyReport(),
            [&](const AnnualEnergyReportModel &report) {
                return charts::buildChart(tooltip, *report.chartData.front(), report.chartSampleData.front(),
                                          this, key);
            },
            emptyChart);
        break;
    case threeYear1Panel:
        showReport(area, c.threeYearReport1(), threeYear, emptyChart);
        break;
    case threeYear2Panel:
        showReport(area, c.threeYearReport2(), threeYear, emptyChart);
        break;
    case threeYear3Panel:
        showReport(area, c.threeYearReport3(), threeYear, emptyChart);
        break;
    case distributionEnergyPanel:
        // The empty placeholder function makes showReport pass a null widget, so a distribution
        // panel without a report shows nothing instead of empty axes.
        showReport(area, c.distributionEnergyReport(), distribution, {});
        break;
    case distributionGeneralPanel:
    // A count and not a panel; the loops stop before it. It is listed so that the switch names
    // every enumerator.
    case kPanelCount:
        showReport(area, c.distributionGeneralReport(), distribution, {});
        break;
    }
}

void DashboardView::redrawPanels()
{
    // The same reports again, in a new theme or language: each chart stands
    // as it stood, without its entrance once more. A pie shows its slice
    // labels only once its slices stand, so a replayed entrance took them
    // off the screen at every theme switch.
    for (int i = 0; i < kPanelCount; ++i) {
        showPanel(static_cast<Panel>(i));
        // The cast gives null when the panel shows a message, nothing, or a widget of another
        // kind, and such a panel is skipped.
        if (auto *chart = qobject_cast<charts::ChartView *>(_panels[size_t(i)]->content()))
            chart->setAnimationsEnabled(false);
    }
}

// Rebuilds both tables from nothing for any state of the report, so loading and failed states also
// clear the rows of an earlier one.
void DashboardView::showMeters()
{
    const auto &status = _controller->metersPeriodReport();
    _meterMessage->setVisible(status.is(LoadState::error));
    showKnownText(_meterMessage, status.message);
    // The same test as in showReport: success alone is not enough, both the value and the report
    // it points to must be there.
    const bool shown = status.is(LoadState::success) && status.value && *status.value;
    for (size_t table = 0; table < 2; ++table) {
        QVBoxLayout *rows = _meterTables[table];
        clearLayout(rows);
        if (shown) {
            const MeterUsageData &report = **status.value;
            // Only the first entry of each list is shown, one row per name in it; an empty list
            // leaves the table without rows.
            const auto &tables = table == 0 ? report.totalUsage : report.totalUsageByArea;
            if (!tables.empty()) {
                for (const auto &[name, meter] : tables.front()) {
                    auto *row = new QWidget;
                    row->setObjectName(QStringLiteral("meterRow"));
                    row->setFixedHeight(30);
                    auto *cells = new QHBoxLayout(row);
                    cells->setContentsMargins(0, 0, 0, 0);
                    auto *key = plainLabel(string_functions::convertToTitleCase(name), 12);
                    // meterRows finds the two cells by these object names, so a change here has to
                    // be made there too.
                    key->setObjectName(QStringLiteral("meterKey"));
                    auto *value = plainLabel(meter.total + QLatin1Char(' ') + meter.valueUnit, 12);
                    value->setObjectName(QStringLiteral("meterValue"));
                    cells->addWidget(key, 1);
                    cells->addWidget(value, 1);
                    rows->addWidget(row);
                }
            }
        }
        // Takes up the height left over, so that a few rows stand at the top instead of being
        // spread over the table. It is added even when there are no rows.
        rows->addStretch(1);
    }
}

// Reads the totals back from the labels on screen rather than from the report. Off the desktop the
// table pointer is null and the list comes out empty; table has to be 0 or 1.
QStringList DashboardView::meterRows(int table) const
{
    QStringList shown;
    QVBoxLayout *rows = _meterTables[size_t(table)];
    for (int i = 0; rows && i < rows->count(); ++i) {
        QWidget *row = rows->itemAt(i)->widget();
        // The closing stretch is a layout item without a widget.
        if (!row)
            continue;
        shown << row->findChild<QLabel *>(QStringLiteral("meterKey"))->text() + QLatin1Char('|') +
                     row->findChild<QLabel *>(QStringLiteral("meterValue"))->text();
    }
    return shown;
}

// Replaces the contents of the logo box: a busy bar while no address is known, otherwise a label
// that the loader's callback fills with the picture or an error icon.
void DashboardView::showLogo()
{
    auto *layout = _logo->layout();
    clearLayout(layout);
    const QString address = _controller->logoUrl();
    if (address.isEmpty()) {
        auto *busy = new QProgressBar;
        busy->setObjectName(QStringLiteral("logoBusy"));
        // In Qt, equal minimum and maximum of 0 turn the bar into a busy indicator without a
        // percentage.
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setFixedSize(60, 6);
        layout->addWidget(busy);
        return;
    }
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("logoPicture"));
    picture->setFixedHeight(kLogoHeight);
    layout->addWidget(picture);
    // Decoded no higher than it is drawn, at the screen's ratio.
    const NetworkImageLoader::Box box{0, qCeil(kLogoHeight * picture->devicePixelRatioF())};
    NetworkImageLoader::load(
        QUrl(address), box, true, picture, [picture](const NetworkImageLoader::Result &result) {
            const QImage &image = result.image;
            // On failure the label shows an error icon 24 pixels high, with the described reason
            // as its tooltip. The failed and loaded properties record on the label how the load
            // ended.
            if (image.isNull()) {
                picture->setPixmap(materialPixmap(MaterialGlyph::errorOutline,
                                                  picture->palette().color(QPalette::WindowText),
                                                  kLogoHeight - 6, picture->devicePixelRatioF()));
                picture->setToolTip(NetworkImageLoader::describe(result.failure, localizedTexts(picture)));
                picture->setProperty("failed", true);
                return;
            }
            picture->setPixmap(
                QPixmap::fromImage(image.scaledToHeight(kLogoHeight, Qt::SmoothTransformation)));
            picture->setProperty("loaded", true);
        });
}

// The top-level window is looked up on showing because the view may be put into another parent
// after construction.
void DashboardView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followWindow();
}

void DashboardView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Null off the desktop, and also for any resize that comes before buildReports has run.
    if (!_arrangement)
        return;
    // Measures the view's own width, not the window's, and rearranges only when the limit is
    // crossed: 999 to 1000 switches to columns, 1000 to 1200 does nothing.
    if (const bool columns = width() >= kColumnsFrom; columns != _inColumns)
        arrange(columns);
}

// Only listens: the window's resize is passed on to the base class and not swallowed.
bool DashboardView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _watchedWindow && event->type() == QEvent::Resize)
        followWindow();
    return QWidget::eventFilter(watched, event);
}

// Moves the event filter to the present top-level window if it has changed, then takes over its
// size. Calling it repeatedly is harmless, as the filter is installed only on a change.
void DashboardView::followWindow()
{
    QWidget *shell = window();
    if (shell != _watchedWindow) {
        // The member is a QPointer, so a window destroyed in the meantime reads as null and is not
        // touched.
        if (_watchedWindow)
            _watchedWindow->removeEventFilter(this);
        _watchedWindow = shell;
        shell->installEventFilter(this);
    }
    const QSize size = shell->size();
    if (_sizeText)
        _sizeText->setText(QStringLiteral("%1 * %2").arg(size.width()).arg(size.height()));
    // The filters go by the window's width, and a width of exactly kWideAbove still counts as
    // narrow.
    if (_filters)
        _filters->setWide(size.width() > DashboardFilters::kWideAbove);
}
