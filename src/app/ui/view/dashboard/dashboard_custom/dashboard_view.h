#pragma once

// The interactive dashboard's body on a desktop: three columns in the ratio
// 4 : 2 : 2 (the annual and three three-year charts; the two distribution
// charts; the filter panel over the meter totals), a divider, and the footer
// with the customer logo, the window size, the dark-mode switch and the
// maker's logo. Each panel follows its report in the controller: an empty
// chart (or nothing) while there is none, the chart builder's drawing of the
// stored report, or the message of a failed load. On other platforms the
// body is a single sentence.
//
// Every chart keeps the least height its axes and legend need, and the
// reports scroll above the footer when the window is lower than that.
// Narrower than kColumnsFrom the panels stand one under the other at the
// page's width (the filters first, the meter totals last): three columns
// there would leave the charts a sliver each.

#include "app/controller/load_status.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class DashboardController;
class DashboardFilters;
class QBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ReportStatusArea;

namespace charts {
class TooltipBehavior;
}

class DashboardView : public QWidget {
    Q_OBJECT
public:
    enum Panel {
        annualPanel,
        threeYear1Panel,
        threeYear2Panel,
        threeYear3Panel,
        distributionEnergyPanel,
        distributionGeneralPanel,
        kPanelCount
    };

    // The least width of the body for the three columns.
    static constexpr int kColumnsFrom = 1000;

    explicit DashboardView(QWidget *parent = nullptr);

    DashboardController &controller() const { return *_controller; }
    // Null off the desktop.
    DashboardFilters *filters() const { return _filters; }
    ReportStatusArea *panel(Panel which) const { return _panels[size_t(which)]; }
    // The meter totals as shown: "Key|total unit" per row (0 total usage, 1 by area).
    QStringList meterRows(int table) const;
    QLabel *meterMessage() const { return _meterMessage; }
    QLabel *sizeText() const { return _sizeText; }
    QWidget *customerLogo() const { return _logo; }
    // The scrolling area of the reports, and whether they stand in columns.
    QScrollArea *reportsScroll() const { return _scroll; }
    bool inColumns() const { return _inColumns; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildReports();
    // Puts the panels in three columns or one under the other.
    void arrange(bool columns);
    QWidget *buildFooter();
    QWidget *buildMeterCard();
    void showPanel(Panel which);
    // Every panel drawn again from the reports it shows (a theme or language switch).
    void redrawPanels();
    void showMeters();
    void showLogo();
    void followWindow();

    std::shared_ptr<DashboardController> _controller;
    std::array<charts::TooltipBehavior *, kPanelCount> _tooltips{};
    std::array<ReportStatusArea *, kPanelCount> _panels{};
    std::array<QVBoxLayout *, 2> _meterTables{};
    QLabel *_meterMessage = nullptr;
    std::array<QLabel *, 2> _meterHeadings{};
    DashboardFilters *_filters = nullptr;
    QLabel *_sizeText = nullptr;
    QWidget *_logo = nullptr;
    QPointer<QWidget> _watchedWindow;
    int _chartKeys = 0;
    QScrollArea *_scroll = nullptr;
    QBoxLayout *_arrangement = nullptr;
    QWidget *_leftCard = nullptr;
    std::array<QWidget *, 2> _distributionCards{};
    QWidget *_middleColumn = nullptr;
    QWidget *_rightColumn = nullptr;
    QScrollArea *_meterScroll = nullptr;
    bool _inColumns = true;
};
