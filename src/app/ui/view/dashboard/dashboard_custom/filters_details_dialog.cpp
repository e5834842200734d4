/*
 * Shows the chosen building levels and their meters in a dialog that stays live while it is open.
 * The constructor lays out fixed tables with empty labels and watches the controller; showLevels
 * then writes into those labels, while showMeters throws away and rebuilds the list of groups.
 * Both read everything afresh from the controller, so they can run in any order and as often as
 * needed. The reading methods at the end return the text on screen, finding rebuilt labels by
 * object name.
 */
#include "app/ui/view/dashboard/dashboard_custom/filters_details_dialog.h"

#include "app/controller/dashboard/dashboard_controller.h"
#include "app/ui/view/dashboard/dashboard_custom/filter_rows.h"
#include "app/ui/widget/boxed_button.h"
#include "app/ui/widget/clear_layout.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/material_icon_label.h"
#include "app/ui/widget/plain_label.h"
#include "platform/accessible_role.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *cellText(const QString &text, int pixelSize, bool bold = true)
{
    return plainLabel(text, pixelSize, bold);
}

// Taken off twice from the window's height, once for the top and once for the bottom.
constexpr int kInset = 100;

QFrame *card()
{
    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

// A row of cells in the given flex widths.
QFrame *tableRow(const QList<QWidget *> &cells, const QList<int> &flex, int height)
{
    // Cells are paired with flex by index, so flex needs at least as many entries as cells. Adding
    // a cell to the line makes the row its parent.
    auto *row = card();
    row->setFixedHeight(height);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(6, 0, 6, 0);
    for (int i = 0; i < cells.size(); ++i)
        line->addWidget(cells[i], flex[i]);
    return row;
}

} // namespace

DashboardDetailsDialog::DashboardDetailsDialog(std::shared_ptr<DashboardController> controller,
                                               QWidget *parent)
    : QDialog(parent), _controller(std::move(controller))
{
    setObjectName(QStringLiteral("dashboardDetailsDialog"));
    const AppLocalizations &texts = localizedTexts(parent);
    // Without a parent an assumed size stands in for the window: 1366 by 900 gives a dialog 683
    // wide and 900 - 200 = 700 high.
    const QSize window = parent ? parent->window()->size() : QSize(1366, 900);
    const int width = window.width() / 2;
    setFixedWidth(width);
    // Inset 100 from every side of the window.
    resize(width, qMax(300, window.height() - 2 * kInset));
    // The starting height is also the upper limit, and it never falls below 300: a window 450 high
    // would leave 250, so 300 is used.
    setMaximumHeight(qMax(300, window.height() - 2 * kInset));

    auto *outer = new QVBoxLayout(this);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("closeDetails"));
    close->setAutoRaise(true);
    close->setToolTip(texts.closeThisView());
    close->setIcon(materialIcon(MaterialGlyph::cancel, palette().color(QPalette::WindowText)));
    // The icon rejects and the button at the bottom accepts; both close the dialog, with different
    // result codes.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    outer->addWidget(close, 0, Qt::AlignRight);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setAlignment(Qt::AlignRight);

    // Area and meter counts per level.
    column->addWidget(tableRow({new QWidget, cellText(texts.area(), 12), cellText(texts.totalMeter(), 12),
                                cellText(texts.attachedMeter(), 12)},
                               {1, 1, 1, 1}, 30));
    auto *levels = card();
    auto *grid = new QGridLayout(levels);
    // The level number is also the filter row number for the icon and label, and the first index
    // into _values. showLevels has to list its rows in the same order.
    for (int level = 0; level < kLevelCount; ++level) {
        auto *head = new QWidget;
        auto *line = new QHBoxLayout(head);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(new MaterialIconLabel(dashboard_filters::glyph(level), 20));
        line->addWidget(cellText(dashboard_filters::label(texts, level), 10), 1);
        grid->addWidget(head, level, 0);
        for (int c = 0; c < 3; ++c) {
            // Created empty and kept, as showLevels only changes their text; column 0 of the grid
            // holds the heading, so value column c sits in grid column c + 1.
            _values[size_t(level)][size_t(c)] = cellText(QString(), 10);
            grid->addWidget(_values[size_t(level)][size_t(c)], level, c + 1);
        }
        grid->setRowMinimumHeight(level, 30);
    }
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);
    column->addWidget(levels);
    column->addSpacing(30);

    // The meters of the deepest chosen level.
    auto *metersCard = card();
    metersCard->setFixedHeight(36);
    auto *metersLine = new QHBoxLayout(metersCard);
    _meters = cellText(QString(), 12);
    _meters->setObjectName(QStringLiteral("metersLine"));
    metersLine->addStretch(1);
    metersLine->addWidget(_meters);
    column->addWidget(metersCard);
    column->addWidget(
        tableRow({cellText(texts.name(), 12), cellText(texts.space(), 12), cellText(texts.purpose(), 12)},
                 {6, 1, 2}, 30));
    auto *list = new QScrollArea;
    list->setObjectName(QStringLiteral("meterList"));
    // A stop of its own, to scroll by keys: read as the list of meters it is.
    accessible_role::set(list, QAccessible::List);
    list->setAccessibleName(texts.meters());
    // Fixed width, 40 less than the dialog but at least 100: a dialog of 683 gives a list of 643.
    list->setFixedSize(qMax(100, width - 40), 200);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setWidgetResizable(true);
    // Holds the group cards; showMeters empties and refills its layout, and the title and name
    // lookups search below this widget.
    _groups = new QWidget;
    _groupColumn = new QVBoxLayout(_groups);
    _groupColumn->setContentsMargins(0, 0, 0, 0);
    list->setWidget(_groups);
    column->addWidget(list, 0, Qt::AlignRight);

    auto *closeButton = new BoxedButton(texts.close());
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(closeButton, 0, Qt::AlignRight);
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    // The dialog's body: its controls are the stops.
    scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll, 1);

    auto &c = *_controller;
    // One handler serves the building structure and all five selections, because showLevels
    // rewrites the whole table anyway.
    const auto levelsChanged = [this](const auto &) { showLevels(); };
    c.selectedBuilding.watch(this, levelsChanged);
    c.buildingStructure.watch(this, levelsChanged);
    c.selectedProperty.watch(this, levelsChanged);
    c.selectedTower.watch(this, levelsChanged);
    c.selectedFloor.watch(this, levelsChanged);
    c.selectedRoom.watch(this, levelsChanged);
    c.devices.watch(this, [this](const auto &) { showMeters(); });
    c.deviceGroups.watch(this, [this](const auto &) { showMeters(); });
    // Fills the table and the list from the present state, so the dialog does not open empty when
    // a selection was made earlier.
    showLevels();
    showMeters();
}

