/*
 * Checks that the settings model lists exactly two number formats, 1 with en_US and then 2 with
 * de_DE, and that a second call hands back the same object, compared by address and not by
 * content.
 */
#include "app/constants/settings_model_list.h"
#include "support/test_case.h"

#include <QTest>

class SettingsModelListTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void listsBothNumberFormatsInOrder()
    {
        const SettingsModel &model = app_global::gSettingsModel();
        QCOMPARE(model.numberFormats.size(), size_t(2));
        QCOMPARE(model.numberFormats[0], (NumberFormat{1, QStringLiteral("en_US")}));
        QCOMPARE(model.numberFormats[1], (NumberFormat{2, QStringLiteral("de_DE")}));
        // One constant: every call gives the same record.
        QCOMPARE(&app_global::gSettingsModel(), &model);
    }
};

QTEST_GUILESS_MAIN(SettingsModelListTest)
#include "test_settings_model_list.moc"
