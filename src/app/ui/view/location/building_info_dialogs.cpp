#include "app/ui/view/location/building_info_dialogs.h"

#include "app/controller/load_status.h"
#include "app/controller/location/building_map_controller.h"
#include "app/data/record/json_codec.h"
#include "app/navigation/navigator.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/report_rows.h"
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

namespace {

// The dialogs keep one light look whatever the application's theme.
QPalette lightPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xFA, 0xFA, 0xFA));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xF2, 0xF2, 0xF2));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Button, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::PlaceholderText, QColor(0x75, 0x75, 0x75));
    palette.setColor(QPalette::Highlight, QColor(0x42, 0x42, 0x42));
    return palette;
}

QLabel *text(const QString &value, double points, bool bold = false)
{
    auto *label = new QLabel(value);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// MyTitleWidget, MySubTitleWidget.
QWidget *titleWidget(const QString &title, bool bold = true)
{
    QLabel *label = text(title, bold ? 12 : 10, bold);
    label->setObjectName(bold ? QStringLiteral("title") : QStringLiteral("subtitle"));
    label->setContentsMargins(10, 0, 0, 0);
    return label;
}

// MyLeadingWidget: the icon, and a caption under it when given.
QWidget *leadingWidget(char16_t glyph, const QString &title = {})
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *icon = new QLabel;
    icon->setPixmap(materialPixmap(glyph, Qt::black, 40));
    icon->setAlignment(Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(icon);
    if (!title.isEmpty()) {
        QLabel *caption = text(title, 10);
        caption->setObjectName(QStringLiteral("caption"));
        caption->setAlignment(Qt::AlignCenter);
        column->addWidget(caption);
    }
    column->addStretch(1);
    return box;
}

// MyEndingWidget: a title and a value side by side; "-" for an empty value.
QWidget *endingWidget(const QString &title, const QString &value)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("ending"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    QLabel *left = text(title, 10, true);
    QLabel *right = text(value.isEmpty() ? QStringLiteral("-") : value, 10);
    right->setObjectName(QStringLiteral("endingValue"));
    line->addWidget(left, 1, Qt::AlignTop);
    line->addWidget(right, 1, Qt::AlignTop);
    return row;
}

// MyHighlightInfoWidget: nothing for an area sent empty (" sq" alone).
QWidget *highlightInfo(const QString &value, const QString &title)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("highlight"));
    if (value == QLatin1String(" sq"))
        return box;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLabel *shown = text(value, 10, true);
    shown->setObjectName(QStringLiteral("highlightValue"));
    column->addWidget(shown);
    column->addWidget(text(title, 10));
    return box;
}

// A tile of width 100 with a count; a tap runs `open` while the count is above 0.
class CountTile : public QFrame {
public:
    CountTile(qint64 count, const QString &title, bool bordered, std::function<void()> open)
        : _count(count), _open(std::move(open))
    {
        setObjectName(QStringLiteral("tile_") + title);
        setFixedWidth(100);
        setFrameShape(bordered ? QFrame::Box : QFrame::NoFrame);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(6, 4, 6, 4);
        column->addWidget(highlightInfo(QString::number(count), title));
        if (_open && _count > 0)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && _open && _count > 0)
            _open();
        QFrame::mouseReleaseEvent(event);
    }

private:
    qint64 _count;
    std::function<void()> _open;
};

QWidget *row(std::initializer_list<QWidget *> parts)
{
    auto *box = new QWidget;
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    for (QWidget *part : parts)
        line->addWidget(part);
    line->addStretch(1);
    return box;
}

QFrame *divider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// A card laid out as a list tile: leading, title, then an elevated card of rows.
QWidget *infoCard(QWidget *leading, QWidget *title, const QList<QWidget *> &rows)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("infoCard"));
    card->setFrameShape(QFrame::StyledPanel);
    auto *line = new QHBoxLayout(card);
    line->addWidget(leading, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    if (title)
        column->addWidget(title);
    auto *inner = new QFrame;
    inner->setFrameShape(QFrame::StyledPanel);
    auto *innerColumn = new QVBoxLayout(inner);
    for (QWidget *part : rows)
        innerColumn->addWidget(part);
    column->addWidget(inner);
    line->addLayout(column, 1);
    return card;
}

QWidget *shimmeringCard()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("MyShimmeringCard"));
    auto *column = new QVBoxLayout(box);
    for (int i = 0; i < 2; ++i) {
        auto *block = new ShimmerBox;
        block->setFixedHeight(i == 0 ? 60 : 110);
        column->addWidget(block);
    }
    column->addStretch(1);
    return box;
}

