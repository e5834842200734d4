// The frame's screens as a new user meets them, in the light and dark theme
// and in Arabic: settings (accent headers that read, the modules row leading
// to a modules page with a way back), the version dialog with its Close
// button over a dimmed window, the features cards, the password change and
// the drawer's badge. Each screen is checked and, with BREVALO_SHOTS set,
// saved as a picture (dialogs drawn where they stand over the window).

#include "app/drawer/drawer_env.h"

#include "app/navigation/dialog_frame.h"
#include "app/navigation/menu_page.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/drawer/side_drawer.h"
#include "app/ui/view/home_modules/modules_view.h"
#include "app/ui/widget/drawer_row.h"
#include "app/ui/widget/menu_page_scaffold.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QToolButton>
#include <QtTest>

using drawertest::DrawerEnv;

namespace {

// The window with its open dialogs drawn where they stand.
void shootWithDialogs(DrawerEnv &env, const QString &name)
{
    const QString folder = qEnvironmentVariable("BREVALO_SHOTS");
    if (folder.isEmpty())
        return;
    QCoreApplication::processEvents();
    QWidget *window = env.app->window();
    QPixmap picture = window->grab();
    QPainter painter(&picture);
    for (QDialog *dialog : env.navigator().openDialogs())
        painter.drawPixmap(dialog->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0)),
                           dialog->grab());
    painter.end();
    QDir().mkpath(folder);
    picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QAbstractButton *visibleButton(QWidget *root, const QString &name)
{
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>(name))
        if (button->isVisible())
            return button;
    return nullptr;
}

} // namespace

class TestFrameScreens : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void screens_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        QTest::newRow("light") << false << QStringLiteral("English");
        QTest::newRow("dark") << true << QStringLiteral("English");
        QTest::newRow("arabic") << false << QStringLiteral("Arabic");
        QTest::newRow("dark german") << true << QStringLiteral("Deutsche");
    }

    void screens()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        DrawerEnv env;
        const QString suffix =
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        core::Locator::get<MyTheme>().switchColor(QStringLiteral("Teal"), 400);
        core::Locator::get<MyTheme>().switchTheme(dark);
        env.navigator().switchLanguage(language);
        openMenuPage(MenuPage::placeholder(QStringLiteral("Harbour View / Plant Room")));
        QWidget *start = env.current();

        // Settings, on top: its card headers in an accent shade that reads.
        pushMenuPage(MenuPage::of(MenuPage::Kind::settings));
        QWidget *settings = env.current();
        QCoreApplication::processEvents();
        const QColor window = settings->palette().color(QPalette::Window);
        int accentHeaders = 0;
        for (QLabel *label : settings->findChildren<QLabel *>()) {
            if (!label->isVisible() || label->text().isEmpty() || !label->font().bold())
                continue;
            const QColor text = label->palette().color(QPalette::WindowText);
            if (text == settings->palette().color(QPalette::WindowText))
                continue;
            ++accentHeaders;
            QVERIFY2(apptheme::contrastRatio(text, dark ? window : QColor(Qt::white)) >= 4.5 ||
                         apptheme::contrastRatio(text, window) >= 4.5,
                     qPrintable(label->text() + QLatin1Char(' ') + text.name()));
        }
        QCOMPARE(accentHeaders, 3); // the settings page's card headers
        shootWithDialogs(env, QStringLiteral("frame_settings_") + suffix);

        // The version dialog has a Close button; the window behind is dimmed.
        auto *versionRow = settings->findChild<DrawerRow *>(QStringLiteral("versionRow"));
        QVERIFY(versionRow);
        emit versionRow->clicked();
        QTRY_VERIFY(!env.navigator().openDialogs().isEmpty());
        QDialog *version = env.navigator().openDialogs().last();
        QVERIFY(version->findChild<navigation::DialogFrame *>());
        QVERIFY(env.navigator().backdrop());
        QAbstractButton *close = visibleButton(version, QStringLiteral("closeButton"));
        QVERIFY(close);
        shootWithDialogs(env, QStringLiteral("frame_version_dialog_") + suffix);
        close->click();
        QTRY_VERIFY(env.navigator().openDialogs().isEmpty());
        QTRY_VERIFY(!env.navigator().backdrop());

        // "Brevalo Modules" leads to the modules page and back again.
        auto *modulesRow = settings->findChild<DrawerRow *>(QStringLiteral("modulesRow"));
        QVERIFY(modulesRow);
        emit modulesRow->clicked();
        QTRY_VERIFY(env.current() != settings);
        auto *modules = env.current()->findChild<ModulesView *>();
        QVERIFY(modules);
        QTRY_VERIFY(modules->backButton()->isVisible());
        shootWithDialogs(env, QStringLiteral("frame_modules_on_top_") + suffix);
        modules->backButton()->click();
        QTRY_COMPARE(env.current(), settings);

        env.navigator().pop();
        QTRY_COMPARE(env.current(), start);
        pushMenuPage(MenuPage::of(MenuPage::Kind::features));
        QCoreApplication::processEvents();
        shootWithDialogs(env, QStringLiteral("frame_features_") + suffix);
        QTest::keyClick(env.current(), Qt::Key_Escape);
        QTRY_COMPARE(env.current(), start);

        pushMenuPage(MenuPage::passwordChange(1));
        QCoreApplication::processEvents();
        shootWithDialogs(env, QStringLiteral("frame_password_change_") + suffix);
        QTest::keyClick(env.current(), Qt::Key_Escape);
        QTRY_COMPARE(env.current(), start);

        for (int i = 0; i < 32; ++i)
            env.storeMessage(QStringLiteral("m%1").arg(i), 1, false);
        auto *scaffold = qobject_cast<MenuPageScaffold *>(start);
        QVERIFY(scaffold);
        scaffold->toggleDrawer();
        auto *drawer = qobject_cast<SideDrawer *>(scaffold->drawer());
        QVERIFY(drawer);
        QTRY_COMPARE(drawer->badge()->text(), QStringLiteral("32"));
        shootWithDialogs(env, QStringLiteral("frame_drawer_badge_") + suffix);
        QTest::keyClick(start, Qt::Key_Escape);
        QTRY_VERIFY(!scaffold->drawer());

        env.navigator().switchLanguage(QStringLiteral("English"));
        core::Locator::get<MyTheme>().switchTheme(false);
    }
};

QTEST_MAIN(TestFrameScreens)
#include "test_frame_screens.moc"
