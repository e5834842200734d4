/*
 * Checks the platform switch and the services reached through platform::services(), both with
 * fakes installed and with the desktop ones. The switch and the services are shared by the whole
 * process, so the tests put back what they change: the forced mode is cleared at the end, and
 * PlatformFakes stands in only for as long as it lives. Each fake records what it was asked to do,
 * which lets a test check a refusal by the absence of a record.
 */
#include "platform/fake_services.h"
#include "platform/platform.h"
#include "platform/platform_services.h"
#include "support/test_case.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class PlatformTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void mobileSwitchCanBeForced()
    {
        platform::forceMobile(true);
        QVERIFY(platform::isMobile());
        QVERIFY(!platform::isDesktop());
        platform::forceMobile(false);
        QVERIFY(platform::isDesktop());
        // An empty optional lifts the override, which is different from forcing false: the answer
        // comes from the build again.
        platform::forceMobile(std::nullopt);
        QVERIFY(platform::isDesktop()); // this build is a desktop build
    }

    void urlLauncherOpensOnlyAbsoluteWebAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://example.com/a?b=1" << true;
        // QUrl lowercases the scheme while parsing, so the upper case spelling is accepted like
        // any other.
        QTest::newRow("http upper") << "HTTP://example.com" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("relative") << "/api/x" << false;
        QTest::newRow("mailto") << "mailto:a@b.c" << false;
        // The scheme is right, but the three slashes leave the host empty.
        QTest::newRow("no host") << "https:///path" << false;
    }
    void urlLauncherOpensOnlyAbsoluteWebAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        platform::PlatformFakes fakes(dir.path());
        QCOMPARE(platform::services().urls().open(QUrl(url)), accepted);
        // The return value alone isn't enough: a refused address must not have reached the opened
        // list either.
        QCOMPARE(fakes.urls->opened.size(), accepted ? 1 : 0);
    }

    void shareWritesUnderItsOwnFolderOnly()
    {
        QTemporaryDir dir;
        platform::PlatformFakes fakes(dir.path());
        const QString path = platform::services().share().shareFile(
            QStringLiteral("chart.png"), QByteArray("png"), QStringLiteral("Chart"));
        QCOMPARE(path, QDir(fakes.share->folder()).filePath(QStringLiteral("chart.png")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("png"));
        QCOMPARE(fakes.share->offers.size(), 1);
        QCOMPARE(fakes.share->offers.first().text, QStringLiteral("Chart"));
        // A name that would leave the folder is refused, not shortened.
        QVERIFY(platform::services()
                    .share()
                    .shareFile(QStringLiteral("../../escape/chart.png"), "x", {})
                    .isEmpty());
        QVERIFY(platform::services().share().shareFile(QStringLiteral(".."), "x", {}).isEmpty());
        // Still the one offer from chart.png, so neither refused name was offered.
        QCOMPARE(fakes.share->offers.size(), 1);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("escape/chart.png"))));
    }

    void desktopReportsMobileServicesUnsupported()
    {
        platform::services().reset();
        QVERIFY(!platform::services().push().isSupported());
        QVERIFY(!platform::services().badge().isSupported());
        auto task = platform::services().biometrics().authenticate(QStringLiteral("why"));
        // The answer arrives through a continuation, so the flag tells an answer that came from
        // the initial value of result.
        bool done = false;
        platform::BiometricResult result{};
        task.then([&](platform::BiometricResult r) {
            result = r;
            done = true;
        });
        QTRY_VERIFY(done);
        QCOMPARE(result, platform::BiometricResult::Unsupported);
    }

    // The fakes stand in for every service while they live, and the desktop
    // services are back once they go.
    void fakesStandInAndAreRemovedAfterwards()
    {
        // The directory is declared outside the inner block, so it is still there when the fakes
        // go and its path can be compared afterwards.
        QTemporaryDir dir;
        {
            platform::PlatformFakes fakes(dir.path());
            // Addresses are compared, not behaviour: the service handed out has to be the very
            // fake object. The cast brings both pointers to the interface type.
            QCOMPARE(&platform::services().badge(), static_cast<platform::AppBadge *>(fakes.badge.get()));
            QCOMPARE(&platform::services().display(),
                     static_cast<platform::DisplayRefresh *>(fakes.display.get()));
            QVERIFY(platform::services().badge().isSupported()); // the fake's, not the desktop's
            QCOMPARE(platform::services().documents().path(), dir.path());
        }
        QVERIFY(!platform::services().badge().isSupported());
        QVERIFY(!platform::services().push().isSupported());
        QVERIFY(platform::services().documents().path() != dir.path());
    }
};

QTEST_MAIN(PlatformTest)
#include "test_platform.moc"
