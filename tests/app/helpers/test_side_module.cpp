// The libraries the application loads when first needed: found and entered,
// or a clear reason when the file or its entry point is missing.

#include "app/data/network/network_module.h"
#include "app/helpers/side_module.h"
#include "support/test_case.h"

#include <QTest>

class SideModuleTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void missingFileOrEntryGivesTheReason_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("reasonMentions");
        QTest::newRow("no such file") << QStringLiteral("/nonexistent/libnothing.so")
                                      << QByteArray("brevaloNetworkModule") << QStringLiteral("libnothing");
        QTest::newRow("no such entry") << QStringLiteral(BREVALO_TEST_NETWORK_LIBRARY)
                                       << QByteArray("noSuchEntry") << QStringLiteral("noSuchEntry");
    }

    void missingFileOrEntryGivesTheReason()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, entry);
        QFETCH(QString, reasonMentions);
        QString error;
        QVERIFY(!side_module::entry(QStringLiteral("libnothing.so"), file, entry.constData(), &error));
        QVERIFY2(error.contains(reasonMentions), qPrintable(error));
    }

    // The network library is found where the build put it and answers with
    // its functions; later calls give the same library.
    void networkLibraryLoads()
    {
        QString error;
        const network::Module *module = network_module::get(&error);
        QVERIFY2(module, qPrintable(error));
        QVERIFY(module->create && module->fetch && module->setUp);
        QCOMPARE(network_module::get(), module);
    }
};

QTEST_GUILESS_MAIN(SideModuleTest)
#include "test_side_module.moc"
