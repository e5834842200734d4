/*
 * Runs MyTheme and MyLocale on a BoxSettingsStore whose box lives in a temporary directory. The
 * tests cover settings read back after the box store is reopened, entries of the wrong kind, and
 * writes that throw because the box is closed. Each test has its own directory, removed when its
 * QTemporaryDir goes out of scope.
 */
#include "app/ui/theme/box_settings_store.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"

#include "boxstore/box.h"
#include "boxstore/box_store.h"
#include "support/test_case.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class BoxSettingsStoreTest : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void choicesSurviveARestart()
    {
        QTemporaryDir dir;
        {
            // The inner block plays the first run: theme, store and box store are destroyed at its
            // end, before the same directory is opened again.
            boxstore::BoxStore boxes(dir.path());
            auto store = std::make_shared<BoxSettingsStore>(boxes.openBox(QStringLiteral("settings")));
            MyTheme theme(store);
            QVERIFY(theme.isDark());
            theme.switchTheme(false);
            theme.switchColor(QStringLiteral("Pink"), 700);
            MyLocale(store).switchLocal(QStringLiteral("Arabic"));
        }
        boxstore::BoxStore boxes(dir.path());
        auto box = boxes.openBox(QStringLiteral("settings"));
        // The box holds plain values under the documented keys.
        QCOMPARE(box->get(boxstore::Key("darkMode")), boxstore::Value(false));
        // The test never sets this key by name; switchTheme() writes it along with darkMode.
        QCOMPARE(box->get(boxstore::Key("useSystemTheme")), boxstore::Value(false));
        QCOMPARE(box->get(boxstore::Key("themeColor")), boxstore::Value(QStringLiteral("Pink")));
        QCOMPARE(box->get(boxstore::Key("colorHue")), boxstore::Value(700));
        QCOMPARE(box->get(boxstore::Key("lang")), boxstore::Value(QStringLiteral("Arabic")));

        auto store = std::make_shared<BoxSettingsStore>(box);
        const MyTheme theme(store);
        QVERIFY(!theme.isDark());
        // The table's colour for Pink at shade 700, so both stored halves of the accent were read.
        QCOMPARE(theme.currentColor().rgba(), QRgb(0xFFC51162));
        QCOMPARE(MyLocale(store).currentLocale().language(), QLocale::Arabic);
    }

    void valuesOfOtherKindsReadAsDefaults()
    {
        QTemporaryDir dir;
        boxstore::BoxStore boxes(dir.path());
        auto box = boxes.openBox(QStringLiteral("settings"));
        // A list, a null and a fraction stand where a bool, an int and a text belong; each must
        // give its default and none may throw.
        box->put(boxstore::Key("darkMode"), boxstore::Value(QStringList{QStringLiteral("x")}));
        box->put(boxstore::Key("colorHue"), boxstore::Value(nullptr));
        box->put(boxstore::Key("themeColor"), boxstore::Value(2.5));
        auto store = std::make_shared<BoxSettingsStore>(box);
        // A null in the box looks like a missing entry to the reader.
        QVERIFY(!store->value(QStringLiteral("colorHue")).isValid());
        const MyTheme theme(store);
        QVERIFY(theme.isDark());
        QCOMPARE(theme.colorHue(), 400);
        QCOMPARE(theme.themeColor(), QStringLiteral("Teal"));
    }

    void failedWriteChangesNothing()
    {
        QTemporaryDir dir;
        boxstore::BoxStore boxes(dir.path());
        auto box = boxes.openBox(QStringLiteral("settings"));
        auto store = std::make_shared<BoxSettingsStore>(box);
        MyTheme theme(store);
        QSignalSpy changed(&theme, &MyTheme::changed);
        // Closed under a live theme, so the next writes throw.
        box->close();
        QVERIFY_THROWS_EXCEPTION(std::exception, theme.switchTheme(false));
        QVERIFY_THROWS_EXCEPTION(std::exception, theme.switchColor(QStringLiteral("Red"), 100));
        // The old values remain and no signal was sent, so a setter must write to the store before
        // it touches its own state.
        QVERIFY(theme.isDark());
        QCOMPARE(theme.themeColor(), QStringLiteral("Teal"));
        QCOMPARE(changed.size(), 0);
    }
};

// No widgets are used here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(BoxSettingsStoreTest)
#include "test_box_settings_store.moc"
