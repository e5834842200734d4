#pragma once

// The side drawer's state: the user's modules, view-tab containers and groups
// as stored (the lists hold the stored records themselves, so a selection made
// elsewhere shows at the drawer's next build), the favourites, the unviewed
// notification count and the customer logo; and the moves the drawer makes:
// collapsing branches, toggling favourites and opening a group's page.
//
// Registered lazily, loaded once per sign-in, deleted at sign-out.

#include "app/controller/base_controller.h"
#include "app/controller/drawer/drawer_page_table.h"
#include "app/data/model/home_modules/home_modules_list_model.h"
#include "app/data/model/view_tab/reservation_view_tab_container_model.h"
#include "app/data/model/view_tab/reservation_view_tab_group_model.h"
#include "app/data/model/view_tab/tab_update_type.h"

#include <QList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TabRepository;

class MyDrawerController : public BaseController {
    Q_OBJECT
public:
    using Module = std::shared_ptr<HomeModulesListModel>;
    using Container = std::shared_ptr<ReservationViewTabContainerModel>;
    using Group = std::shared_ptr<ReservationViewTabGroupModel>;

    explicit MyDrawerController(std::shared_ptr<TabRepository> repository);

    // Reads the logo address, the unviewed count and the menu tree.
    void onInit() override;

    // Reads the number of notification-centre entries the user has not
    // opened yet (0 while no server's boxes are open); where the box has not
    // read its entries since it was opened, they are read on the app's
    // worker first and the count follows once they are in.
    void setUnViewedCount();
    int unViewedCount() const { return _unViewedCount; }
    QString logoUrl() const { return _logoUrl; }
    const QList<int> &grantedModules() const { return _granted; }

    // Granted modules with status 0, ascending id.
    const std::vector<Module> &modules() const { return _modules; }
    // Ascending container id.
    const std::vector<Container> &containers() const { return _containers; }
    // By title, in character-code order (upper case before lower case).
    const std::vector<Group> &groups() const { return _groups; }
    // The favourite groups, in the group list's order.
    std::vector<Group> favourites() const;

    // A group's title; the slide, dashboard and frame groups carry their
    // count: the stored definitions of that kind, or the server's count when
    // none are stored ("Dashboards ( 3 )").
    QString getGroupTitle(const ReservationViewTabGroupModel &group) const;

    // Toggles the collapsed state of the branch at that position.
    void makeModuleHide(int index);
    void makeContainerHide(int index);

    // Toggles the favourite of the group at that position, stores it and
    // reports it to the server with the order favouriteCount + 1 (the count
    // before the change), without waiting for the answer.
    void makeFavourite(int index, int favouriteCount);

    // Opens a favourite: its container's path title, then navigation(). A
    // favourite whose container is not in the list opens nothing.
    void navigationSelected(const ReservationViewTabGroupModel &group, const drawer_page_table::ListTitles &titles);

    // Selects the module, container and group (exactly one of each), reports
    // the group's selection to the server without waiting, and opens the
    // group's page in place of the whole navigation stack.
    void navigation(int moduleId, int containerId, int groupId, const QString &title,
                    const drawer_page_table::ListTitles &titles);

    // Opens the customer's site (the preference "client_site") through the
    // URL launcher; only an absolute http or https address is opened,
    // anything else is ignored. Returns whether it was opened.
    bool openCustomerSite();
    // The address to open for a "client_site" text; none unless absolute http(s).
    static std::optional<QUrl> customerSiteUrl(const QString &text);

    // "container title / group title".
    static QString pathTitle(const QString &containerTitle, const QString &groupTitle);

signals:
    void unViewedCountChanged(int count);
    void logoUrlChanged(const QString &url);
    // A list, or a flag of one of its rows, changed.
    void treeChanged();

private:
    void sendUpdate(TabUpdateType type, int groupId, int favouriteOrder, bool value);
    QCoro::Task<> countUnViewed();
    // Readies the definitions' index for the group titles' counts, then
    // tells the tree changed.
    QCoro::Task<> indexDefinitions();

    std::shared_ptr<TabRepository> _repository;
    int _unViewedCount = 0;
    QString _logoUrl;
    QList<int> _granted{0};
    std::vector<Module> _modules;
    std::vector<Container> _containers;
    std::vector<Group> _groups;
};
