/*
 * Wires a LoginController to a local stub server, in-memory stores and fake platform services, so
 * that a test can script answers and then inspect requests, preferences, secrets and snackbars.
 * The controller is built at its first lookup, so a test seeds preferences and the clock before it
 * calls controller(). The server belongs to the test class and outlives the fixture. Registry,
 * locator, routes, the forced platform and the default locale are process-wide, which is why the
 * destructor resets them and why fixtures are used one after another, not side by side.
 */
#pragma once

// The sign-in under test: the local operations server, preferences and an
// in-memory secure store, the shared client, the login repository, a
// navigator over a page stack, the locale holder and fake platform services.

#include "app/controller/userauth/login_controller.h"
#include "app/data/repository/userauth/login_repository.h"
#include "app/data/service/userauth/login_service.h"
#include "app/data/session_fixture.h"
#include "app/helpers/static_storage_functions.h"
#include "app/navigation/navigator.h"
#include "app/navigation/routes.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/theme/my_locale.h"
#include "platform/fake_services.h"
#include "platform/platform.h"

#include <QLabel>
#include <QLocale>
#include <QStackedWidget>
#include <QTest>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace logintest {

class LoginFixture {
public:
    explicit LoginFixture(testsupport::OpsFixture &ops)
        : ops(ops), fakes(session.dir.filePath(QStringLiteral("docs")))
    {
        platform::forceMobile(false);
        QLocale::setDefault(QLocale(QLocale::English));
        session.pointAt(ops);
        // Replies and recorded requests of the previous test are still in the shared server; left
        // there, they would upset request counts and answers here.
        ops.server.clearOverrides();
        ops.server.clearRequests();

        client = std::make_shared<MyApiClient>();
        service = std::make_shared<LoginService>(client, session.prefs);
        repository = std::make_shared<LoginRepository>(service);
        // The factory runs at the first controller() call and reads clock then, so a clock
        // assigned later has no effect.
        core::Registry::lazyPut<LoginController>([this] {
            auto controller = core::makeShared<LoginController>(repository);
            if (clock)
                controller->setClock(clock);
            // Stands in for the step that follows a finished sign-in. It counts its runs and
            // clears busy itself, because the tests expect an idle controller afterwards.
            controller->setCommonCode([this](LoginController &c) -> QCoro::Task<> {
                ++commonCodeCalls;
                c.setBusy(false);
                co_return;
            });
            controller->onInit();
            return controller;
        });

        settings = std::make_shared<MemorySettingsStore>();
        core::Locator::registerSingleton(std::make_shared<MyLocale>(settings));

        stack = new QStackedWidget;
        stack->resize(1100, 760);
        navigator = std::make_shared<navigation::Navigator>(stack);
        core::Registry::put<navigation::Navigator>(navigator);
        // The object name lets a test recognise that navigation ended on the root page.
        navigation::Routes::setRootPage([] {
            auto *root = new QLabel(QStringLiteral("root"));
            root->setObjectName(QStringLiteral("rootPage"));
            return root;
        });
    }

    ~LoginFixture()
    {
        navigation::Routes::reset();
        core::Locator::reset();
        navigator.reset();
        core::Registry::reset();
        // Deleted after the fixture and the registry have let go of the navigator, which was built
        // over this raw pointer.
        delete stack;
        platform::forceMobile(std::nullopt);
        QLocale::setDefault(QLocale(QLocale::English));
    }

    LoginController &controller() { return core::Registry::find<LoginController>(); }

    // The sign-in page, shown as the stack's only page.
    LoginPage *showPage(bool isLoggedOut)
    {
        auto *page = new LoginPage(isLoggedOut);
        navigator->replaceAll(page);
        stack->show();
        return page;
    }

    // Runs a task of the controller to its end.
    template <class T> T await(QCoro::Task<T> task) { return QCoro::waitFor(std::move(task)); }
    void await(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }

    void answerLogin(const QByteArray &body, int status = 200)
    {
        ops.server.setReply("POST", QStringLiteral("/login"), ops::Reply::json(body, status));
    }
    void answerOtp(const QByteArray &body, int status = 200)
    {
        ops.server.setReply("POST", QStringLiteral("/otp_login"), ops::Reply::json(body, status));
    }
    // The built-in "/login" answer with some keys replaced.
    QByteArray loginAnswer(const boost::json::object &changes) const
    {
        boost::json::object answer =
            boost::json::parse(ops.server.fixture(QStringLiteral("/login"), "POST").toStdString())
                .as_object();
        // Replaces whole top-level values; a key the built-in answer lacks is added, and none can
        // be removed this way.
        for (const auto &change : changes)
            answer[change.key()] = change.value();
        return QByteArray::fromStdString(boost::json::serialize(answer));
    }

    boost::json::object bodyOf(const ops::RecordedRequest &request) const
    {
        return boost::json::parse(request.body.toStdString()).as_object();
    }

    // Yields nullopt when nothing is stored under the key, which tests use to prove absence.
    std::optional<QString> secret(const char *key) const
    {
        return session.secrets->value(QString::fromLatin1(key));
    }
    // Joins title and message, for example "Failed! | Invalid email address.".
    QStringList snackbarMessages() const
    {
        QStringList messages;
        for (const auto &record : navigator->snackbars())
            messages << record.title + QStringLiteral(" | ") + record.message;
        return messages;
    }

    testsupport::OpsFixture &ops;
    testsession::SessionFixture session;
    // Declared after session, since members are built in this order and the folder comes from
    // session.dir.
    platform::PlatformFakes fakes;
    std::shared_ptr<MyApiClient> client;
    std::shared_ptr<LoginService> service;
    std::shared_ptr<LoginRepository> repository;
    // Set before the controller is built: the clock its code countdown runs on.
    LoginController::Clock clock;
    std::shared_ptr<MemorySettingsStore> settings;
    QStackedWidget *stack = nullptr;
    std::shared_ptr<navigation::Navigator> navigator;
    int commonCodeCalls = 0;
};

} // namespace logintest