// Builds all rows first and then writes every cell, so a level that is no longer chosen is blanked
// rather than left with old numbers.
void DashboardDetailsDialog::showLevels()
{
    const auto &c = *_controller;
    const auto &structure = *c.buildingStructure();
    const auto number = [](qint64 n) { return QString::number(n); };
    using Row = std::array<QString, 3>;
    // An id of 0 means that nothing is chosen at that level. For the building this hides only the
    // two counts; its area is written as the structure gives it.
    const bool building = c.selectedBuilding()->buildingId != 0;
    const auto &property = *c.selectedProperty();
    const auto &tower = *c.selectedTower();
    const auto &floor = *c.selectedFloor();
    const auto &room = *c.selectedRoom();
    // Each row holds area, total count and attached count, matching the column headings. For an
    // unchosen level Row{} gives three empty strings.
    const std::array<Row, kLevelCount> rows{
        Row{structure.buildingArea,
            building ? number(structure.buildingTotalAccumulatedDeviceCount) : QString(),
            building ? number(structure.buildingDeviceCount) : QString()},
        property.propertyId == 0
            ? Row{}
            : Row{property.propertyArea, number(property.propertyTotalAccumulatedDeviceCount),
                  number(property.propertyDeviceCount)},
        tower.towerId == 0 ? Row{}
                           : Row{tower.towerArea, number(tower.towerTotalAccumulatedDeviceCount),
                                 number(tower.towerAccumulatedDeviceCount)},
        floor.floorId == 0 ? Row{}
                           : Row{floor.floorArea, number(floor.floorTotalAccumulatedDeviceCount),
                                 number(floor.floorAccumulatedDeviceCount)},
        room.roomId == 0 ? Row{}
                         : Row{room.roomArea, number(room.roomTotalAccumulatedDeviceCount),
                               number(room.roomAccumulatedDeviceCount)}};
    for (size_t level = 0; level < rows.size(); ++level)
        for (size_t column = 0; column < 3; ++column)
            _values[level][column]->setText(rows[level][column]);
}

// The count in the heading comes from devices and the cards from deviceGroups. These are two
// separate values of the controller, which is why a change of either one runs this method.
void DashboardDetailsDialog::showMeters()
{
    const AppLocalizations &texts = localizedTexts(this);
    _meters->setText(QStringLiteral("%1 (%2)").arg(texts.meters()).arg(_controller->devices().size()));
    clearLayout(_groupColumn);
    const auto &groups = _controller->deviceGroups();
    // No groups leaves only the stretch; otherwise the first entry is used, with one card for each
    // type in it.
    if (!groups.empty()) {
        for (const auto &[type, devices] : *groups.front()) {
            auto *group = card();
            group->setObjectName(QStringLiteral("meterGroup"));
            auto *rows = new QVBoxLayout(group);
            auto *title = cellText(QStringLiteral("%1 (%2)").arg(type).arg(devices.size()), 12);
            title->setObjectName(QStringLiteral("groupTitle"));
            rows->addWidget(title);
            for (const Device &device : devices) {
                auto *name = cellText(device.dpName, 12, false);
                name->setObjectName(QStringLiteral("deviceName"));
                // The same flex as the heading row, 6 : 1 : 2, keeps the columns roughly in line:
                // the name takes six ninths of the width.
                QFrame *row = tableRow(
                    {name, cellText(device.percentage, 12, false), cellText(device.purposeName, 12, false)},
                    {6, 1, 2}, 35);
                row->setFrameShape(QFrame::Box);
                rows->addWidget(row);
            }
            _groupColumn->addWidget(group);
        }
    }
    // Keeps the cards at the top when they do not fill the list.
    _groupColumn->addStretch(1);
}

// The indexes are not checked: level must be below kLevelCount and column 0 to 2, for area, total
// and attached meters. An unchosen level gives an empty string.
QString DashboardDetailsDialog::value(int level, int column) const
{
    return _values[size_t(level)][size_t(column)]->text();
}

QString DashboardDetailsDialog::metersLine() const
{
    return _meters->text();
}

QStringList DashboardDetailsDialog::groupTitles() const
{
    QStringList titles;
    // Searches all depths below _groups for the name set in showMeters, so renaming the label
    // there would leave this list empty.
    for (auto *label : _groups->findChildren<QLabel *>(QStringLiteral("groupTitle")))
        titles << label->text();
    return titles;
}

// One name per device row across all groups, without the group it belongs to; a device listed in
// two groups appears twice.
QStringList DashboardDetailsDialog::deviceNames() const
{
    QStringList names;
    for (auto *label : _groups->findChildren<QLabel *>(QStringLiteral("deviceName")))
        names << label->text();
    return names;
}
