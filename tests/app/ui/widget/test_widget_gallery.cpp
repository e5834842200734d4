/*
 * Builds the gallery page once for each row (light, dark, Arabic), checks that its main pieces are
 * there, and saves pictures of the page and of what opens over it. The order matters: theme and
 * language are set before the page is built, because the page reads its palette and texts while it
 * is being made. The window is then shown and exposed before anything is captured.
 */
#include "support/screenshot.h"
#include "widget_gallery_page.h"

#include "app/l10n/localization_scope.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/widget/bottom_sheet.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/carousel.h"
#include "app/ui/widget/chip_multi_select.h"
#include "app/ui/widget/data_grid.h"
#include "app/ui/widget/pdf_viewer.h"
#include "app/ui/widget/picture_viewer.h"
#include "app/ui/widget/swipe_to_delete.h"
#include "platform/saved_to_dialog.h"
#include "support/test_case.h"

#include <QLabel>
#include <QTableView>
#include <QTest>

// Shows every shared piece on one page, in both themes and in Arabic, and
// saves a picture of each for a look by eye.
class WidgetGalleryTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void gallery_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        QTest::newRow("light") << false << QStringLiteral("en");
        QTest::newRow("dark") << true << QStringLiteral("en");
        QTest::newRow("arabic") << false << QStringLiteral("ar");
    }
    void gallery()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        auto settings = std::make_shared<MemorySettingsStore>();
        settings->put(settings_keys::darkMode, dark);
        MyTheme theme(settings);
        apptheme::applyTheme(theme);

        QWidget window;
        // Has to come before buildPage, which takes its texts from the parent. The page also gets
        // its layout direction from the window, which is checked below for Arabic.
        l10n::LocalizationScope::install(&window, QLocale(language));
        QWidget *page = widget_gallery::buildPage(&window);
        window.resize(1500, 1000);
        // The window has no layout, so the page would not follow its size by itself.
        page->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY(page->findChild<DataGrid *>());
        QVERIFY(page->findChild<CardGrid *>());
        QVERIFY(page->findChild<Carousel *>());
        QVERIFY(page->findChild<PictureViewer *>());
        QVERIFY(page->findChild<SwipeToDelete *>());
        QVERIFY(page->findChild<ChipMultiSelect *>());
        // demoPdf writes two pages, so this count also shows that the document was loaded.
        QCOMPARE(page->findChild<PdfViewer *>()->pageCount(), 2);
        QCOMPARE(page->layoutDirection(),
                 language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        QTest::qWait(100);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(testsupport::shoot(&window, QStringLiteral("widget_gallery_%1").arg(tag)));

        // The pieces that open over a page.
        BottomSheet *sheet =
            BottomSheet::open(new QLabel(QStringLiteral("Filters")), &window, BottomSheet::Mode::SidePanel);
        auto *saved = new platform::SavedToDialog(
            QStringLiteral("/home/user/.cache/brevalo/share/brevalo_chart.png"), &window);
        // Copied by hand, because Qt does not pass locale and direction down to a child that is a
        // window of its own. That is also why the dialog gets a picture to itself below, while the
        // sheet is captured with the window.
        saved->setLocale(window.locale());
        saved->setLayoutDirection(window.layoutDirection());
        saved->show();
        QTest::qWait(50);
        QVERIFY(testsupport::shoot(&window, QStringLiteral("widget_gallery_%1_sheet").arg(tag)));
        QVERIFY(testsupport::shoot(saved, QStringLiteral("widget_gallery_%1_saved_to").arg(tag)));
        sheet->dismiss();
        saved->close();
    }
};

QTEST_MAIN(WidgetGalleryTest)
#include "test_widget_gallery.moc"
