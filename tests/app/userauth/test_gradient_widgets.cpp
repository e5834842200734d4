/*
 * Renders a gradient card and a gradient container and compares their layout, colours and sampled
 * pixels with the theme's own values. The widgets are not handed a theme; they rely on the one
 * registered in the locator, so init() registers a fresh one before each test builds a widget. The
 * locator is process-wide and is emptied again in cleanup().
 */
#include "app/core/registry.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/widget/bottom_gradient_container.h"
#include "app/ui/widget/gradient_card.h"
#include "support/test_case.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>

class GradientWidgetsTest : public testsupport::TestCase {
    Q_OBJECT

    std::shared_ptr<MemorySettingsStore> _settings;
    std::shared_ptr<MyTheme> _theme;

    // Grabbing paints the widget even if it was not shown. The point counts image pixels, which
    // equal widget coordinates at a device pixel ratio of 1.
    QColor pixel(QWidget *widget, QPoint at) { return widget->grab().toImage().pixelColor(at); }

private slots:
    void init()
    {
        core::Locator::reset();
        _settings = std::make_shared<MemorySettingsStore>();
        _theme = std::make_shared<MyTheme>(_settings);
        core::Locator::registerSingleton(_theme);
    }
    void cleanup()
    {
        core::Locator::reset();
        TestCase::cleanup();
    }

    void cardFollowsTheme()
    {
        GradientCard card(new QLabel(QStringLiteral("child")));
        card.resize(200, 100);
        QVERIFY(_theme->isDark());
        QCOMPARE(card.gradientColors(), _theme->cardGradient());
        // The top-left corner starts the gradient with the first colour.
        const QColor dark = pixel(&card, {12, 12});
        QVERIFY2(qAbs(dark.red() - _theme->cardGradient().first().red()) < 24, qPrintable(dark.name()));

        // Switched while the card exists: it has to take up the new colours without being rebuilt.
        _theme->switchTheme(false);
        const QList<QColor> light{QColor(Qt::white), QApplication::palette().color(QPalette::Window)};
        QCOMPARE(card.gradientColors(), light);
        QCOMPARE(pixel(&card, {12, 12}).lightness() > 230, true);
        // Rounded corners leave the very corner unpainted.
        QCOMPARE(pixel(&card, {0, 0}).alpha(), 0);
    }

    void containerMarginsAndGradient()
    {
        _settings->put(QStringLiteral("bottomGrad"), 0);
        // A new theme is built over the same store, so that it starts with the value just put
        // there.
        core::Locator::reset();
        auto shared = std::make_shared<MyTheme>(_settings);
        core::Locator::registerSingleton(shared);
        auto *list = new QListWidget;
        BottomGradientContainer container(list, 20);
        container.resize(400, 300);
        // Margins of 25 at left, right and bottom, none at the top: 400 - 50 = 350 and 300 - 25 =
        // 275.
        QCOMPARE(container.panelRect(), QRect(25, 0, 350, 275));
        QCOMPARE(container.gradientColors(), shared->bottomGradient());
        QCOMPARE(container.cornerRadius(), 20);
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));
        // The list is inset by 10 at the sides and 15 above and below: 350 - 20 = 330 and 275 - 30
        // = 245.
        QCOMPARE(list->geometry(), QRect(35, 15, 330, 245));
        // Outside the panel only the window shows; inside, the gradient starts at the top left.
        QCOMPARE(pixel(&container, {5, 150}), container.palette().color(QPalette::Window));
        const QColor start = pixel(&container, {40, 8});
        const QColor first = shared->bottomGradient().first();
        QVERIFY2(qAbs(start.red() - first.red()) + qAbs(start.green() - first.green()) < 40,
                 qPrintable(start.name()));
    }
};

QTEST_MAIN(GradientWidgetsTest)
#include "test_gradient_widgets.moc"
