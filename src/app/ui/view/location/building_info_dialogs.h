#pragma once

// The chain of information dialogs that a building marker opens: the
// building with its counts and areas, its attributes, its towers, a tower's
// floors, a floor's rooms, a space's device types, the devices of one type,
// and one device. Each is a modal dialog in a fixed light theme that stacks
// over the one that opened it and closes on its own; it shows a shimmer while
// its load runs, "Error: " and the failure's message when it failed, else its
// cards. A count of 0 opens nothing.

#include "app/data/model/location/building_list.h"
#include "app/data/model/location/building_structure.h"

#include <QDialog>

#include <functional>
#include <memory>

class BuildingMapController;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

class InfoDialogFrame : public QDialog {
    Q_OBJECT
public:
    // wide: as wide as the screen, without margin (every dialog but the attributes).
    InfoDialogFrame(const QString &name, const QString &locationLine, bool wide = true,
                    QWidget *parent = nullptr);

    QString name() const;
    QString locationLine() const;
    // The error line on show, or empty.
    QString errorText() const;
    bool isLoading() const;
    QWidget *content() const;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Runs the load; shows what build makes of its result, or its failure.
    template <class T>
    void load(std::function<QCoro::Task<T>()> fetch, std::function<QWidget *(const T &)> build);
    void showLoading(QWidget *placeholder);
    // Shows "Error: " and the failure's message (its text in the dialog's
    // language where the client made it).
    void showError(const QString &message);
    void showContent(QWidget *content, bool scrolling = true);

    std::shared_ptr<BuildingMapController> controller() const { return _controller; }

private:
    // "Error: " and the failure's message, in the dialog's language.
    void writeError();

    std::shared_ptr<BuildingMapController> _controller;
    QLabel *_name;
    QLabel *_location;
    QStackedWidget *_stack;
    QLabel *_error;
    // The failure's message as given, and whether its line follows a language switch.
    QString _failure;
    bool _errorFollowsLanguage = false;
};

class BuildingInfoDialog : public InfoDialogFrame {
    Q_OBJECT
public:
    explicit BuildingInfoDialog(Building building, QWidget *parent = nullptr);
};

class BuildingInformationDialog : public InfoDialogFrame {
    Q_OBJECT
public:
    explicit BuildingInformationDialog(Building building, QWidget *parent = nullptr);
    // The entries whose label (key with "_" as blanks, sentence case) contains
    // the search term in sentence case; all entries for an empty term.
    static boxstore::ValueMap filteredData(const boxstore::ValueMap &entries, const QString &searchText);
    static QString label(const QString &key);
};

class TowerInfoDialog : public InfoDialogFrame {
    Q_OBJECT
public:
    explicit TowerInfoDialog(Building building, QWidget *parent = nullptr);
};

class FloorInfoDialog : public InfoDialogFrame {
    Q_OBJECT
public:
    FloorInfoDialog(Building building, Tower tower, QWidget *parent = nullptr);
};

class RoomInfoDialog : public InfoDialogFrame {
    Q_OBJECT
public:
    RoomInfoDialog(Building building, Tower tower, Floor floor, QWidget *parent = nullptr);
};

class DeviceTypeInfoDialog : public InfoDialogFrame {
    Q_OBJECT
public:
    // mode 1: a building's devices; 0: a space's; 2: a space's total.
    DeviceTypeInfoDialog(qint64 id, const QString &name, const QString &locationLine, int mode,
                         QWidget *parent = nullptr);
};

class DeviceListInfoDialog : public InfoDialogFrame {
    Q_OBJECT
public:
    DeviceListInfoDialog(SpaceDevice spaceDevice, qint64 deviceTypeId, const QString &name,
                         const QString &locationLine, QWidget *parent = nullptr);
};

class DeviceInfoDialog : public InfoDialogFrame {
    Q_OBJECT
public:
    DeviceInfoDialog(qint64 dpId, const QString &name, const QString &locationLine,
                     QWidget *parent = nullptr);
};

namespace building_info {

// Opens the building's dialog over the current page or dialog.
void showBuildingInfo(const Building &building);
void open(InfoDialogFrame *dialog);
// The icon of a device type id.
char16_t deviceTypeGlyph(qint64 typeId);

} // namespace building_info
