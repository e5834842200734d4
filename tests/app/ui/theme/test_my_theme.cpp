/*
 * Checks MyTheme on an in-memory store: its defaults, the loading of stored values, the handling
 * of damaged ones, and the accent, brightness and dark mode switches. The usual path is to fill
 * the store, build a MyTheme, call a switch, and compare both the object and the store. Building
 * another MyTheme on the same store then shows what a restart would read. The accent picker's list
 * of names is checked at the end.
 */
#include "app/ui/theme/accent_table.h"
#include "app/ui/theme/my_theme.h"
#include "support/test_case.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The greys and black from which the expected gradients are put together. fromRgba() takes the
// alpha from the top byte, here fully opaque.
const QColor kGrey850 = QColor::fromRgba(0xFF303030);
const QColor kGrey900 = QColor::fromRgba(0xFF212121);
const QColor kBlack = QColor::fromRgba(0xFF000000);

// Reduces a colour to one number with 8 bits per channel, so that a comparison does not depend on
// how the QColor stores it.
QRgb argb(const QColor &color)
{
    return color.rgba();
}

} // namespace

class MyThemeTest : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void emptyStoreGivesDefaults()
    {
        auto store = std::make_shared<MemorySettingsStore>();
        const MyTheme theme(store);
        QVERIFY(theme.isDark());
        QVERIFY(!theme.useSystemTheme());
        QCOMPARE(theme.themeColor(), QStringLiteral("Teal"));
        QCOMPARE(theme.colorHue(), 400);
        // Teal at shade 400, the default pair checked just above.
        QCOMPARE(argb(theme.currentColor()), QRgb(0xFF1DE9B6));
        QCOMPARE(theme.bottomGradient(), (QList<QColor>{kGrey900, kBlack, kBlack}));
        QCOMPARE(theme.cardGradient(), (QList<QColor>{kGrey900, kBlack}));
        // These sizes set the valid range of the stored gradient indices: 0 to 4 for the bottom
        // and 0 to 6 for cards.
        QCOMPARE(theme.bottomGradients().size(), 5);
        QCOMPARE(theme.cardGradients().size(), 7);
        QVERIFY(theme.darkModeControlOn());
        // Reading writes nothing.
        QVERIFY(!store->contains(settings_keys::darkMode));
    }

    void storedValuesAreLoaded()
    {
        auto store = std::make_shared<MemorySettingsStore>();
        store->put(settings_keys::darkMode, false);
        store->put(settings_keys::useSystemTheme, true);
        store->put(settings_keys::themeColor, QStringLiteral("Indigo"));
        store->put(settings_keys::colorHue, 100);
        // Index 0 is not the default in either table, so the gradients below can only come from
        // the stored values.
        store->put(settings_keys::cardGrad, 0);
        store->put(settings_keys::bottomGrad, 0);
        // Built after the entries are written, so that they are read as stored settings and not as
        // later changes.
        const MyTheme theme(store);
        QVERIFY(!theme.isDark());
        QVERIFY(theme.useSystemTheme());
        QCOMPARE(argb(theme.currentColor()), QRgb(0xFF8C9EFF));
        QCOMPARE(theme.cardGradient(), (QList<QColor>{kGrey850, kGrey850, kGrey900}));
        QCOMPARE(theme.bottomGradient(), (QList<QColor>{kGrey850, kGrey900, kBlack}));
    }

    void damagedValuesFallBackToDefaults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("darkMode as text") << settings_keys::darkMode << QVariant(QStringLiteral("yes"));
        QTest::newRow("themeColor as number") << settings_keys::themeColor << QVariant(12);
        QTest::newRow("colorHue as text") << settings_keys::colorHue << QVariant(QStringLiteral("400"));
        // Nine lies past the seven card gradients, so using it as an index would read outside the
        // list.
        QTest::newRow("cardGrad out of table") << settings_keys::cardGrad << QVariant(9);
        QTest::newRow("bottomGrad negative") << settings_keys::bottomGrad << QVariant(-1);
        // Two to the power of 40 does not fit in an int. Narrowed to 32 bits it would become 0 and
        // no longer look out of range.
        QTest::newRow("colorHue beyond int") << settings_keys::colorHue << QVariant(qlonglong(1) << 40);
    }

    // Each row damages one entry but checks several results, so a bad value may neither throw nor
    // disturb the settings beside it.
    void damagedValuesFallBackToDefaults()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        auto store = std::make_shared<MemorySettingsStore>();
        store->put(key, stored);
        const MyTheme theme(store);
        QVERIFY(theme.isDark());
        QCOMPARE(argb(theme.currentColor()), QRgb(0xFF1DE9B6));
        QCOMPARE(theme.cardGradient(), (QList<QColor>{kGrey900, kBlack}));
        QCOMPARE(theme.bottomGradient(), (QList<QColor>{kGrey900, kBlack, kBlack}));
        // The damaged entry is left as it was.
        QCOMPARE(store->value(key), stored);
    }

    void switchColorStoresAndReturnsTheTableColour_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("shade");
        QTest::addColumn<uint>("expected");
        // The expected colours are written out here and not taken from accent_table, so a wrong
        // entry there cannot confirm itself. White is the same at all four shades.
        const struct {
            const char *name;
            QRgb shades[4];
        } table[] = {
            {"Red", {0xFFFF8A80, 0xFFFF5252, 0xFFFF1744, 0xFFD50000}},
            {"Teal", {0xFFA7FFEB, 0xFF64FFDA, 0xFF1DE9B6, 0xFF00BFA5}},
            {"Light Blue", {0xFF80D8FF, 0xFF40C4FF, 0xFF00B0FF, 0xFF0091EA}},
            {"Yellow", {0xFFFFFF8D, 0xFFFFFF00, 0xFFFFEA00, 0xFFFFD600}},
            {"Orange", {0xFFFFD180, 0xFFFFAB40, 0xFFFF9100, 0xFFFF6D00}},
            {"Blue", {0xFF82B1FF, 0xFF448AFF, 0xFF2979FF, 0xFF2962FF}},
            {"Cyan", {0xFF84FFFF, 0xFF18FFFF, 0xFF00E5FF, 0xFF00B8D4}},
            {"Lime", {0xFFF4FF81, 0xFFEEFF41, 0xFFC6FF00, 0xFFAEEA00}},
            {"Pink", {0xFFFF80AB, 0xFFFF4081, 0xFFF50057, 0xFFC51162}},
            {"Green", {0xFFB9F6CA, 0xFF69F0AE, 0xFF00E676, 0xFF00C853}},
            {"Amber", {0xFFFFE57F, 0xFFFFD740, 0xFFFFC400, 0xFFFFAB00}},
            {"Indigo", {0xFF8C9EFF, 0xFF536DFE, 0xFF3D5AFE, 0xFF304FFE}},
            {"Purple", {0xFFEA80FC, 0xFFE040FB, 0xFFD500F9, 0xFFAA00FF}},
            {"Deep Orange", {0xFFFF9E80, 0xFFFF6E40, 0xFFFF3D00, 0xFFDD2C00}},
            {"Deep Purple", {0xFFB388FF, 0xFF7C4DFF, 0xFF651FFF, 0xFF6200EA}},
            {"Light Green", {0xFFCCFF90, 0xFFB2FF59, 0xFF76FF03, 0xFF64DD17}},
            {"White", {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
        };
        // In the order of the columns above: for Teal, i = 2 gives shade 400 and 0xFF1DE9B6.
        // Seventeen names at four shades make 68 rows.
        const int shades[] = {100, 200, 400, 700};
        for (const auto &row : table)
            for (int i = 0; i < 4; ++i)
                QTest::addRow("%s %d", row.name, shades[i])
                    << QString::fromLatin1(row.name) << shades[i] << uint(row.shades[i]);
    }

    void switchColorStoresAndReturnsTheTableColour()
    {
        QFETCH(QString, name);
        QFETCH(int, shade);
        QFETCH(uint, expected);
        auto store = std::make_shared<MemorySettingsStore>();
        MyTheme theme(store);
        QSignalSpy changed(&theme, &MyTheme::changed);
        theme.switchColor(name, shade);
        // Name and shade are two entries in the store but give one signal. The row for Teal 400
        // picks the accent already in use and still expects it.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(argb(theme.currentColor()), QRgb(expected));
        // Asks for the colour by name and shade, which must agree with the current accent set
        // through switchColor().
        QCOMPARE(argb(theme.getColor(name, shade)), QRgb(expected));
        QCOMPARE(store->value(settings_keys::themeColor), QVariant(name));
        QCOMPARE(store->value(settings_keys::colorHue), QVariant(shade));
        // A restart reads the same accent back.
        QCOMPARE(argb(MyTheme(store).currentColor()), QRgb(expected));
    }

    // For an unknown name the shade is ignored: a dark theme gets Teal 400 and a light one Light
    // Blue 400. Names must match exactly, so "teal" and "LightBlue" count as unknown.
    void unknownAccentFallsBackByBrightness_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("shade");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<uint>("expected");
        QTest::newRow("Magenta dark") << "Magenta" << 400 << true << 0xFF1DE9B6u;
        QTest::newRow("Magenta light") << "Magenta" << 400 << false << 0xFF00B0FFu;
        QTest::newRow("any shade dark") << "Magenta" << 700 << true << 0xFF1DE9B6u;
        QTest::newRow("any shade light") << "Magenta" << 100 << false << 0xFF00B0FFu;
        QTest::newRow("case counts") << "teal" << 700 << false << 0xFF00B0FFu;
        QTest::newRow("blanks count") << "LightBlue" << 200 << true << 0xFF1DE9B6u;
        QTest::newRow("empty name") << "" << 400 << false << 0xFF00B0FFu;
        // A known accent at a shade outside the table keeps its hue at the default shade.
        QTest::newRow("Pink 500") << "Pink" << 500 << true << 0xFFF50057u;
    }

    void unknownAccentFallsBackByBrightness()
    {
        QFETCH(QString, name);
        QFETCH(int, shade);
        QFETCH(bool, dark);
        QFETCH(uint, expected);
        auto store = std::make_shared<MemorySettingsStore>();
        // Stored before the theme is built, since the fallback colour depends on the brightness it
        // loads.
        store->put(settings_keys::darkMode, dark);
        MyTheme theme(store);
        theme.switchColor(name, shade);
        QCOMPARE(argb(theme.currentColor()), QRgb(expected));
        // The name is stored as given, although the colour shown is the fallback.
        QCOMPARE(store->value(settings_keys::themeColor), QVariant(name));
    }

    void switchThemeStoresBeforeNotifying()
    {
        auto store = std::make_shared<MemorySettingsStore>();
        // Starts with the system theme on, so that an explicit choice can be seen to turn it off.
        store->put(settings_keys::useSystemTheme, true);
        MyTheme theme(store);
        // Starts as true and is only set in the handler, so it proves nothing by itself; the count
        // of one below shows that the handler ran.
        bool storedWhenNotified = true;
        int notifications = 0;
        // Listeners may read the store as soon as they are told, so the new value has to be there
        // already. The captured locals stay valid because nothing is emitted after the function
        // ends.
        connect(&theme, &MyTheme::changed, this, [&] {
            ++notifications;
            storedWhenNotified = store->value(settings_keys::darkMode) == QVariant(false);
        });
        theme.switchTheme(false);
        QCOMPARE(notifications, 1);
        QVERIFY(storedWhenNotified);
        QVERIFY(!theme.isDark());
        QVERIFY(!theme.useSystemTheme());
        QCOMPARE(store->value(settings_keys::useSystemTheme), QVariant(false));
        // After a restart the light theme stays.
        const MyTheme restarted(store);
        QVERIFY(!restarted.isDark());
        QVERIFY(!restarted.useSystemTheme());
    }

    void darkModeControlReadsDarkModeWhateverTheLanguage()
    {
        auto store = std::make_shared<MemorySettingsStore>();
        MyTheme theme(store);
        // The switch is turned off while the interface is English.
        theme.switchThemeFromControl(false, QStringLiteral("Dark Mode"));
        // The control writes its value twice: under the visible label and under the fixed darkMode
        // key.
        QCOMPARE(store->value(QStringLiteral("Dark Mode")), QVariant(false));
        QCOMPARE(store->value(settings_keys::darkMode), QVariant(false));
        QCOMPARE(store->value(settings_keys::useSystemTheme), QVariant(false));
        QVERIFY(!theme.isDark());

        // In German the label key "Dunkler Modus" is unset, yet the switch shows the stored theme.
        const MyTheme restarted(store);
        QVERIFY(!store->contains(QStringLiteral("Dunkler Modus")));
        // Falls to the fixed key: a control reading the unset German label would have no stored
        // value to show.
        QVERIFY(!restarted.darkModeControlOn());
        QVERIFY(!restarted.isDark());

        theme.switchThemeFromControl(true, QStringLiteral("Dunkler Modus"));
        QCOMPARE(store->value(QStringLiteral("Dunkler Modus")), QVariant(true));
        // The English label keeps its old false after the switch in German. It now contradicts
        // darkMode, so a label entry cannot tell the current state.
        QCOMPARE(store->value(QStringLiteral("Dark Mode")), QVariant(false));
        QVERIFY(MyTheme(store).darkModeControlOn());
    }

    void pickerOffersSixteenAccents()
    {
        const QStringList names = accent_table::pickerNames();
        QCOMPARE(names.size(), 16);
        // White can be chosen through switchColor() but is not offered, which leaves 16 of the 17
        // names tested above.
        QVERIFY(!names.contains(QStringLiteral("White")));
        QCOMPARE(names.first(), QStringLiteral("Red"));
        QCOMPARE(names.last(), QStringLiteral("Pink"));
        // lookup() gives an empty optional for a name without a colour, so this catches a picker
        // name that is misspelt against the table.
        for (const QString &name : names)
            QVERIFY2(accent_table::lookup(name, 400).has_value(), qPrintable(name));
    }
};

// QColor works without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(MyThemeTest)
#include "test_my_theme.moc"
