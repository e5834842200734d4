#pragma once

// The application started for the local operations server with user 1
// signed in and the ticket rights a test chooses, so the ticket screens run
// on the binding's own controllers against a server that records requests
// and keeps the tickets it is sent.

#include "app/root/app_env.h"
#include "support/screenshot.h"
#include "support/waits.h"

#include "app/constants/app_global.h"
#include "app/controller/home_modules/modules_page_table.h"
#include "app/controller/tickets/ticket_list_controller.h"
#include "app/l10n/localization_scope.h"
#include "app/navigation/menu_page.h"
#include "app/navigation/ticket_routes.h"
#include "app/ui/pages/tickets/ticket_action_page.h"
#include "app/ui/pages/tickets/ticket_add_page.h"
#include "app/ui/pages/tickets/ticket_cancel_page.h"
#include "app/ui/pages/tickets/ticket_close_page.h"
#include "app/ui/pages/tickets/ticket_list_page.h"
#include "app/ui/pages/tickets/ticket_update_page.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/tickets/card_view.h"
#include "app/ui/view/tickets/ticket_list_view.h"
#include "app/ui/widget/card_grid.h"
#include "support/ops_fixture.h"

#include <QTest>

#include <boost/json.hpp>

namespace tickettest {

struct Rights {
    bool addNew = true;
    bool edit = true;
    bool action = true;
    bool closeTicket = true;
    bool cancelTicket = true;
    bool ticketGallery = true;
    bool historyView = true;
    bool addTicketImage = true;
};

inline Rights noRights()
{
    return Rights{false, false, false, false, false, false, false, false};
}

class TicketEnv : public apptest::AppEnv {
public:
    explicit TicketEnv(const Rights &rights = {}, QSize size = QSize(1024, 720))
    {
        ops.server.clearOverrides();
        ops.server.clearRequests();
        storeSession(1, 7, ops.host());
        setRights(rights);
        runStartUp();
        showApp(size);
    }

    // Stores the rights as sign-in does; the screens read them when built.
    void setRights(const Rights &rights)
    {
        prefs->set(pref_keys::userAddNew, rights.addNew);
        prefs->set(pref_keys::userEdit, rights.edit);
        prefs->set(pref_keys::userAction, rights.action);
        prefs->set(pref_keys::userCloseTicket, rights.closeTicket);
        prefs->set(pref_keys::userCancelTicket, rights.cancelTicket);
        prefs->set(pref_keys::userTicketGallery, rights.ticketGallery);
        prefs->set(pref_keys::userHistoryView, rights.historyView);
        prefs->set(pref_keys::userAddTicketImage, rights.addTicketImage);
        SessionValues &session = SessionValues::current();
        session.userAddNew = rights.addNew;
        session.userTicketGallery = rights.ticketGallery;
        session.userHistoryView = rights.historyView;
        session.userAddTicketImage = rights.addTicketImage;
    }

    // Opens the Maintenance module as the menu does (with fresh controllers)
    // and waits for its loads.
    TicketListPage *openList()
    {
        modules_page_table::deleteController(ModuleChoice::FreshController::ticketList);
        openMenuPage(MenuPage::of(MenuPage::Kind::ticketList));
        auto *page = qobject_cast<TicketListPage *>(current());
        if (!page)
            return nullptr;
        if (!waitLoaded())
            QTest::qFail("the ticket list did not finish loading", __FILE__, __LINE__);
        return page;
    }

    // The list opened in a window that has the keyboard, as a user finds it
    // before a click or a key; null if the window never became active.
    TicketListPage *openActiveList()
    {
        TicketListPage *page = openList();
        if (!page)
            return nullptr;
        app->window()->activateWindow();
        return QTest::qWaitForWindowActive(app->window()) ? page : nullptr;
    }

    TicketListController &list() { return core::Registry::find<TicketListController>(); }
    TicketStatusController &statuses() { return core::Registry::find<TicketStatusController>(); }

    bool waitLoaded()
    {
        return QTest::qWaitFor(
            [this] {
                return core::Registry::isPrepared<TicketListController>() &&
                       !list().status().is(LoadState::loading) && !statuses().status().is(LoadState::loading);
            },
            10000);
    }

    QList<MyCard *> cards()
    {
        QList<MyCard *> found;
        if (auto *page = qobject_cast<TicketListPage *>(current()))
            for (QWidget *card : page->view()->grid()->cards())
                found << qobject_cast<MyCard *>(card);
        return found;
    }

    // The JSON body of the last request to the endpoint.
    boost::json::object lastBody(const QString &endpoint) const
    {
        const auto requests = ops.server.requestsTo(endpoint);
        if (requests.isEmpty())
            return {};
        return boost::json::parse(requests.last().body.toStdString()).as_object();
    }

    int count(const QString &endpoint) const { return int(ops.server.requestsTo(endpoint).size()); }

    // Pictures in light and dark theme and in Arabic, for a person to look at.
    void shootThemes(const QString &name)
    {
        MyTheme &theme = core::Locator::get<MyTheme>();
        theme.switchTheme(true);
        QTest::qWait(50);
        testsupport::shoot(app->window(), name + QStringLiteral("_dark"));
        theme.switchTheme(false);
        QTest::qWait(50);
        testsupport::shoot(app->window(), name + QStringLiteral("_light"));
    }

    void switchToArabic()
    {
        navigator().switchLanguage(app_global::gLanguageModelList().last().name);
        QTest::qWait(50);
    }

    testsupport::OpsFixture ops;
};

// The controller of whichever of the five forms the page is.
inline const TicketFormController *formOf(const QWidget *page)
{
    if (auto *add = qobject_cast<const TicketAddPage *>(page))
        return &add->controller();
    if (auto *update = qobject_cast<const TicketUpdatePage *>(page))
        return &update->controller();
    if (auto *action = qobject_cast<const TicketActionPage *>(page))
        return &action->controller();
    if (auto *close = qobject_cast<const TicketClosePage *>(page))
        return &close->controller();
    if (auto *cancel = qobject_cast<const TicketCancelPage *>(page))
        return &cancel->controller();
    return nullptr;
}

// An open ticket of the list, which the test opened.
inline TicketPtr anOpenTicket(TicketEnv &env)
{
    env.openList();
    TicketPtr ticket;
    for (const TicketPtr &t : env.list().ticketList())
        if (t->isOpen())
            ticket = t;
    return ticket;
}

// Opens the form ("add", "update", "action", "close" or "cancel") for the ticket.
inline void openForm(const QString &form, qint64 id)
{
    if (form == QLatin1String("add"))
        ticket_routes::openTicketAdd();
    else if (form == QLatin1String("update"))
        ticket_routes::openTicketUpdate(id);
    else if (form == QLatin1String("action"))
        ticket_routes::openTicketAction(id);
    else if (form == QLatin1String("close"))
        ticket_routes::openTicketClose(id);
    else
        ticket_routes::openTicketCancel(id);
}

} // namespace tickettest
