#pragma once

// The details of the dashboard's chosen levels: the area, total and
// attached meter counts of the building, property, tower, floor and room
// (empty for a level not chosen, but for the building's area), the number of
// meters of the deepest chosen level, and those meters grouped by meter type
// with their name, space share and purpose. Everything follows the
// controller, so the meters fill in when their answer arrives.

#include <QDialog>

#include <array>
#include <memory>

class DashboardController;
class QGridLayout;
class QLabel;
class QVBoxLayout;

class DashboardDetailsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLevelCount = 5;

    DashboardDetailsDialog(std::shared_ptr<DashboardController> controller, QWidget *parent);

    // The value of a level (0 building ... 4 room) in a column (0 area, 1 total, 2 attached).
    QString value(int level, int column) const;
    QString metersLine() const;
    // "type (count)" of each meter group shown.
    QStringList groupTitles() const;
    // The device names shown, in order.
    QStringList deviceNames() const;

private:
    void showLevels();
    void showMeters();

    std::shared_ptr<DashboardController> _controller;
    std::array<std::array<QLabel *, 3>, kLevelCount> _values{};
    QLabel *_meters;
    QWidget *_groups;
    QVBoxLayout *_groupColumn;
};
