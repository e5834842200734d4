// What a screen reader reads of a ticket's pictures: each cell a button named
// by its place and what it shows ("Picture 3 of 5: No Image"), in the
// language shown, after a live switch too; no container takes the focus, by
// Tab or by a click, and a click on the grid's empty room leaves the focus
// where it was.

#include "app/tickets/ticket_env.h"

#include "app/ui/pages/tickets/ticket_gallery_list_page.h"
#include "app/ui/view/tickets/ticket_gallery_full_image_view.h"
#include "app/ui/view/tickets/ticket_gallery_list_view.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/localized_texts.h"
#include "support/spoken_names.h"
#include "support/test_case.h"

#include <QApplication>
#include <QScrollArea>
#include <QtTest>

using namespace tickettest;

namespace {

void press(TicketEnv &env, int key)
{
    QTest::keyClick(env.app->window()->windowHandle(), Qt::Key(key));
    QCoreApplication::processEvents();
}

// The name each cell should have, in the language the cell shows.
QStringList expectedNames(const QList<TicketGalleryCell *> &cells)
{
    QStringList names;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const AppLocalizations &texts = localizedTexts(cells[i]);
        const QString place = QString::number(i + 1), of = QString::number(cells.size());
        names << (cells[i]->text().isEmpty() ? texts.pictureNumber().arg(place, of)
                                             : texts.pictureNumberShowing().arg(place, of, cells[i]->text()));
    }
    return names;
}

QStringList spokenNames(const QList<TicketGalleryCell *> &cells)
{
    QStringList names;
    for (TicketGalleryCell *cell : cells)
        names << testsupport::spokenName(cell);
    return names;
}

QStringList readingFaults(QWidget *root)
{
    return testsupport::spokenFaults(root) + testsupport::duplicateNames(root);
}

} // namespace

class TestTicketGalleryNames : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void picturesAreNamedByPlaceAndWhatTheyShow()
    {
        TicketEnv env;
        env.openList();
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        MyCard *card = env.cards().first(); // the newest ticket carries the sample pictures
        QTest::mouseClick(card->imagesButton(), Qt::LeftButton);
        auto *page = qobject_cast<TicketGalleryListPage *>(env.current());
        QVERIFY(page);
        QTRY_VERIFY(page->controller().status().is(LoadState::success));
        const QList<TicketGalleryCell *> cells = page->view()->cells();
        QCOMPARE(cells.size(), 5);
        // Every cell decoded: the pictures, "No Image" and "Failed!".
        QTRY_VERIFY(std::all_of(cells.begin(), cells.end(), [](TicketGalleryCell *c) {
            return c->hasPicture() || !c->text().isEmpty();
        }));
        QStringList shown;
        for (TicketGalleryCell *cell : cells)
            shown << cell->text();
        QVERIFY(shown.contains(QStringLiteral("No Image")));
        QVERIFY(shown.contains(QStringLiteral("Failed!")));
        QCOMPARE(spokenNames(cells), expectedNames(cells));
        QVERIFY(spokenNames(cells).first().startsWith(QStringLiteral("Picture 1 of 5")));
        QVERIFY(spokenNames(cells).contains(
            QStringLiteral("Picture %1 of 5: No Image").arg(shown.indexOf("No Image") + 1)));
        for (TicketGalleryCell *cell : cells)
            QCOMPARE(QAccessible::queryAccessibleInterface(cell)->role(), QAccessible::Button);
        QStringList faults = readingFaults(page);

        // By Tab round the window, from the last picture.
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        cells.last()->setFocus(Qt::TabFocusReason);
        QList<QWidget *> met;
        for (int i = 0; i < 20; ++i) {
            press(env, Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            if (!focus || met.contains(focus))
                break;
            met << focus;
            if (const QString fault = testsupport::spokenFault(focus); !fault.isEmpty())
                faults << QStringLiteral("by Tab: ") + testsupport::placeOf(focus) + QStringLiteral(": ") +
                              fault;
        }
        QVERIFY(met.contains(cells.first()));

        // A click on the grid's empty room, below the cells, leaves the focus.
        cells.first()->setFocus(Qt::TabFocusReason);
        QWidget *room = page->view()->grid()->scrollArea()->viewport();
        QTest::mouseClick(room, Qt::LeftButton, {}, QPoint(room->width() - 2, room->height() - 2));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(cells.first()));

        // A click on a picture opens it; back, the names are as they were.
        QTest::mouseClick(cells.at(1), Qt::LeftButton);
        auto *full = qobject_cast<TicketGalleryFullImageView *>(env.current());
        QVERIFY(full);
        faults << readingFaults(full);
        press(env, Qt::Key_Escape);
        QTRY_COMPARE(env.current(), static_cast<QWidget *>(page));
        faults << readingFaults(page);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        // The names follow a live switch to Arabic, as the cells' texts do.
        env.switchToArabic();
        QTRY_COMPARE(localizedTexts(cells.first()).noImage(), QStringLiteral("لا توجد صورة"));
        QCOMPARE(spokenNames(cells), expectedNames(cells));
        QVERIFY(!spokenNames(cells).first().startsWith(QStringLiteral("Picture")));
        for (TicketGalleryCell *cell : cells)
            QVERIFY2(!cell->text().contains(QLatin1String("Failed!")), "the failure's text follows too");
        QVERIFY(readingFaults(page).isEmpty());
        QVERIFY(testsupport::shoot(env.app->window(), QStringLiteral("tickets_gallery_names_arabic")));
    }
};

QTEST_MAIN(TestTicketGalleryNames)
#include "test_ticket_gallery_names.moc"
