/*
 * Checks that the session values are filled from the stored preferences, and that a typed host
 * becomes a base URL or is refused. Before a test function or data row runs, init() sets up an
 * empty registry, a new preferences file and session values that are wrong on purpose. The tests
 * then store what they need through _prefs, call staticStorage() and read the outcome through the
 * getters. The getters answer from the current registry, so a reset changes what they return. The
 * host table needs none of the stored state and calls baseUrlForHost directly.
 */
#include "app/core/registry.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/static_storage_functions.h"
#include "support/test_case.h"

#include <QTemporaryDir>
#include <QTest>

namespace sf = static_storage_functions;

class StaticStorageFunctionsTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void init()
    {
        // The reset comes before the rest, because the preferences and session values set below
        // must land in the new registry and not in the previous test's.
        core::Registry::reset();
        // The counter gives p1.ini, p2.ini and so on, so a value stored by one test cannot be read
        // by the next.
        _prefs = std::make_shared<MySharedPreferences>(_dir.filePath(QStringLiteral("p%1.ini").arg(++_n)));
        // The lambda holds its own shared pointer, so the registry hands out the same object that
        // the tests write to through _prefs.
        core::Registry::lazyPut<MySharedPreferences>([p = _prefs] { return p; });
        SessionValues &session = SessionValues::current();
        // These differ from what staticStorage() should leave: a field it skipped would still read
        // -1, true or "stale" and fail the comparison.
        session.userTimezone = -1;
        session.userAddNew = session.userTicketGallery = session.userHistoryView = true;
        session.baseUrl = QStringLiteral("stale");
    }
    void cleanupTestCase() { core::Registry::reset(); }

    void freshInstall()
    {
        sf::staticStorage();
        QCOMPARE(sf::gUserTimezone(), 240);
        QCOMPARE(sf::gUserAddNew(), false);
        QCOMPARE(sf::gUserTicketGallery(), false);
        QCOMPARE(sf::gUserHistoryView(), false);
        // With no host stored the address has three slashes in a row, which QUrl reads as an empty
        // host followed by the path.
        QCOMPARE(sf::gBaseUrl(), QStringLiteral("https:///api/mobile-app"));
        QVERIFY(QUrl(sf::gBaseUrl()).host().isEmpty());
        QCOMPARE(sf::gApiPath, QStringLiteral("/api/mobile-app"));
    }

    // Each registry (each test case) has its own session values.
    void aFreshRegistryGivesFreshSessionValues()
    {
        // This is the value init() wrote, which shows that the getter reads the present registry
        // before the reset replaces it.
        QCOMPARE(sf::gUserTimezone(), -1);
        core::Registry::reset();
        QCOMPARE(sf::gUserTimezone(), 240);
        QVERIFY(!sf::gUserAddNew());
        QCOMPARE(sf::gBaseUrl(), SessionValues::kNoHostBaseUrl);
        // The test itself registers nothing after the reset, so reading through the getters must
        // have done it.
        QVERIFY(core::Registry::isRegistered<SessionValues>());
    }

    void storedValues()
    {
        _prefs->set(pref_keys::userTimezone, 180);
        _prefs->set(pref_keys::hostName, QStringLiteral("ops.example.com"));
        _prefs->set(pref_keys::userAddNew, true);
        _prefs->set(pref_keys::userHistoryView, true);
        // Stored but not consulted.
        _prefs->set(pref_keys::userEdit, true);
        sf::staticStorage();
        QCOMPARE(sf::gUserTimezone(), 180);
        QCOMPARE(sf::gBaseUrl(), QStringLiteral("https://ops.example.com/api/mobile-app"));
        QCOMPARE(sf::gUserAddNew(), true);
        // Nothing was stored for this one, so the true set by init() has to be overwritten with
        // false, not left standing.
        QCOMPARE(sf::gUserTicketGallery(), false);
        QCOMPARE(sf::gUserHistoryView(), true);
    }

    // A host that is not a bare host leaves the base URL without a host.
    void unusableStoredHost()
    {
        _prefs->set(pref_keys::hostName, QStringLiteral("evil.example/x?y="));
        sf::staticStorage();
        QVERIFY(QUrl(sf::gBaseUrl()).host().isEmpty());
    }

    void baseUrlForHost_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("url"); // empty: refused
        QTest::newRow("name") << "ops.example.com"
                              << "https://ops.example.com/api/mobile-app";
        QTest::newRow("trimmed") << "  ops.example.com "
                                 << "https://ops.example.com/api/mobile-app";
        QTest::newRow("port") << "localhost:8443"
                              << "https://localhost:8443/api/mobile-app";
        // Port 443 stays in the text although it is the default for https.
        QTest::newRow("ipv4") << "10.0.0.5:443"
                              << "https://10.0.0.5:443/api/mobile-app";
        // The brackets keep the colons of the address apart from the one before the port; without
        // them, as in the "bare ipv6" row, the text is refused.
        QTest::newRow("ipv6") << "[::1]:8443"
                              << "https://[::1]:8443/api/mobile-app";
        QTest::newRow("upper case") << "OPS.Example.COM"
                                    << "https://ops.example.com/api/mobile-app";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("path") << "example.com/other"
                              << "";
        QTest::newRow("query") << "example.com?x=1"
                               << "";
        QTest::newRow("fragment") << "example.com#x"
                                  << "";
        QTest::newRow("user info") << "user@example.com"
                                   << "";
        QTest::newRow("scheme") << "https://example.com"
                                << "";
        QTest::newRow("inner blank") << "exa mple.com"
                                     << "";
        QTest::newRow("port zero") << "example.com:0"
                                   << "";
        // Ports end at 65535.
        QTest::newRow("port too big") << "example.com:70000"
                                      << "";
        QTest::newRow("port letters") << "example.com:84a"
                                      << "";
        QTest::newRow("empty port") << "example.com:"
                                    << "";
        QTest::newRow("bare ipv6") << "::1"
                                   << "";
        QTest::newRow("backslash") << "example.com\\x"
                                   << "";
        // %2f is an encoded slash, which must not slip through as part of a name.
        QTest::newRow("percent") << "exa%2fmple.com"
                                 << "";
    }

    void baseUrlForHost()
    {
        QFETCH(QString, typed);
        QFETCH(QString, url);
        const auto built = sf::baseUrlForHost(typed);
        // An empty url column means refusal, so this checks both directions before the value is
        // read.
        QCOMPARE(built.has_value(), !url.isEmpty());
        if (built)
            QCOMPARE(built->toString(), url);
    }

private:
    QTemporaryDir _dir;
    // Declared after _dir and so destroyed before it, while the folder of its file still exists.
    std::shared_ptr<MySharedPreferences> _prefs;
    int _n = 0;
};

QTEST_GUILESS_MAIN(StaticStorageFunctionsTest)
#include "test_static_storage_functions.moc"
