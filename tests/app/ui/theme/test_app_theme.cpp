/*
 * Drives the stored theme and language settings and checks what reaches a real window: pixels,
 * palette, texts and the left-to-right order of widgets. MyTheme and MyLocale sit in the
 * core::Locator registry on one in-memory store, so a second object built on that store stands for
 * a restart of the application. Before each test init() builds the store, the registry entries,
 * the sample page and the theme following, in that order; cleanup() then undoes the process-wide
 * changes. Language changes reach the page through the scope's localeChanged signal, while the
 * colour rules are checked mostly on values taken from apptheme.
 */
#include "app/core/registry.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "app/ui/style/my_style.h"
#include "app/ui/theme/accent_table.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A small page in the shape of the sign-in screens: texts from the tables, a styled
// button and a decorated field; it re-reads its texts when the language changes.
class SamplePage : public QWidget {
public:
    // Leaves all widgets without text, because retranslate() needs the localization scope that
    // init() installs on the finished page.
    SamplePage()
    {
        auto *column = new QVBoxLayout(this);
        title = new QLabel(this);
        QFont big = title->font();
        big.setPointSize(16);
        big.setBold(true);
        title->setFont(big);
        column->addWidget(title);
        // Created without a parent; addLayout() below hands it to the column, which then owns it.
        auto *row = new QHBoxLayout;
        rowLabel = new QLabel(this);
        field = new QLineEdit(this);
        row->addWidget(rowLabel);
        row->addWidget(field, 1);
        column->addLayout(row);
        body = new QLabel(this);
        body->setWordWrap(true);
        column->addWidget(body);
        button = new QPushButton(this);
        // buttonStyle() relies on this 200 when it checks the page's button.
        mystyle::myButtonStyle(200).applyTo(button);
        column->addWidget(button, 0, Qt::AlignHCenter);
        // Takes up the spare height, so the widgets above keep together at the top.
        column->addStretch();
        resize(420, 300);
    }

    // Looks the tables up through this widget on every call, so the texts follow the scope's
    // current locale. A scope must be installed before the first call.
    void retranslate()
    {
        const AppLocalizations *texts = AppLocalizations::of(this);
        title->setText(texts->welcomeToApp());
        rowLabel->setText(texts->hostName());
        // Applied again on each language change because the decoration carries the translated
        // text, which ends up in the field's placeholder and accessible name.
        mystyle::myInputDecoration(texts->hostName()).applyTo(field);
        body->setText(texts->serverSetup() + QStringLiteral(". ") + texts->mfaInfo());
        button->setText(texts->login());
    }

    // Owned by the page as Qt children, so these pointers are valid only while the page exists.
    QLabel *title;
    QLabel *rowLabel;
    QLineEdit *field;
    QLabel *body;
    QPushButton *button;
};

// Renders the widget afresh and reads one point in the widget's own coordinates, which match image
// pixels at a device pixel ratio of 1.
QColor pixel(QWidget *widget, QPoint at)
{
    return widget->grab().toImage().pixelColor(at);
}

} // namespace

// Qt Test calls init() and cleanup() around each test function, and around each row of a
// data-driven one, so no row sees settings left by another.
class AppThemeTest : public testsupport::TestCase {
    Q_OBJECT

private:
    // Shared with MyTheme and MyLocale, so a test can inspect what they wrote or build a second
    // object on the same data.
    std::shared_ptr<MemorySettingsStore> store;
    std::unique_ptr<SamplePage> page;

