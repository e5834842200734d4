/*
 * Fills two dialogs of the chain: a building's counts and areas, and the searchable list of its
 * attributes. Both copy the Building they are given and ask the shared map controller for the
 * data, the first through the frame's load and the second through a coroutine of its own that
 * switches the frame's pages. The tiles and the button of the first open further dialogs, and its
 * "more" button leads to the second. The attributes are fetched once, and each change of the
 * search text rebuilds the rows from that copy.
 */
#include "app/ui/view/location/building_info_dialogs.h"
#include "app/ui/view/location/info_dialog_parts.h"

#include "app/controller/load_status.h"
#include "app/controller/location/building_map_controller.h"
#include "app/data/model/report_rows.h"
#include "app/data/record/json_codec.h"
#include "app/navigation/navigator.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/shimmer.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace info_parts;

BuildingInfoDialog::BuildingInfoDialog(Building building, QWidget *parent)
    : InfoDialogFrame(building.buildingName, cityLine(building), true, parent)
{
    setObjectName(QStringLiteral("BuildingInfoDialog"));
    // The fetch holds its own share of the controller, so the request does not depend on the
    // dialog staying open to keep the controller alive.
    auto map = controller();
    load<BuildingStructure>(
        [map, id = building.buildingId] { return map->getBuildingStructure(id); },
        [this, building](const BuildingStructure &structure) -> QWidget * {
            const AppLocalizations &t = localizedTexts(this);
            auto *more =
                new QPushButton(materialIcon(MaterialGlyph::infoOutline, Qt::black), t.moreInformation());
            more->setObjectName(QStringLiteral("moreInformation"));
            // The building is captured by value because this handler runs long after the
            // constructor's parameter is gone.
            connect(more, &QPushButton::clicked, this,
                    [building] { building_info::open(new BuildingInformationDialog(building)); });
            // The device and tower tiles carry an action that opens the next dialog. The floor and
            // room tiles get an empty one, as floors are reached through a tower and rooms through
            // a floor.
            return infoCard(
                leadingWidget(MaterialGlyph::business, t.building()), nullptr,
                {new CountTile(structure.buildingTotalDeviceCount, t.totalDevices(), true,
                               [structure, building] {
                                   // Mode 1 asks for the devices of a whole building, so the id
                                   // passed along has to be the building's.
                                   building_info::open(new DeviceTypeInfoDialog(structure.buildingId,
                                                                                structure.buildingName,
                                                                                buildingLine(building), 1));
                               }),
                 divider(),
                 row({new CountTile(structure.towerCount, t.tower(), true,
                                    [building] { building_info::open(new TowerInfoDialog(building)); }),
                      highlightInfo(structure.towerArea + QStringLiteral(" sq"), t.area())}),
                 divider(),
                 row({new CountTile(structure.floorCount, t.floor(), false, {}),
                      highlightInfo(structure.floorArea + QStringLiteral(" sq"), t.area())}),
                 divider(),
                 row({new CountTile(structure.roomCount, t.room(), false, {}),
                      highlightInfo(structure.roomArea + QStringLiteral(" sq"), t.area())}),
                 divider(), endingWidget(t.owner(), structure.currentOwner),
                 endingWidget(t.manager(), structure.currentPropertyManager), divider(), more});
        });
}

boxstore::ValueMap BuildingInformationDialog::filteredData(const boxstore::ValueMap &entries,
                                                           const QString &searchText)
{
    // An empty search box means no filter at all, so the whole list comes back unchanged.
    if (searchText.isEmpty())
        return entries;
    const QString term = sentenceCase(searchText);
    boxstore::ValueMap kept;
    // Keys are matched in the form label() shows them, with blanks for underscores, so
    // "postal_code" is searched as the words on screen. Values are not searched, and the entries
    // kept stay in their order.
    for (const auto &entry : entries)
        if (sentenceCase(entry.key.toText().replace(QLatin1Char('_'), QLatin1Char(' '))).contains(term))
            kept.push_back(entry);
    return kept;
}

