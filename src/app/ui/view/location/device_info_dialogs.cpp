/*
 * Three dialogs that step down from the device types in a space, to the devices of one type, to
 * the details of one device. Each constructor passes load() two functions, one that produces the
 * data and one that turns it into widgets. The first and last ask the controller for their data;
 * the middle one filters the SpaceDevice handed over by the first. The name and location line
 * travel unchanged from dialog to dialog and go to each frame.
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

DeviceTypeInfoDialog::DeviceTypeInfoDialog(qint64 id, const QString &name, const QString &locationLine,
                                           int mode, QWidget *parent)
    : InfoDialogFrame(name, locationLine, true, parent)
{
    setObjectName(QStringLiteral("DeviceTypeInfoDialog"));
    auto map = controller();
    // Both functions capture by value, because name and locationLine are references to the
    // caller's strings and must not be relied on after the constructor returns.
    load<SpaceDevice>([map, id, mode] { return map->getSpaceDeviceList(id, mode); },
                      [name, locationLine](const SpaceDevice &space) -> QWidget * {
                          QList<QWidget *> cards;
                          for (const DeviceType &type : space.getDeviceTypes()) {
                              // The tap holds its own space, type, name and location, since the
                              // references given to this builder end before the user can tap. The
                              // next dialog then works on the same record without another request.
                              auto *card = new TapCard([space, type, name, locationLine] {
                                  building_info::open(
                                      new DeviceListInfoDialog(space, type.id, name, locationLine));
                              });
                              card->setObjectName(QStringLiteral("deviceType_%1").arg(type.id));
                              auto *line = new QHBoxLayout(card);
                              line->addWidget(leadingWidget(building_info::deviceTypeGlyph(type.id)));
                              line->addWidget(titleWidget(type.dpType), 1);
                              // This is the count stored in the type record, not a tally of the
                              // devices in space.
                              QLabel *count = text(QString::number(type.count), 12, true);
                              count->setObjectName(QStringLiteral("typeCount"));
                              line->addWidget(count);
                              cards << card;
                          }
                          return cardList(cards);
                      });
}

DeviceListInfoDialog::DeviceListInfoDialog(SpaceDevice spaceDevice, qint64 deviceTypeId, const QString &name,
                                           const QString &locationLine, QWidget *parent)
    : InfoDialogFrame(name, locationLine, true, parent)
{
    setObjectName(QStringLiteral("DeviceListInfoDialog"));
    // The opener's list: the counts and the devices always agree.
    load<std::vector<Device>>(
        [spaceDevice, deviceTypeId]() -> QCoro::Task<std::vector<Device>> {
            // The captures live in the lambda object, not in the coroutine's frame. The body has
            // no co_await, so it does not suspend halfway and read them later; one added here
            // would need the captures copied into locals first.
            std::vector<Device> devices;
            // Keeps the order of the full list: with types 3, 5, 3 and deviceTypeId 3, the first
            // and third devices remain. No match gives an empty list and so a dialog without
            // cards.
            for (const Device &device : spaceDevice.devices)
                if (device.deviceTypeId == deviceTypeId)
                    devices.push_back(device);
            co_return devices;
        },
        [this, name, locationLine](const std::vector<Device> &devices) -> QWidget * {
            const AppLocalizations &t = localizedTexts(this);
            QList<QWidget *> cards;
            for (const Device &device : devices) {
                bool ok = false;
                // toLongLong() clears ok for text that is not a whole number: "42" gives 42 and a
                // tap that opens its dialog, while "A-42" or an empty id gives an empty function,
                // which TapCard skips on release.
                const qint64 dpId = device.dpId.toLongLong(&ok);
                // A device without a numeric id has no dialog of its own.
                auto *card = new TapCard(ok ? std::function<void()>([dpId, name, locationLine] {
                    building_info::open(new DeviceInfoDialog(dpId, name, locationLine));
                })
                                            : std::function<void()>());
                card->setObjectName(QStringLiteral("device_") + device.dpId);
                auto *line = new QHBoxLayout(card);
                line->addWidget(
                    leadingWidget(building_info::deviceTypeGlyph(device.deviceTypeId), device.dpType));
                auto *column = new QVBoxLayout;
                column->addWidget(titleWidget(device.dpName));
                column->addWidget(titleWidget(
                    t.openTicket() + QStringLiteral(" - ") + QString::number(device.openTicketCount), false));
                line->addLayout(column, 1);
                cards << card;
            }
            return cardList(cards);
        });
}

DeviceInfoDialog::DeviceInfoDialog(qint64 dpId, const QString &name, const QString &locationLine,
                                   QWidget *parent)
    : InfoDialogFrame(name, locationLine, true, parent)
{
    setObjectName(QStringLiteral("DeviceInfoDialog"));
    auto map = controller();
    // The dialog is given just the id of the device and asks the controller for the full record.
    load<Device>([map, dpId] { return map->getSpaceDevice(dpId); },
                 [this](const Device &device) -> QWidget * {
                     const AppLocalizations &t = localizedTexts(this);
                     auto *title = new QWidget;
                     auto *titleColumn = new QVBoxLayout(title);
                     titleColumn->setContentsMargins(0, 0, 0, 0);
                     titleColumn->addWidget(titleWidget(device.dpName));
                     auto *server = new QLabel;
                     server->setPixmap(materialPixmap(MaterialGlyph::storage, Qt::black, 10));
                     auto *serverRow = new QHBoxLayout;
                     // The indent of 10 puts the server icon under the start of the name, which
                     // titleWidget() indents by the same 10.
                     serverRow->setContentsMargins(10, 0, 0, 0);
                     serverRow->addWidget(server);
                     serverRow->addWidget(titleWidget(device.serverName, false), 1);
                     titleColumn->addLayout(serverRow);
                     // The server sends no closed-ticket count: the tile shows "-".
                     auto *closed = new InfoTile(QStringLiteral("-"), t.closedTicket(), false);
                     // The rows appear in the order listed, with dividers between the groups. The
                     // total is a CountTile with an empty open function, so it shows the number
                     // but does not react to clicks. Empty texts need no check here, since
                     // endingWidget() shows them as "-".
                     return infoCard(
                         leadingWidget(building_info::deviceTypeGlyph(device.deviceTypeId), device.dpType),
                         title,
                         {row({new CountTile(device.totalTicketCount, t.totalTicket(), false, {}),
                               highlightInfo(QString::number(device.openTicketCount), t.openTicket())}),
                          divider(),
                          row({closed, highlightInfo(QString::number(device.assignedTicketCount),
                                                     t.assignedTicket())}),
                          divider(), endingWidget(t.interface(), device.interfaceName),
                          endingWidget(QStringLiteral("BVO ") + t.name(), device.bvoName),
                          endingWidget(t.sensorType(), device.dpSensorType),
                          endingWidget(QStringLiteral("BVO ") + t.valueType(), device.bvoValueType),
                          endingWidget(t.valueTypeCategory(), device.valueTypeCategory),
                          endingWidget(t.tags(), device.tags), divider(),
                          endingWidget(t.currentValue(), device.valueText),
                          endingWidget(t.currentStatus(), device.currentStatus),
                          endingWidget(t.location(), device.dpLoc), endingWidget(t.status(), device.status),
                          endingWidget(t.lastUpdate(), device.updateTime)});
                 });
}
