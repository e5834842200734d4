#pragma once

// The building map screen. On mobile platforms: the map with one level of
// markers, a building search bar over it, and floating buttons for the three
// levels and the map type; a turning globe while the list loads, its error
// with a retry when it failed. Elsewhere a single line says that the map
// exists only on mobile. The page looks its controller up on every platform
// and deletes it when it goes away, so every opening loads the list afresh.

#include "app/ui/widget/menu_page_scaffold.h"

#include <functional>
#include <memory>

class BuildingMapController;
class QLabel;
class QLineEdit;
class QPushButton;
#include <QStackedWidget>
class QToolButton;

class BuildingMapView : public QWidget {
    Q_OBJECT
public:
    explicit BuildingMapView(std::shared_ptr<BuildingMapController> controller, QWidget *parent = nullptr);

    // The desktop's text line, or null on mobile.
    QLabel *textLine() const { return _text; }
    QWidget *mapArea() const { return _area; }
    QLineEdit *searchField() const { return _search; }
    QToolButton *levelButton(const QString &level) const;
    QToolButton *mapTypeButton() const { return _mapType; }
    QPushButton *retryButton() const { return _retry; }
    // The drawer's button over the page's top, shown in every state.
    QToolButton *menuButton() const { return _menu; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMobile();
    void showState();
    void rebuildMap();
    void paintButtons();
    void paintMenu();
    // The search bar over the map's top, the floating buttons at its bottom left.
    void placeFloating();

    std::shared_ptr<BuildingMapController> _controller;
    QLabel *_text = nullptr;
    QStackedWidget *_area = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_failed = nullptr;
    QLabel *_failure = nullptr;
    QPushButton *_retry = nullptr;
    QWidget *_mapPage = nullptr;
    QWidget *_mapWidget = nullptr;
    QWidget *_overlay = nullptr;
    QToolButton *_menu = nullptr;
    QWidget *_searchCard = nullptr;
    QLineEdit *_search = nullptr;
    QToolButton *_mapType = nullptr;
    QList<QToolButton *> _levels;
};

class BuildingMapPage : public MenuPageScaffold {
    Q_OBJECT
public:
    explicit BuildingMapPage(QWidget *parent = nullptr);
    ~BuildingMapPage() override;

    BuildingMapView *view() const { return _view; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<BuildingMapController> _controller;
    BuildingMapView *_view;
};