QString upper(const QStringList &parts)
{
    return parts.join(QStringLiteral(", ")).toUpper();
}

QString cityLine(const Building &building)
{
    return upper({building.cityName, building.countryName});
}

QString buildingLine(const Building &building)
{
    return upper({building.buildingName, building.cityName, building.countryName});
}

QString sentenceCase(QString text)
{
    text = text.toLower();
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

} // namespace

char16_t building_info::deviceTypeGlyph(qint64 typeId)
{
    switch (typeId) {
    case 1: return MaterialGlyph::localFireDepartment;
    case 2: return MaterialGlyph::noMeetingRoom;
    case 3: return MaterialGlyph::tune;
    case 4: return MaterialGlyph::swapHoriz;
    case 5: return MaterialGlyph::panToolAlt;
    case 6: return MaterialGlyph::emojiPeople;
    case 7: return MaterialGlyph::roomPreferences;
    case 8: return MaterialGlyph::localPharmacy;
    case 10: return MaterialGlyph::cameraAlt;
    case 11: return MaterialGlyph::monitor;
    case 12: return MaterialGlyph::dns;
    case 13: return MaterialGlyph::lightbulb;
    case 14: return MaterialGlyph::doorFront;
    case 15: return MaterialGlyph::lock;
    case 16: return MaterialGlyph::assessment;
    case 17: return MaterialGlyph::micExternalOn;
    case 18: return MaterialGlyph::volumeDown;
    default: return MaterialGlyph::info;
    }
}

void building_info::open(InfoDialogFrame *dialog)
{
    if (!core::Registry::isRegistered<navigation::Navigator>()) {
        delete dialog;
        return;
    }
    core::Registry::find<navigation::Navigator>().showDialog(dialog, navigation::Navigator::Dismiss::byOutsideClick);
}

void building_info::showBuildingInfo(const Building &building)
{
    open(new BuildingInfoDialog(building));
}

InfoDialogFrame::InfoDialogFrame(const QString &name, const QString &locationLine, bool wide, QWidget *parent)
    : QDialog(parent), _controller(core::Registry::findShared<BuildingMapController>()), _name(text(name, 15)),
      _location(text(locationLine.toUpper(), 11)), _stack(new QStackedWidget), _error(text(QString(), 11))
{
    setPalette(lightPalette());
    setAutoFillBackground(true);
    _name->setObjectName(QStringLiteral("dialogName"));
    _location->setObjectName(QStringLiteral("locationLine"));
    _error->setObjectName(QStringLiteral("dialogError"));
    _error->setAlignment(Qt::AlignCenter);
    _stack->addWidget(_error);
    auto *pin = new QLabel;
    pin->setPixmap(materialPixmap(MaterialGlyph::locationOn, Qt::black, 14));
    auto *where = new QHBoxLayout;
    where->addWidget(pin);
    where->addWidget(_location, 1);
    auto *close = new QDialogButtonBox;
    QPushButton *closeButton = close->addButton(localizedTexts(this).close(), QDialogButtonBox::RejectRole);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *column = new QVBoxLayout(this);
    if (!wide) {
        column->setContentsMargins(15, 15, 15, 15);
        _name->setContentsMargins(5, 0, 0, 0);
    }
    column->addWidget(_name);
    column->addLayout(where);
    column->addWidget(_stack, 1);
    column->addWidget(close);
    if (wide && parentWidget() == nullptr && core::Registry::isRegistered<navigation::Navigator>())
        resize(core::Registry::find<navigation::Navigator>().stack()->width(), 520);
    else
        resize(520, 560);
}

QString InfoDialogFrame::name() const
{
    return _name->text();
}

QString InfoDialogFrame::locationLine() const
{
    return _location->text();
}

QString InfoDialogFrame::errorText() const
{
    return _stack->currentWidget() == _error ? _error->text() : QString();
}

bool InfoDialogFrame::isLoading() const
{
    return _stack->currentWidget() && _stack->currentWidget()->objectName() == QLatin1String("placeholder");
}

QWidget *InfoDialogFrame::content() const
{
    const QWidget *current = _stack->currentWidget();
    return current && current->objectName() == QLatin1String("content") ? _stack->currentWidget() : nullptr;
}

void InfoDialogFrame::showLoading(QWidget *placeholder)
{
    placeholder->setObjectName(QStringLiteral("placeholder"));
    _stack->addWidget(placeholder);
    _stack->setCurrentWidget(placeholder);
}

void InfoDialogFrame::showError(const QString &message)
{
    _error->setText(message);
    _stack->setCurrentWidget(_error);
}