    // Looks the object up on each call instead of keeping a reference, since
    // switchingRepaintsTheWholeWindowAtOnce() registers a new MyTheme halfway through.
    MyTheme &theme() { return core::Locator::get<MyTheme>(); }

private slots:
    void init()
    {
        store = std::make_shared<MemorySettingsStore>();
        core::Locator::reset();
        core::Locator::registerSingleton(std::make_shared<MyTheme>(store));
        core::Locator::registerSingleton(std::make_shared<MyLocale>(store));
        page = std::make_unique<SamplePage>();
        auto *scope =
            l10n::LocalizationScope::install(page.get(), core::Locator::get<MyLocale>().currentLocale());
        // The page is the context object, so Qt drops the connection when the page is destroyed
        // and the lambda cannot run without it.
        connect(scope, &l10n::LocalizationScope::localeChanged, page.get(), [this] { page->retranslate(); });
        // The connection only covers later language changes, so the first texts are set by hand.
        page->retranslate();
        apptheme::followTheme(theme());
        page->show();
        // A failure here makes Qt Test skip the test function, so no pixels are read from a window
        // that never appeared.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

    // Restores the default locale and layout direction, which belong to the process and would
    // otherwise carry over. A failed check returns early from its test, so the restoring cannot be
    // left to the end of the test itself.
    void cleanup()
    {
        page.reset();
        core::Locator::reset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QApplication::setLayoutDirection(Qt::LeftToRight);
        TestCase::cleanup();
    }

    // Asks for 250 here while the page used 200: the width follows the argument and the height
    // stays 40.
    void buttonStyle()
    {
        const mystyle::ButtonStyle style = mystyle::myButtonStyle(250);
        QCOMPARE(style.minimumSize, QSize(250, 40));
        QCOMPARE(style.cornerRadius, 18);
        QCOMPARE(style.borderColor, QColor(Qt::black));
        QCOMPARE(style.borderWidth, 1);
        QCOMPARE(page->button->minimumSize(), QSize(200, 40));
        // The layout may give the button more than its minimum, so these are lower bounds and not
        // exact sizes.
        QVERIFY(page->button->width() >= 200);
        QVERIFY(page->button->height() >= 40);
        // The style sheet must contain this same name, which themesAreSeededFromTheAccent()
        // checks.
        QCOMPARE(page->button->property(mystyle::kStyleProperty).toString(),
                 QString(mystyle::kButtonStyleName));
    }

    // Checks the decoration as a value first, then its effect on the page's field, where the one
    // string serves as both label and hint.
    void inputDecoration()
    {
        const mystyle::InputDecoration decoration = mystyle::myInputDecoration(QStringLiteral("Host Name"));
        QCOMPARE(decoration.label, QStringLiteral("Host Name"));
        QCOMPARE(decoration.hint, QStringLiteral("Host Name"));
        QVERIFY(!decoration.labelFloats);
        QCOMPARE(decoration.contentPadding, QMargins(10, 5, 10, 5));
        QVERIFY(decoration.filled);
        QCOMPARE(decoration.borderColor, QColor(Qt::black));
        QCOMPARE(decoration.borderWidth, 1);
        QCOMPARE(decoration.cornerRadius, 10);
        QCOMPARE(decoration.gapPadding, 4);
        QCOMPARE(page->field->placeholderText(), QStringLiteral("Host Name"));
        QCOMPARE(page->field->accessibleName(), QStringLiteral("Host Name"));
        // The field's outline is black, focused or not.
        const QPoint onBorder(page->field->width() / 2, 0);
        // The point is the middle of the top edge, clear of the rounded corners. Row 0 is enough
        // to hit a border one pixel wide.
        QCOMPARE(pixel(page->field, onBorder), QColor(Qt::black));
        page->field->setFocus();
        QCOMPARE(pixel(page->field, onBorder), QColor(Qt::black));
    }

    // The rows come from the accent table itself, so an accent added there is tested without a
    // change here.
    void themesAreSeededFromTheAccent_data()
    {
        QTest::addColumn<QString>("accent");
        for (const QString &name : accent_table::names())
            QTest::newRow(qPrintable(name)) << name;
    }

    void themesAreSeededFromTheAccent()
    {
        QFETCH(QString, accent);
        theme().switchColor(accent, 400);
        // Neither function takes an accent: both must pick up the one set by switchColor() just
        // above, so the order matters.
        const apptheme::AppTheme light = apptheme::lightTheme();
        const apptheme::AppTheme dark = apptheme::darkTheme();
        QVERIFY(!light.isDark());
        QVERIFY(dark.isDark());
        // The icons keep the accent exactly as chosen, unlike the primary role, which is moved to
        // a fixed tone.
        QCOMPARE(light.iconColor, theme().currentColor());
        QCOMPARE(dark.iconColor, theme().currentColor());
        // Roles sit at their Material tones, whatever the accent's own lightness.
        QVERIFY(qAbs(tonal::toneOf(light.scheme.primary) - 40) < 1.5);
        // Tone runs from 0 for black to 100 for white. The margin leaves room for rounding to
        // 8-bit channels: this line accepts tones between 78.5 and 81.5.
        QVERIFY(qAbs(tonal::toneOf(dark.scheme.primary) - 80) < 1.5);
        QVERIFY(qAbs(tonal::toneOf(light.scheme.surface) - 98) < 1.5);
        QVERIFY(qAbs(tonal::toneOf(dark.scheme.surface) - 6) < 1.5);
        QCOMPARE(light.palette.color(QPalette::Window), light.scheme.surface);
        QCOMPARE(dark.palette.color(QPalette::Highlight), dark.scheme.primary);
        // name() gives the "#rrggbb" form, so the sheet has to spell its colours the same way.
        QVERIFY(light.styleSheet.contains(light.scheme.primary.name()));
        QVERIFY(light.styleSheet.contains(QLatin1String(mystyle::kButtonStyleName)));
    }

    void themeModeFollowsTheFlags()
    {
        QCOMPARE(apptheme::themeMode(theme()), apptheme::ThemeMode::Dark);
        theme().switchTheme(false);
        QCOMPARE(apptheme::themeMode(theme()), apptheme::ThemeMode::Light);
        // Written straight to the store, past the registered MyTheme, which is why the next line
        // builds a new one. By now darkMode is stored as false, so the system flag is seen to win
        // over it.
        store->put(settings_keys::useSystemTheme, true);
        QCOMPARE(apptheme::themeMode(MyTheme(store)), apptheme::ThemeMode::System);
    }

    void switchingRepaintsTheWholeWindowAtOnce()
    {
        // Lies within the layout's margin, where only the page's background is drawn.
        const QPoint corner(2, 2);
        // Six pixels below the button's top edge is inside the border and above the centred
        // letters, so the point shows the plain fill. mapTo() turns it into page coordinates.
        const QPoint inButton = page->button->mapTo(page.get(), QPoint(page->button->width() / 2, 6));
        QCOMPARE(pixel(page.get(), corner), apptheme::darkTheme().scheme.surface);
        QCOMPARE(pixel(page.get(), inButton), apptheme::darkTheme().scheme.primary);
        QVERIFY(testsupport::shoot(page.get(), QStringLiteral("sample_dark")));

        // No events are processed between this call and the checks, so the palette and style must
        // be in place when it returns.
        theme().switchTheme(false);
        const apptheme::AppTheme light = apptheme::lightTheme();
        QCOMPARE(QApplication::palette().color(QPalette::Window), light.scheme.surface);
        QCOMPARE(page->rowLabel->palette().color(QPalette::Window), light.scheme.surface);
        QCOMPARE(pixel(page.get(), corner), light.scheme.surface);
        QCOMPARE(pixel(page.get(), inButton), light.scheme.primary);
        // Comparing with the scheme alone would also pass if the light scheme itself came out
        // dark.
        QVERIFY(light.scheme.surface.lightness() > 240);
        QVERIFY(testsupport::shoot(page.get(), QStringLiteral("sample_light")));

        theme().switchColor(QStringLiteral("Deep Orange"), 700);
        const apptheme::AppTheme orange = apptheme::lightTheme();
        // Without this difference the pixel check below would pass even if nothing had been
        // repainted.
        QVERIFY(orange.scheme.primary != light.scheme.primary);
        QCOMPARE(pixel(page.get(), inButton), orange.scheme.primary);
        QVERIFY(testsupport::shoot(page.get(), QStringLiteral("sample_light_deep_orange")));

        // A restart reads back the same choices and draws the same window.
        core::Locator::registerSingleton(std::make_shared<MyTheme>(store));
        // The earlier call was given the MyTheme that has just been replaced, so the new one has
        // to be followed in its turn.
        apptheme::followTheme(theme());
        QVERIFY(!theme().isDark());
        QCOMPARE(pixel(page.get(), inButton), orange.scheme.primary);
    }

    // Text in the accent reads on light and dark cards: a bright accent is
    // darkened on near-white until it reaches 4.5:1; one that reads stays.
    void accentTextReadsOnItsBackground_data()
    {
        QTest::addColumn<QColor>("accent");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("kept");
        QTest::newRow("teal A400 on near-white") << QColor(0x1DE9B6) << QColor(0xFAF9FD) << false;
        QTest::newRow("amber on white") << QColor(0xFFC107) << QColor(Qt::white) << false;
        QTest::newRow("indigo 700 on near-white") << QColor(0x303F9F) << QColor(0xFAF9FD) << true;
        QTest::newRow("teal A400 on dark") << QColor(0x1DE9B6) << QColor(0x121316) << true;
        // The opposite case: a dark accent on a dark background can only reach 4.5:1 by getting
        // lighter.
        QTest::newRow("indigo 900 on dark") << QColor(0x1A237E) << QColor(0x121316) << false;
    }

    void accentTextReadsOnItsBackground()
    {
        QFETCH(QColor, accent);
        QFETCH(QColor, background);
        QFETCH(bool, kept);
        // Confirms the row's own premise: "kept" must mean that the accent already reaches 4.5:1
        // unaided.
        QCOMPARE(apptheme::contrastRatio(accent, background) >= 4.5, kept);
        const QColor text = apptheme::readableOn(accent, {background});
        QVERIFY2(
            apptheme::contrastRatio(text, background) >= 4.5,
            qPrintable(text.name() + QStringLiteral(" %1").arg(apptheme::contrastRatio(text, background))));
        QCOMPARE(text == accent, kept);
        // Plain subtraction is enough, as the changed accents have hues near 165, 45 and 235, far
        // from the wrap at 360.
        if (!kept) // the same colour family, not black or white
            QVERIFY(qAbs(text.hslHue() - accent.hslHue()) <= 2);
        // Black on white gives the largest possible ratio: (1 + 0.05) / (0 + 0.05) = 21.
        QVERIFY(qAbs(apptheme::contrastRatio(QColor(Qt::black), QColor(Qt::white)) - 21.0) < 0.01);
    }

    // A locked dropdown still shows its value readably in both themes.
    void disabledDropdownsRead_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void disabledDropdownsRead()
    {
        QFETCH(bool, dark);
        theme().switchTheme(dark);
        const QPalette palette = QApplication::palette();
        const apptheme::AppTheme active = apptheme::activeTheme();
        for (auto role : {QPalette::ButtonText, QPalette::Text}) {
            const QColor locked = palette.color(QPalette::Disabled, role);
            // A translucent colour would blend with what lies beneath it, and the ratios below
            // would not describe the drawn text.
            QCOMPARE(locked.alpha(), 255);
            for (const QColor &background : {active.scheme.surface, active.scheme.surfaceContainerHigh})
                QVERIFY2(apptheme::contrastRatio(locked, background) >= 4.5,
                         qPrintable(locked.name() + QLatin1Char(' ') + background.name()));
            // Still told apart from an enabled value.
            QVERIFY(locked != palette.color(QPalette::Active, role));
        }
        // The page is the parent, so the box is also freed when a failed check returns before the
        // delete at the end.
        auto *box = new QComboBox(page.get());
        box->addItem(QStringLiteral("Chiller plant B2"));
        box->setEnabled(false);
        box->resize(220, 40);
        box->show();
        QCoreApplication::processEvents();
        // What is drawn keeps to the theme: the fill light in the light theme and
        // dark in the dark one, the value in the locked colour readable on it.
        const QImage drawn = box->grab().toImage();
        // At 220 by 40 this is the point (170, 20), to the right of the value's letters and short
        // of the arrow at the end.
        const QColor fill = drawn.pixelColor(box->width() - 50, box->height() / 2);
        // Lightness runs from 0 to 255. The gap between 90 and 170 makes a middling grey fail in
        // both themes.
        QVERIFY2(dark ? fill.lightness() < 90 : fill.lightness() > 170, qPrintable(fill.name()));
        const QColor locked = palette.color(QPalette::Disabled, QPalette::ButtonText);
        QVERIFY2(apptheme::contrastRatio(locked, fill) >= 4.5,
                 qPrintable(locked.name() + QLatin1Char(' ') + fill.name()));
        // Starts at the lowest possible ratio, that of two equal colours. The strongest pixel
        // decides because the smoothed edges of letters blend into the fill and read weaker than
        // the text colour.
        double strongest = 1;
        for (int y = 8; y < drawn.height() - 8; ++y) // inside the frame: the value's letters
            for (int x = 8; x < box->width() / 2; ++x)
                strongest = qMax(strongest, apptheme::contrastRatio(drawn.pixelColor(x, y), fill));
        QVERIFY2(strongest >= 4.5, qPrintable(QString::number(strongest)));
        QVERIFY(testsupport::shoot(box, dark ? QStringLiteral("disabled_dropdown_dark")
                                             : QStringLiteral("disabled_dropdown_light")));
        delete box;
    }

    void arabicMirrorsThePage()
    {
        // Compares positions in page coordinates, so it shows the real placement and not just the
        // direction flag.
        const auto leftOf = [this](QWidget *w) { return w->mapTo(page.get(), QPoint(0, 0)).x(); };
        QVERIFY(leftOf(page->rowLabel) < leftOf(page->field));
        QCOMPARE(page->button->text(), QStringLiteral("Login"));

        // One call has to do it all: store the name, turn the layout round and, through
        // localeChanged, run retranslate().
        core::Locator::get<MyLocale>().switchLocal(QStringLiteral("Arabic"));
        QApplication::processEvents(); // layouts settle
        QCOMPARE(page->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(page->field->layoutDirection(), Qt::RightToLeft);
        QVERIFY(leftOf(page->rowLabel) > leftOf(page->field));
        QCOMPARE(page->button->text(), QStringLiteral("تسجيل الدخول"));
        QCOMPARE(page->field->placeholderText(), QStringLiteral("اسم المضيف"));
        QCOMPARE(store->value(settings_keys::lang), QVariant(QStringLiteral("Arabic")));
        QVERIFY(testsupport::shoot(page.get(), QStringLiteral("sample_arabic_dark")));
        theme().switchTheme(false);
        QVERIFY(testsupport::shoot(page.get(), QStringLiteral("sample_arabic_light")));

        // After a restart the stored language comes back right to left.
        const MyLocale restarted(store);
        QCOMPARE(restarted.currentLocale().textDirection(), Qt::RightToLeft);

        // Going back to a left-to-right language shows that the mirroring is undone and does not
        // stick.
        core::Locator::get<MyLocale>().switchLocal(QStringLiteral("Deutsche"));
        QApplication::processEvents();
        QVERIFY(leftOf(page->rowLabel) < leftOf(page->field));
        QCOMPARE(page->button->text(), QStringLiteral("Anmelden"));
    }

    void notoRendersArabic()
    {
        // The application asks for the font whatever the machine has...
        QVERIFY(QApplication::font().families().contains(QStringLiteral("Noto Sans Arabic")));
        // ...which the system provides (Debian: fonts-noto-core, installed by scripts/setup).
        const QStringList arabicFamilies = QFontDatabase::families(QFontDatabase::Arabic);
        // Skips only after the application's own font list has been checked, so that part is
        // tested on a machine without the font too.
        if (!arabicFamilies.contains(QStringLiteral("Noto Sans Arabic")))
            QSKIP("this machine has no Noto Sans Arabic (Debian: fonts-noto-core, which scripts/setup "
                  "installs)");
        QVERIFY(QFontDatabase::writingSystems(QStringLiteral("Noto Sans Arabic"))
                    .contains(QFontDatabase::Arabic));
    }
};

// Creates a QApplication, which the widgets need. The .moc include below is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(AppThemeTest)
#include "test_app_theme.moc"
