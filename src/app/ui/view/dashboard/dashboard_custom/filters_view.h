#pragma once

// The interactive dashboard's filter panel: the "Filters" heading, one row
// per level of the building (building, property, tower, floor, room) and per
// classification (building part, general distribution), each with its icon,
// its label (on windows wider than 1600 pixels) and its dropdown, then
// Submit and Details. Every choice goes straight into the controller, whose
// workers empty and refill the lower levels; the panel keeps nothing of its
// own. A dropdown is hidden while its list is empty and opens only with a
// real entry besides the placeholder (the building's always).
//
// When the building list could not be loaded, the panel shows the failure's
// message under its buttons with a button that asks for the list again;
// both stay while it asks.

#include "app/ui/view/dashboard/dashboard_custom/filter_rows.h"

#include <QFrame>

#include <array>
#include <memory>

class AppLocalizations;
class BoxedButton;
class DashboardController;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

class DashboardFilters : public QFrame {
    Q_OBJECT
public:
    static constexpr int kRowCount = dashboard_filters::kRowCount;
    // Wider windows than this show the row labels.
    static constexpr int kWideAbove = 1600;

    explicit DashboardFilters(std::shared_ptr<DashboardController> controller, QWidget *parent = nullptr);

    // Labels beside the icons and the wider label column (window wider than 1600).
    void setWide(bool wide);
    bool isWide() const { return _wide; }

    // Rows: 0 building, 1 property, 2 tower, 3 floor, 4 room, 5 building part, 6 general distribution.
    QComboBox *levelBox(int row) const { return _boxes[size_t(row)]; }
    QLabel *rowLabel(int row) const { return _labels[size_t(row)]; }
    QPushButton *submitButton() const;
    QPushButton *detailsButton() const;
    QLabel *startError() const { return _startError; }
    QPushButton *retryButton() const { return _retry; }

    // Calls onDetail and opens the details dialog at once.
    void openDetails();

private:
    // Places the row's icon, label and dropdown.
    void addRow(int row, char16_t glyph, const QString &label, QComboBox *box);
    void retranslate();
    void showStartStatus();

    std::shared_ptr<DashboardController> _controller;
    QGridLayout *_table;
    std::array<QComboBox *, kRowCount> _boxes{};
    std::array<QLabel *, kRowCount> _labels{};
    BoxedButton *_submit;
    BoxedButton *_details;
    QWidget *_startRow;
    QLabel *_startError;
    QPushButton *_retry;
    QLabel *_heading = nullptr;
    bool _wide = false;
};