QString BuildingInformationDialog::label(const QString &key)
{
    // replace() changes the string in place, so it works on a copy of the constant key.
    return sentenceCase(QString(key).replace(QLatin1Char('_'), QLatin1Char(' ')));
}

BuildingInformationDialog::BuildingInformationDialog(Building building, QWidget *parent)
    : InfoDialogFrame(building.buildingName, cityLine(building), false, parent)
{
    setObjectName(QStringLiteral("BuildingInformationDialog"));
    auto map = controller();
    // Shown before the coroutine starts, so the dialog has its loading page for as long as the
    // request is awaited.
    showLoading(new ShimmerBox);
    // What the coroutine needs is passed as parameters, which are copied into its frame. Captures
    // would live in the temporary lambda, which is gone once the constructor moves on, while the
    // coroutine may still be waiting.
    [](QPointer<BuildingInformationDialog> self, std::shared_ptr<BuildingMapController> map,
       qint64 id) -> QCoro::Task<> {
        try {
            const BuildingInformation information = co_await map->getBuildingInformation(id);
            // The dialog can be closed and deleted during the wait; the guarded pointer is null
            // then and nothing is built.
            if (!self)
                co_return;
            auto *box = new QWidget;
            auto *column = new QVBoxLayout(box);
            auto *search = new QLineEdit;
            search->setObjectName(QStringLiteral("attributeSearch"));
            search->setPlaceholderText(localizedTexts(self).search());
            // The matching rows stand at the top of the scroll area; the
            // stretch below them takes what height is left.
            auto *area = new QWidget;
            auto *areaColumn = new QVBoxLayout(area);
            areaColumn->setContentsMargins(0, 0, 0, 0);
            auto *rows = new QWidget;
            rows->setObjectName(QStringLiteral("attributeRows"));
            auto *rowsColumn = new QVBoxLayout(rows);
            rowsColumn->setContentsMargins(0, 0, 0, 0);
            areaColumn->addWidget(rows);
            areaColumn->addStretch(1);
            auto *scroll = new QScrollArea;
            scroll->setWidgetResizable(true);
            scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            scroll->setWidget(area);
            column->addWidget(search);
            column->addWidget(scroll, 1);
            // The entries are copied into the closure, which lets every keystroke filter the full
            // list again without another request.
            const auto fill = [rows, rowsColumn, entries = information.dpDataArray](const QString &term) {
                // Only direct children are listed: what lies inside a row is deleted with it, so a
                // recursive list would hold pointers already freed. Deleting a row also takes it
                // out of the layout.
                for (QWidget *old : rows->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                    delete old;
                for (const auto &entry : filteredData(entries, term)) {
                    const boost::json::value value = record::json::fromValue(entry.value);
                    // A null value leaves its label in the list with an empty text beside it.
                    const QString shown = value.is_null() ? QString() : jsonValueText(value);
                    rowsColumn->addWidget(endingWidget(label(entry.key.toText()), shown));
                    rowsColumn->addWidget(divider());
                }
                // The new rows did not exist when the dialog was last given its light look, so
                // they need it here after each fill.
                keepLightLook(rows);
            };
            // With the box as context, the connection ends when the box is deleted, and the row
            // pointers in the closure are not used after that.
            QObject::connect(search, &QLineEdit::textChanged, box, fill);
            // Setting up the search field emits no change, so the first full list has to be filled
            // in by hand.
            fill(QString());
            // No second scroll area: only the rows scroll, and the search field stays in place
            // above them.
            self->showContent(box, false);
        } catch (const std::exception &error) {
            // A failure can also arrive after the dialog has closed, when there is nowhere to show
            // it.
            if (self)
                self->showError(load_status::messageOf(error));
        }
    }(this, map, building.buildingId);
}
