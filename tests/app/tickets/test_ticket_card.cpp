// The ticket card: its lines, its device-type icon, the actions menu that
// the rights and the ticket's state allow, the buttons to the details,
// history and pictures, and a card for an index the list no longer has.

#include "app/tickets/ticket_env.h"
#include "app/ui/view/tickets/card_view.h"
#include "app/ui/widget/elided_label.h"
#include "support/test_case.h"

#include <QTest>

// QTest keeps the values of a row by meta type, so both types must be declared before addColumn
// and QFETCH can carry them. Declaring the enum is enough for the QList column, since Qt derives
// the list's meta type from its element.
Q_DECLARE_METATYPE(TicketRights)
Q_DECLARE_METATYPE(MyCard::Operation)

class TestTicketCard : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // The count is text here, as in the ticket's action_count, and is printed as it came.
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
        // "01" equals 1 as a number but still expects the plural, so the singular hangs on the
        // exact text "1". Parsing the count first would break this row.
        QTest::newRow("padded one") << "01"
                                    << "01 actions and last was Inspection";
    }
    void actionWord()
    {
        QFETCH(QString, count);
        QFETCH(QString, line);
        // English is asked for by name, so the expected lines hold whatever language the machine
        // runs in.
        const auto english = lookupAppLocalizations(QLocale(QLocale::English));
        QCOMPARE(MyCard::actionLine(*english, count, QStringLiteral("Inspection")), line);
    }

    // Five of the ids, among them 0, a negative one and 1000, expect the same glyph. The lookup
    // therefore has to answer for ids it has no icon for, and must not use the id as an unchecked
    // index.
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
        // Cast to int so that a mismatch is reported as two numbers.
        QCOMPARE(int(MyCard::deviceTypeIcon(type)), glyph);
    }

    // The menu depends on two things, the rights and the ticket's state. The expected lists are
    // compared in order, so a right entry at the wrong place fails as well.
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
        // The rights are set with closing first, yet updateStatus is expected first: the order
        // belongs to the menu and not to how the rights were given.
        TicketRights closeAndAction;
        closeAndAction.closeTicket = closeAndAction.action = true;
        QTest::newRow("all rights, open")
            << qint64(1) << all
            << QList<Op>{Op::updateStatus, Op::updateTicket, Op::closeTicket, Op::cancelTicket};
        QTest::newRow("edit only") << qint64(2) << editOnly << QList<Op>{Op::updateTicket};
        QTest::newRow("fixed order") << qint64(1) << closeAndAction
                                     << QList<Op>{Op::updateStatus, Op::closeTicket};
        // This row and the next hold all four rights, so only the ended state can explain their
        // empty menus.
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
        // The ticket is built by hand and not read from an answer, so the two flags have to be set
        // to agree with the status id: 6 closes it, 7 cancels it, and 1 and 2 leave it open.
        ticket.isClosed = statusId == 6;
        ticket.isCancelled = statusId == 7;
        QCOMPARE(MyCard::operations(ticket, rights), entries);
    }

    // A subject too long for the card is cut in the title; the ticket's
    // number after it stays whole and in view, in a narrow and a wide
    // window, in English and Arabic. A short subject shows whole.
    void aLongSubjectKeepsTheNumber_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("arabic");
        // Whether the title must come out shortened at that width; false also demands that a short
        // subject is left alone.
        QTest::addColumn<bool>("cut");
        const QString longSubject =
            QStringLiteral("Chilled water pump 3 on the roof of tower B trips on overload every night after "
                           "the cooling tower fans start, and the standby pump does not take over");
        QTest::newRow("long, narrow") << longSubject << 390 << false << true;
        QTest::newRow("long, wide") << longSubject << 1024 << false << true;
        QTest::newRow("long arabic subject")
            << QStringLiteral(
                   "تسرب مياه من وحدة التكييف في الطابق الثالث فوق غرفة الخوادم ويحتاج إلى فحص عاجل للأنابيب")
            << 390 << true << true;
        QTest::newRow("short") << QStringLiteral("Boiler leak") << 390 << false << false;
    }
    void aLongSubjectKeepsTheNumber()
    {
        QFETCH(QString, subject);
        QFETCH(int, width);
        QFETCH(bool, arabic);
        QFETCH(bool, cut);
        tickettest::TicketEnv env(tickettest::Rights{}, QSize(width, 800));
        // Switched before the list opens, so the cards are built in the Arabic layout from the
        // start.
        if (arabic)
            env.switchToArabic();
        const boost::json::object ticket{{"record_id", 1532},
                                         {"ticket_status_id", 1},
                                         {"ticket_status", "Open"},
                                         {"action_count", "3"},
                                         {"last_action_name", "Inspection"},
                                         {"subject", subject.toStdString()},
                                         {"ticket_purpose_id", 1},
                                         {"ticket_purpose", "Repair"},
                                         {"ticket_priority_id", 3},
                                         {"ticket_priority", "High"},
                                         {"description", "Trips on overload"},
                                         {"device_type_id", 3},
                                         {"device_type", "HVAC Control"},
                                         {"device_name", "Pump 3"},
                                         {"datapoint_id", 123456},
                                         {"workflow_name", ""},
                                         {"assigned_user", ""},
                                         {"contract_name", ""},
                                         {"creation_from", ""},
                                         {"creation_date", "2026-01-05 09:07:00"},
                                         {"time_since_creation", ""}};
        // The reply has to be in place before openList, which fetches the tickets. It holds one
        // ticket, so the first card is the one under test.
        env.ops.server.setReply(
            "GET", "/ticket/list",
            ops::Reply::json(QByteArray::fromStdString(boost::json::serialize(
                boost::json::object{{"status", true}, {"data", boost::json::array{ticket}}}))));
        QVERIFY(env.openList());
        QTRY_VERIFY(!env.cards().isEmpty());
        MyCard *card = env.cards().first();
        auto *title = card->findChild<ElidedLabel *>(QStringLiteral("ticketTitle"));
        QVERIFY(title);
        QTRY_VERIFY(title->isVisible());
        // fullText is the title before any cutting, text is what the label shows. A cut title may
        // lose words of the subject but has to end in " #1532" all the same.
        QCOMPARE(title->fullText(), subject + QStringLiteral(" #1532"));
        QVERIFY2(title->text().endsWith(QStringLiteral(" #1532")), qPrintable(title->text()));
        QCOMPARE(title->isElided(), cut);
        // U+2026 is the ellipsis character, a single character and not three dots.
        if (cut)
            QVERIFY2(title->text().contains(QChar(0x2026)), qPrintable(title->text()));
        // What is shown fits the title's width: nothing of it is cut by the card.
        const QFontMetrics metrics(title->font());
        // Measured with the label's own font, because the width of the same text differs from font
        // to font.
        QVERIFY2(metrics.horizontalAdvance(title->text()) <= title->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 > %2")
                                .arg(metrics.horizontalAdvance(title->text()))
                                .arg(title->contentsRect().width())));
        // The label may sit in a nested layout, so its corner is mapped to the card's coordinates
        // before the two rectangles are compared.
        QVERIFY(card->rect().contains(QRect(title->mapTo(card, QPoint()), title->size())));
        // The row's name becomes part of the file name: "long, narrow" turns into "long_narrow".
        testsupport::shoot(env.app->window(), QStringLiteral("ticket_card_long_subject_%1")
                                                  .arg(QString::fromLatin1(QTest::currentDataTag()))
                                                  .replace(QLatin1Char(' '), QLatin1Char('_'))
                                                  .replace(QLatin1Char(','), QString()));
    }

    // With no ticket behind the index the card builds no child widgets, and openDetails reports
    // false instead of opening a page.
    void cardForAMissingIndexShowsNothing()
    {
        MyCard card(5); // no list controller, no tickets
        QVERIFY(!card.ticket());
        QVERIFY(!card.viewButton());
        QVERIFY(card.findChildren<QWidget *>().isEmpty());
        QVERIFY(!card.openDetails());
    }
};

// The macro supplies main with the application object that widgets need. The .moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTicketCard)
#include "test_ticket_card.moc"