void InfoDialogFrame::showContent(QWidget *content, bool scrolling)
{
    QWidget *shown = content;
    if (scrolling) {
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll->setWidget(content);
        shown = scroll;
    }
    shown->setObjectName(QStringLiteral("content"));
    _stack->addWidget(shown);
    _stack->setCurrentWidget(shown);
}

template <class T>
void InfoDialogFrame::load(std::function<QCoro::Task<T>()> fetch, std::function<QWidget *(const T &)> build)
{
    showLoading(shimmeringCard());
    [](QPointer<InfoDialogFrame> self, std::function<QCoro::Task<T>()> fetch,
       std::function<QWidget *(const T &)> build) -> QCoro::Task<> {
        try {
            T result = co_await fetch();
            if (self)
                self->showContent(build(result));
        } catch (const std::exception &error) {
            if (self)
                self->showError(QStringLiteral("Error: ") + load_status::messageOf(error));
        }
    }(QPointer<InfoDialogFrame>(this), std::move(fetch), std::move(build));
}

BuildingInfoDialog::BuildingInfoDialog(Building building, QWidget *parent)
    : InfoDialogFrame(building.buildingName, cityLine(building), true, parent)
{
    setObjectName(QStringLiteral("BuildingInfoDialog"));
    auto map = controller();
    load<BuildingStructure>([map, id = building.buildingId] { return map->getBuildingStructure(id); },
                            [this, building](const BuildingStructure &structure) -> QWidget * {
        const AppLocalizations &t = localizedTexts(this);
        auto *more = new QPushButton(materialIcon(MaterialGlyph::infoOutline, Qt::black), t.moreInformation());
        more->setObjectName(QStringLiteral("moreInformation"));
        connect(more, &QPushButton::clicked, this,
                [building] { building_info::open(new BuildingInformationDialog(building)); });
        return infoCard(
            leadingWidget(MaterialGlyph::business, t.building()), nullptr,
            {new CountTile(structure.buildingTotalDeviceCount, t.totalDevices(), true,
                           [structure, building] {
                               building_info::open(new DeviceTypeInfoDialog(structure.buildingId, structure.buildingName,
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

boxstore::ValueMap BuildingInformationDialog::filteredData(const boxstore::ValueMap &entries, const QString &searchText)
{
    if (searchText.isEmpty())
        return entries;
    const QString term = sentenceCase(searchText);
    boxstore::ValueMap kept;
    for (const auto &entry : entries)
        if (sentenceCase(entry.key.toText().replace(QLatin1Char('_'), QLatin1Char(' '))).contains(term))
            kept.push_back(entry);
    return kept;
}

QString BuildingInformationDialog::label(const QString &key)
{
    return sentenceCase(QString(key).replace(QLatin1Char('_'), QLatin1Char(' ')));
}

BuildingInformationDialog::BuildingInformationDialog(Building building, QWidget *parent)
    : InfoDialogFrame(building.buildingName, cityLine(building), false, parent)
{
    setObjectName(QStringLiteral("BuildingInformationDialog"));
    auto map = controller();
    showLoading(new ShimmerBox);
    [](QPointer<BuildingInformationDialog> self, std::shared_ptr<BuildingMapController> map,
       qint64 id) -> QCoro::Task<> {
        try {
            const BuildingInformation information = co_await map->getBuildingInformation(id);
            if (!self)
                co_return;
            auto *box = new QWidget;
            auto *column = new QVBoxLayout(box);
            auto *search = new QLineEdit;
            search->setObjectName(QStringLiteral("attributeSearch"));
            search->setPlaceholderText(localizedTexts(self).search());
            auto *rows = new QWidget;
            auto *rowsColumn = new QVBoxLayout(rows);
            auto *scroll = new QScrollArea;
            scroll->setWidgetResizable(true);
            scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            scroll->setWidget(rows);
            column->addWidget(search);
            column->addWidget(scroll, 1);
            const auto fill = [rows, rowsColumn, entries = information.dpDataArray](const QString &term) {
                for (QWidget *old : rows->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                    delete old;
                for (const auto &entry : filteredData(entries, term)) {
                    const boost::json::value value = record::json::fromValue(entry.value);
                    const QString shown = value.is_null() ? QString() : jsonValueText(value);
                    rowsColumn->addWidget(endingWidget(label(entry.key.toText()), shown));
                    rowsColumn->addWidget(divider());
                }
            };
            QObject::connect(search, &QLineEdit::textChanged, box, fill);
            fill(QString());
            rowsColumn->addStretch(1);
            self->showContent(box, false);
        } catch (const std::exception &error) {
            if (self)
                self->showError(localizedTexts(self).error() + QStringLiteral(": ") + load_status::messageOf(error));
        }
    }(this, map, building.buildingId);
}

namespace {

struct SpaceCard {
    char16_t glyph;
    QString caption;
    QString title;
    QList<QWidget *> rows;
};

QWidget *spaceCards(const QList<SpaceCard> &cards)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    for (const SpaceCard &card : cards)
        column->addWidget(infoCard(leadingWidget(card.glyph, card.caption), titleWidget(card.title), card.rows));
    column->addStretch(1);
    return box;
}

} // namespace

TowerInfoDialog::TowerInfoDialog(Building building, QWidget *parent)
    : InfoDialogFrame(building.buildingName, cityLine(building), true, parent)
{
    setObjectName(QStringLiteral("TowerInfoDialog"));
    auto map = controller();
    load<TowerInformation>([map, id = building.buildingId] { return map->getTowerInformation(id); },
                           [this, building](const TowerInformation &information) -> QWidget * {
        const AppLocalizations &t = localizedTexts(this);
        QList<SpaceCard> cards;
        int number = 1;
        for (const Tower &tower : information.towers) {
            const QString line = buildingLine(building);
            const auto devices = [tower, line](int mode) {
                return [tower, line, mode] {
                    building_info::open(new DeviceTypeInfoDialog(tower.towerId, tower.towerName, line, mode));
                };
            };
            cards.append({MaterialGlyph::domain, t.tower() + QLatin1Char(' ') + QString::number(number++),
                          tower.towerName,
                          {new CountTile(tower.towerTotalDeviceCount, t.totalDevices(), true, devices(2)), divider(),
                           row({new CountTile(tower.towerDeviceCount, t.device(), true, devices(0)),
                                highlightInfo(tower.towerArea + QStringLiteral(" sq"), t.area())}),
                           divider(),
                           row({new CountTile(tower.floorCount, t.floor(), true,
                                              [building, tower] {
                                                  building_info::open(new FloorInfoDialog(building, tower));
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
    load<FloorInformation>(
        [map, id = building.buildingId, towerId = tower.towerId] { return map->getFloorInformation(id, towerId); },
        [this, building, tower](const FloorInformation &information) -> QWidget * {
            const AppLocalizations &t = localizedTexts(this);
            QList<SpaceCard> cards;
            int number = 1;
            for (const Floor &floor : information.floors) {
                const QString total = buildingLine(building);
                const QString withTower = upper({tower.towerName, building.buildingName, building.cityName,
                                                 building.countryName});
                cards.append(
                    {MaterialGlyph::gridView, t.floor() + QLatin1Char(' ') + QString::number(number++), floor.floorName,
                     {new CountTile(floor.floorTotalDeviceCount, t.totalDevices(), true,
                                    [floor, total] {
                                        building_info::open(
                                            new DeviceTypeInfoDialog(floor.floorId, floor.floorName, total, 2));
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
                                             building_info::open(new RoomInfoDialog(building, tower, floor));
                                         }),
                           highlightInfo(floor.roomArea + QStringLiteral(" sq"), t.area())}),
                      divider(), endingWidget(t.owner(), floor.floorCurrentOwner),
                      endingWidget(t.manager(), floor.floorCurrentPropertyManager)}});
            }
            return spaceCards(cards);
        });
}

RoomInfoDialog::RoomInfoDialog(Building building, Tower tower, Floor floor, QWidget *parent)
    : InfoDialogFrame(floor.floorName, upper({tower.towerName, building.buildingName, building.cityName,
                                              building.countryName}),
                      true, parent)
{
    setObjectName(QStringLiteral("RoomInfoDialog"));
    auto map = controller();
    load<RoomInformation>(
        [map, id = building.buildingId, towerId = tower.towerId, floorId = floor.floorId] {
            return map->getRoomInformation(id, towerId, floorId);
        },
        [this, building, tower, floor](const RoomInformation &information) -> QWidget * {
            const AppLocalizations &t = localizedTexts(this);
            QList<SpaceCard> cards;
            int number = 1;
            const QString line = upper({floor.floorName, tower.towerName, building.buildingName, building.cityName,
                                        building.countryName});
            for (const Room &room : information.rooms) {
                cards.append({MaterialGlyph::meetingRoom, t.room() + QLatin1Char(' ') + QString::number(number++),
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

namespace {

// A bordered card, tappable as a whole.
class TapCard : public QFrame {
public:
    explicit TapCard(std::function<void()> tap) : _tap(std::move(tap))
    {
        setObjectName(QStringLiteral("tapCard"));
        setFrameShape(QFrame::Box);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && _tap)
            _tap();
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> _tap;
};

QWidget *cardList(const QList<QWidget *> &cards)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    for (QWidget *card : cards)
        column->addWidget(card);
    column->addStretch(1);
    return box;
}

} // namespace

DeviceTypeInfoDialog::DeviceTypeInfoDialog(qint64 id, const QString &name, const QString &locationLine, int mode,
                                           QWidget *parent)
    : InfoDialogFrame(name, locationLine, true, parent)
{
    setObjectName(QStringLiteral("DeviceTypeInfoDialog"));
    auto map = controller();
    load<SpaceDevice>([map, id, mode] { return map->getSpaceDeviceList(id, mode); },
                      [name, locationLine](const SpaceDevice &space) -> QWidget * {
        QList<QWidget *> cards;
        for (const DeviceType &type : space.getDeviceTypes()) {
            auto *card = new TapCard([space, type, name, locationLine] {
                building_info::open(new DeviceListInfoDialog(space, type.id, name, locationLine));
            });
            card->setObjectName(QStringLiteral("deviceType_%1").arg(type.id));
            auto *line = new QHBoxLayout(card);
            line->addWidget(leadingWidget(building_info::deviceTypeGlyph(type.id)));
            line->addWidget(titleWidget(type.dpType), 1);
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
            std::vector<Device> devices;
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
                const qint64 dpId = device.dpId.toLongLong(&ok);
                // A device without a numeric id has no dialog of its own.
                auto *card = new TapCard(ok ? std::function<void()>([dpId, name, locationLine] {
                    building_info::open(new DeviceInfoDialog(dpId, name, locationLine));
                })
                                            : std::function<void()>());
                card->setObjectName(QStringLiteral("device_") + device.dpId);
                auto *line = new QHBoxLayout(card);
                line->addWidget(leadingWidget(building_info::deviceTypeGlyph(device.deviceTypeId), device.dpType));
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

DeviceInfoDialog::DeviceInfoDialog(qint64 dpId, const QString &name, const QString &locationLine, QWidget *parent)
    : InfoDialogFrame(name, locationLine, true, parent)
{
    setObjectName(QStringLiteral("DeviceInfoDialog"));
    auto map = controller();
    load<Device>([map, dpId] { return map->getSpaceDevice(dpId); }, [this](const Device &device) -> QWidget * {
        const AppLocalizations &t = localizedTexts(this);
        auto *title = new QWidget;
        auto *titleColumn = new QVBoxLayout(title);
        titleColumn->setContentsMargins(0, 0, 0, 0);
        titleColumn->addWidget(titleWidget(device.dpName));
        auto *server = new QLabel;
        server->setPixmap(materialPixmap(MaterialGlyph::storage, Qt::black, 10));
        auto *serverRow = new QHBoxLayout;
        serverRow->setContentsMargins(10, 0, 0, 0);
        serverRow->addWidget(server);
        serverRow->addWidget(titleWidget(device.serverName, false), 1);
        titleColumn->addLayout(serverRow);
        // The server sends no closed-ticket count: the tile shows "-".
        auto *closed = new QFrame;
        closed->setFixedWidth(100);
        auto *closedColumn = new QVBoxLayout(closed);
        closedColumn->setContentsMargins(6, 4, 6, 4);
        closedColumn->addWidget(highlightInfo(QStringLiteral("-"), t.closedTicket()));
        return infoCard(
            leadingWidget(building_info::deviceTypeGlyph(device.deviceTypeId), device.dpType), title,
            {row({new CountTile(device.totalTicketCount, t.totalTicket(), false, {}),
                  highlightInfo(QString::number(device.openTicketCount), t.openTicket())}),
             divider(),
             row({closed, highlightInfo(QString::number(device.assignedTicketCount), t.assignedTicket())}),
             divider(), endingWidget(t.interface(), device.interfaceName),
             endingWidget(QStringLiteral("BVO ") + t.name(), device.bvoName),
             endingWidget(t.sensorType(), device.dpSensorType),
             endingWidget(QStringLiteral("BVO ") + t.valueType(), device.bvoValueType),
             endingWidget(t.valueTypeCategory(), device.valueTypeCategory), endingWidget(t.tags(), device.tags),
             divider(), endingWidget(t.currentValue(), device.valueText),
             endingWidget(t.currentStatus(), device.currentStatus), endingWidget(t.location(), device.dpLoc),
             endingWidget(t.status(), device.status), endingWidget(t.lastUpdate(), device.updateTime)});
    });
}
