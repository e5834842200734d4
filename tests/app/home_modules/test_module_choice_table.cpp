// The modules page's table: report views carry the module's own number. Its
// rows, with the controllers it deletes first and its placeholders, are
// tested next to the root's and the side drawer's in
// navigation/test_routing_table.cpp.

#include "app/controller/home_modules/modules_page_table.h"
#include "app/home_modules/module_choice_test.h"
#include "support/test_case.h"

#include <QTest>

namespace {

QString containerName(int id)
{
    return QStringLiteral("Container %1").arg(id);
}

QString groupTitle(int id)
{
    return QStringLiteral("Group %1").arg(id);
}

} // namespace

class TestModulesPageTable : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void reportViewsCarryTheModulesOwnNumber()
    {
        const MenuPage page =
            modules_page_table::choose(18, QString(), 146, 554, containerName, groupTitle).page;
        QCOMPARE(page.moduleId, 18);
        QCOMPARE(page.mode, 2);
        QCOMPARE(page.frequency, FrequencySpecialType::onDemand);
    }
};

QTEST_GUILESS_MAIN(TestModulesPageTable)
#include "test_module_choice_table.moc"
