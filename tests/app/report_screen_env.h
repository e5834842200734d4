#pragma once

// The application started for the local operations server with user 1
// signed in and its window shown, for the report screens: a test opens a
// report page as the menu does and drives it.

#include "app/root/app_env.h"
#include "support/waits.h"

#include "app/l10n/app_localizations.h"
#include "app/navigation/menu_page.h"
#include "app/notification/notification_nav.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "support/charts_at_rest.h"
#include "support/ops_fixture.h"
#include "support/screenshot.h"

#include <QTest>

namespace reporttest {

class ReportScreenEnv : public apptest::AppEnv {
public:
    explicit ReportScreenEnv(QSize size = QSize(1280, 800), bool mobile = false)
    {
        platform::forceMobile(mobile);
        ops.server.clearRequests();
        storeSession(1, 7, ops.host());
        runStartUp();
        showApp(size);
        // On mobile the launch screen replaces itself once its sync is done.
        testsupport::waitOrFail([this] { return !qobject_cast<NotificationNav *>(current()); }, 5000);
    }

    // Opens the page as the menu does (a fresh controller) and returns it.
    template <class Page> Page *open(MenuPage::Kind kind)
    {
        openMenuPage(MenuPage::of(kind));
        auto *page = qobject_cast<Page *>(current());
        return page;
    }

    QList<ops::RecordedRequest> requestsTo(const char *endpoint) const
    {
        return ops.server.requestsTo(QString::fromLatin1(endpoint));
    }

    void light() { core::Locator::get<MyTheme>().switchTheme(false); }
    void dark() { core::Locator::get<MyTheme>().switchTheme(true); }
    void arabic()
    {
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
    }
    void german() { core::Locator::get<MyLocale>().switchLocal(LanguageModel::findLanguageModel(2).name); }
    void english()
    {
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().first().name);
    }
    // After the charts' entrance animations.
    void shoot(const QString &name)
    {
        QVERIFY(testsupport::chartsAtRest(app->window()));
        testsupport::shoot(app->window(), name);
    }

    testsupport::OpsFixture ops;
};

} // namespace reporttest
