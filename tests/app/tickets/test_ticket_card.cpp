// The ticket card: its lines, its device-type icon, the actions menu that
// the rights and the ticket's state allow, the buttons to the details,
// history and pictures, and a card for an index the list no longer has.

#include "app/ui/view/tickets/card_view.h"
#include "support/test_case.h"

#include <QTest>

Q_DECLARE_METATYPE(TicketRights)
Q_DECLARE_METATYPE(MyCard::Operation)

class TestTicketCard : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void actionWord_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("line");
        QTest::newRow("one") << "1"
                             << "1 action and last was Inspection";
        QTest::newRow("zero") << "0"
                              << "0 actions and last was Inspection";
        QTest::newRow("two") << "2"
                             << "2 actions and last was Inspection";
        QTest::newRow("padded one") << "01"
                                    << "01 actions and last was Inspection";
    }
    void actionWord()
    {
        QFETCH(QString, count);
        QFETCH(QString, line);
        const auto english = lookupAppLocalizations(QLocale(QLocale::English));
        QCOMPARE(MyCard::actionLine(*english, count, QStringLiteral("Inspection")), line);
    }

    void deviceIcons_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<int>("glyph");
        QTest::newRow("0") << qint64(0) << 0xe88e;
        QTest::newRow("9") << qint64(9) << 0xe88e;
        QTest::newRow("19") << qint64(19) << 0xe88e;
        QTest::newRow("1000") << qint64(1000) << 0xe88e;
        QTest::newRow("negative") << qint64(-3) << 0xe88e;
        QTest::newRow("fire") << qint64(1) << 0xef55;
        QTest::newRow("camera") << qint64(10) << 0xe3b0;
        QTest::newRow("speaker") << qint64(18) << 0xe04d;
    }
    void deviceIcons()
    {
        QFETCH(qint64, type);
        QFETCH(int, glyph);
        QCOMPARE(int(MyCard::deviceTypeIcon(type)), glyph);
    }

    void menuEntries_data()
    {
        using Op = MyCard::Operation;
        QTest::addColumn<qint64>("statusId");
        QTest::addColumn<TicketRights>("rights");
        QTest::addColumn<QList<MyCard::Operation>>("entries");
        TicketRights all;
        all.action = all.edit = all.closeTicket = all.cancelTicket = true;
        TicketRights editOnly;
        editOnly.edit = true;
        TicketRights closeAndAction;
        closeAndAction.closeTicket = closeAndAction.action = true;
        QTest::newRow("all rights, open")
            << qint64(1) << all
            << QList<Op>{Op::updateStatus, Op::updateTicket, Op::closeTicket, Op::cancelTicket};
        QTest::newRow("edit only") << qint64(2) << editOnly << QList<Op>{Op::updateTicket};
        QTest::newRow("fixed order") << qint64(1) << closeAndAction
                                     << QList<Op>{Op::updateStatus, Op::closeTicket};
        QTest::newRow("closed") << qint64(6) << all << QList<Op>{};
        QTest::newRow("cancelled") << qint64(7) << all << QList<Op>{};
        QTest::newRow("no rights") << qint64(1) << TicketRights{} << QList<Op>{};
    }
    void menuEntries()
    {
        QFETCH(qint64, statusId);
        QFETCH(TicketRights, rights);
        QFETCH(QList<MyCard::Operation>, entries);
        TicketListModel ticket;
        ticket.ticketStatusId = statusId;
        ticket.isClosed = statusId == 6;
        ticket.isCancelled = statusId == 7;
        QCOMPARE(MyCard::operations(ticket, rights), entries);
    }

    void cardForAMissingIndexShowsNothing()
    {
        MyCard card(5); // no list controller, no tickets
        QVERIFY(!card.ticket());
        QVERIFY(!card.viewButton());
        QVERIFY(card.findChildren<QWidget *>().isEmpty());
        QVERIFY(!card.openDetails());
    }
};

QTEST_MAIN(TestTicketCard)
#include "test_ticket_card.moc"
