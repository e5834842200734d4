/*
 * Three dialogs lead down from a building to its towers, a tower's floors and a floor's rooms.
 * Each constructor hands load two functions: one that fetches by id through the controller, and
 * one that turns the result into a list of cards. Count tiles on a card open the next level or a
 * DeviceTypeInfoDialog. The records travel down by value from dialog to dialog, so each level has
 * the ids and names of those above it.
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

TowerInfoDialog::TowerInfoDialog(Building building, QWidget *parent)
    : InfoDialogFrame(building.buildingName, cityLine(building), true, parent)
{
    setObjectName(QStringLiteral("TowerInfoDialog"));
    auto map = controller();
    // The fetch captures just the controller and the id, while the second function also captures
    // this for the localized texts, so it may only run while the dialog exists. The building is
    // copied into it because the constructor's parameter is gone once the constructor returns.
    load<TowerInformation>(
        [map, id = building.buildingId] { return map->getTowerInformation(id); },
        [this, building](const TowerInformation &information) -> QWidget * {
            const AppLocalizations &t = localizedTexts(this);
            QList<SpaceCard> cards;
            // Numbers follow the order of the received list and are not ids: the first card is
            // headed with 1 and the second with 2, as number++ hands out the value before raising
            // it.
            int number = 1;
            for (const Tower &tower : information.towers) {
                const QString line = buildingLine(building);
                // Makes a click handler for a given mode. The inner function holds its own copies
                // of the tower, line and mode, so it stays valid after this pass of the loop and
                // after the result is gone. The total tile uses devices(2) and the device tile
                // devices(0): same tower and line, different mode.
                const auto devices = [tower, line](int mode) {
                    return [tower, line, mode] {
                        building_info::open(
                            new DeviceTypeInfoDialog(tower.towerId, tower.towerName, line, mode));
                    };
                };
                cards.append({MaterialGlyph::domain,
                              t.tower() + QLatin1Char(' ') + QString::number(number++),
                              tower.towerName,
                              {new CountTile(tower.towerTotalDeviceCount, t.totalDevices(), true, devices(2)),
                               divider(),
                               row({new CountTile(tower.towerDeviceCount, t.device(), true, devices(0)),
                                    highlightInfo(tower.towerArea + QStringLiteral(" sq"), t.area())}),
                               divider(),
                               row({new CountTile(tower.floorCount, t.floor(), true,
                                                  [building, tower] {
                                                      // The next dialog needs the whole building as well
                                                      // as the tower, since it fetches by both ids and
                                                      // shows names from both. The room count further down
                                                      // has no handler: RoomInfoDialog needs a floor, and
                                                      // none is chosen at this level.
                                                      building_info::open(
                                                          new FloorInfoDialog(building, tower));
                                                  }),
                                    highlightInfo(tower.floorArea + QStringLiteral(" sq"), t.area())}),
                               divider(),
                               row({new CountTile(tower.roomCount, t.room(), false, {}),
                                    highlightInfo(tower.roomArea + QStringLiteral(" sq"), t.area())}),
                               divider(), endingWidget(t.owner(), tower.towerCurrentOwner),
                               endingWidget(t.manager(), tower.towerCurrentPropertyManager)}});
            }
            return spaceCards(cards);
        });
}

FloorInfoDialog::FloorInfoDialog(Building building, Tower tower, QWidget *parent)
    : InfoDialogFrame(tower.towerName, buildingLine(building), true, parent)
{
    setObjectName(QStringLiteral("FloorInfoDialog"));
    auto map = controller();
    // A floor list is fetched by building id and tower id together, so both are captured.
    load<FloorInformation>(
        [map, id = building.buildingId, towerId = tower.towerId] {
            return map->getFloorInformation(id, towerId);
        },
        [this, building, tower](const FloorInformation &information) -> QWidget * {
            const AppLocalizations &t = localizedTexts(this);
            QList<SpaceCard> cards;
            int number = 1;
            for (const Floor &floor : information.floors) {
                // The two device tiles of a card open the same dialog for the same floor but with
                // different lines under its name: the total tile passes the building's line with
                // mode 2, the device tile a line that begins with the tower's name with mode 0.
                // Keep each line with its own mode when changing them.
                const QString total = buildingLine(building);
                const QString withTower =
                    upper({tower.towerName, building.buildingName, building.cityName, building.countryName});
                cards.append({MaterialGlyph::gridView,
                              t.floor() + QLatin1Char(' ') + QString::number(number++),
                              floor.floorName,
                              {new CountTile(floor.floorTotalDeviceCount, t.totalDevices(), true,
                                             [floor, total] {
                                                 // Capturing by value copies the floor although the
                                                 // loop variable is a reference, so a later click
                                                 // does not depend on the fetched list.
                                                 building_info::open(new DeviceTypeInfoDialog(
                                                     floor.floorId, floor.floorName, total, 2));
                                             }),
                               row({new CountTile(floor.floorDeviceCount, t.device(), true,
                                                  [floor, withTower] {
                                                      building_info::open(new DeviceTypeInfoDialog(
                                                          floor.floorId, floor.floorName, withTower, 0));
                                                  }),
                                    highlightInfo(floor.floorArea + QStringLiteral(" sq"), t.area())}),
                               divider(),
                               row({new CountTile(floor.roomCount, t.room(), true,
                                                  [building, tower, floor] {
                                                      // Building, tower and floor all go along because the
                                                      // room fetch takes an id from each.
                                                      building_info::open(
                                                          new RoomInfoDialog(building, tower, floor));
                                                  }),
                                    highlightInfo(floor.roomArea + QStringLiteral(" sq"), t.area())}),
                               divider(), endingWidget(t.owner(), floor.floorCurrentOwner),
                               endingWidget(t.manager(), floor.floorCurrentPropertyManager)}});
            }
            return spaceCards(cards);
        });
}

// The line under the floor's name is built from the same four names, in the same order, as
// withTower in FloorInfoDialog.
RoomInfoDialog::RoomInfoDialog(Building building, Tower tower, Floor floor, QWidget *parent)
    : InfoDialogFrame(
          floor.floorName,
          upper({tower.towerName, building.buildingName, building.cityName, building.countryName}), true,
          parent)
{
    setObjectName(QStringLiteral("RoomInfoDialog"));
    auto map = controller();
    // The deepest fetch, with three ids in the order building, tower, floor.
    load<RoomInformation>(
        [map, id = building.buildingId, towerId = tower.towerId, floorId = floor.floorId] {
            return map->getRoomInformation(id, towerId, floorId);
        },
        [this, building, tower, floor](const RoomInformation &information) -> QWidget * {
            const AppLocalizations &t = localizedTexts(this);
            QList<SpaceCard> cards;
            int number = 1;
            // Nothing in this line depends on the room, so it is built once before the loop and
            // copied into each handler. The names run from the nearest level outwards, starting
            // with the floor.
            const QString line = upper({floor.floorName, tower.towerName, building.buildingName,
                                        building.cityName, building.countryName});
            for (const Room &room : information.rooms) {
                // A room is the last level: its card has a single count tile, which opens the
                // room's devices with mode 0, and no tile leading to a further list.
                cards.append({MaterialGlyph::meetingRoom,
                              t.room() + QLatin1Char(' ') + QString::number(number++),
                              room.roomName,
                              {row({new CountTile(room.roomDeviceCount, t.device(), true,
                                                  [room, line] {
                                                      building_info::open(new DeviceTypeInfoDialog(
                                                          room.roomId, room.roomName, line, 0));
                                                  }),
                                    highlightInfo(room.roomArea + QStringLiteral(" sq"), t.area())}),
                               divider(), endingWidget(t.owner(), room.roomCurrentOwner),
                               endingWidget(t.manager(), room.roomCurrentPropertyManager)}});
            }
            return spaceCards(cards);
        });
}
