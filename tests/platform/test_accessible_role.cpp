// What a screen reader reads of a drop-down (its label, its value apart) and
// of a widget given a role of its own, with its state and default action.

#include "support/spoken_names.h"
#include "support/test_case.h"

#include "platform/accessible_role.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QLabel>
#include <QTest>

namespace {

// A drawn control that acts on a tap of the pointer let go inside it.
class Tile : public QWidget {
public:
    int taps = 0;
    Tile() { setFocusPolicy(Qt::StrongFocus); }

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (rect().contains(event->position().toPoint()))
            ++taps;
    }
};

QAccessibleInterface *faceOf(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

} // namespace

class TestAccessibleRole : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // A drop-down is read by what names it, its entry only as its value.
    void aDropDownIsReadByItsName_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("name");
        QTest::newRow("its label") << "Priority" << QString() << "Priority";
        QTest::newRow("its accessible name") << QString() << "Ticket priority"
                                             << "Ticket priority";
        QTest::newRow("both: the accessible name") << "Priority"
                                                   << "Ticket priority"
                                                   << "Ticket priority";
        QTest::newRow("nothing: its value, which the names check refuses")
            << QString() << QString() << "High";
    }
    void aDropDownIsReadByItsName()
    {
        QFETCH(QString, label);
        QFETCH(QString, accessibleName);
        QFETCH(QString, name);
        QWidget form;
        auto *layout = new QHBoxLayout(&form);
        auto *combo = new QComboBox;
        combo->addItems({QStringLiteral("High"), QStringLiteral("Low")});
        if (!label.isEmpty()) {
            auto *text = new QLabel(label);
            text->setBuddy(combo);
            layout->addWidget(text);
        }
        layout->addWidget(combo);
        if (!accessibleName.isEmpty())
            combo->setAccessibleName(accessibleName);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        QAccessibleInterface *face = faceOf(combo);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::ComboBox);
        QCOMPARE(face->text(QAccessible::Name), name);
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("High"));
        QVERIFY(face->state().expandable);
        QVERIFY(face->state().collapsed);
        combo->setCurrentIndex(1);
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("Low"));
        // The names check tells a drop-down named by its value.
        combo->setCurrentIndex(0);
        const bool byValue = testsupport::spokenFault(combo).startsWith(QStringLiteral("named by its value"));
        QCOMPARE(byValue, name == QStringLiteral("High"));
        // Its list is its child, and opens by the default action.
        QCOMPARE(face->childCount(), 1);
        QCOMPARE(face->child(0)->object(), combo->view());
        face->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(combo->view()->isVisible());
        QVERIFY(face->state().expanded);
        combo->hidePopup();
    }

    // The list a drop-down opens is read by the drop-down's name, the one it
    // has when the list opens (a label's new text after a language switch);
    // a drop-down nobody named leaves it unnamed, never named by a value.
    void theListOfADropDownIsReadByItsName_data()
    {
        QTest::addColumn<bool>("byLabel");
        QTest::addColumn<bool>("named");
        QTest::newRow("by its label") << true << true;
        QTest::newRow("by its accessible name") << false << true;
        QTest::newRow("unnamed") << false << false;
    }
    void theListOfADropDownIsReadByItsName()
    {
        QFETCH(bool, byLabel);
        QFETCH(bool, named);
        QWidget form;
        auto *layout = new QHBoxLayout(&form);
        auto *label = new QLabel(QStringLiteral("Priority"));
        layout->addWidget(label);
        auto *combo = new QComboBox;
        combo->addItems({QStringLiteral("High"), QStringLiteral("Low")});
        layout->addWidget(combo);
        if (byLabel)
            label->setBuddy(combo);
        else if (named)
            combo->setAccessibleName(QStringLiteral("Priority"));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(combo, Qt::LeftButton);
        QTRY_VERIFY(combo->view()->isVisible());
        QCOMPARE(testsupport::spokenName(combo->view()), named ? QStringLiteral("Priority") : QString());
        combo->hidePopup();
        QTRY_VERIFY(!combo->view()->isVisible());

        if (byLabel)
            label->setText(QStringLiteral("Priorität"));
        else if (named)
            combo->setAccessibleName(QStringLiteral("Priorität"));
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        QCOMPARE(testsupport::spokenName(combo->view()), named ? QStringLiteral("Priorität") : QString());
        // The names check reads the open list as a control of its own.
        const QStringList faults = testsupport::spokenFaults(QApplication::activePopupWidget());
        QVERIFY2(faults.isEmpty() == named, qPrintable(faults.join(QLatin1Char('\n'))));
        combo->hidePopup();
    }

    // A drawn tile given a role reads as it, with its state, and its default
    // action taps it.
    void aWidgetReadsTheRoleAndStateItWasGiven_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("state"); // 0 none, 1 checked, 2 expanded, 3 selected
        QTest::addColumn<QString>("action");
        QTest::newRow("button") << int(QAccessible::Button) << 0 << QAccessibleActionInterface::pressAction();
        QTest::newRow("switch") << int(QAccessible::CheckBox) << 1
                                << QAccessibleActionInterface::toggleAction();
        QTest::newRow("tree item") << int(QAccessible::TreeItem) << 2
                                   << QAccessibleActionInterface::pressAction();
        QTest::newRow("tab") << int(QAccessible::PageTab) << 3 << QAccessibleActionInterface::pressAction();
    }
    void aWidgetReadsTheRoleAndStateItWasGiven()
    {
        QFETCH(int, role);
        QFETCH(int, state);
        QFETCH(QString, action);
        Tile tile;
        tile.setAccessibleName(QStringLiteral("Dashboards"));
        // Its text lies over its middle, as a tile's does: the tap passes through it.
        auto *text = new QLabel(QStringLiteral("Dashboards"));
        (new QHBoxLayout(&tile))->addWidget(text);
        // Asked before the role is given: the first interface is dropped.
        QCOMPARE(faceOf(&tile)->role(), QAccessible::Client);
        QVERIFY(testsupport::isContainer(&tile));
        accessible_role::set(&tile, QAccessible::Role(role));
        if (state == 1)
            accessible_role::setChecked(&tile, false);
        if (state == 2)
            accessible_role::setExpanded(&tile, false);
        if (state == 3)
            accessible_role::setSelected(&tile, false);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));

        QAccessibleInterface *face = faceOf(&tile);
        QCOMPARE(face->role(), QAccessible::Role(role));
        QVERIFY(!testsupport::isContainer(&tile));
        QCOMPARE(testsupport::spokenFault(&tile), QString());
        QCOMPARE(face->state().checkable, state == 1);
        QCOMPARE(face->state().expandable, state == 2);
        QCOMPARE(face->state().selectable, state == 3);
        if (state == 1) {
            QVERIFY(!face->state().checked);
            accessible_role::setChecked(&tile, true);
            QVERIFY(face->state().checked);
        }
        if (state == 2) {
            QVERIFY(face->state().collapsed);
            accessible_role::setExpanded(&tile, true);
            QVERIFY(face->state().expanded);
            QVERIFY(!face->state().collapsed);
        }
        if (state == 3) {
            QVERIFY(!face->state().selected);
            accessible_role::setSelected(&tile, true);
            QVERIFY(face->state().selected);
        }
        QCOMPARE(face->actionInterface()->actionNames().value(0), action);
        // Acted on without the focus, as a screen reader does.
        tile.clearFocus();
        QVERIFY(!tile.hasFocus());
        face->actionInterface()->doAction(action);
        QCOMPARE(tile.taps, 1);
        tile.setEnabled(false);
        face->actionInterface()->doAction(action);
        QCOMPARE(tile.taps, 1);
    }

    // The faults the names check tells apart.
    void theNamesCheckTellsEachFault()
    {
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *pane = new QWidget;
        pane->setFocusPolicy(Qt::ClickFocus);
        pane->setAccessibleName(QStringLiteral("A pane"));
        auto *twoLines = new Tile;
        accessible_role::set(twoLines, QAccessible::Button);
        twoLines->setAccessibleName(QStringLiteral("Monday\n12"));
        auto *unnamed = new Tile;
        accessible_role::set(unnamed, QAccessible::Button);
        auto *fine = new Tile;
        accessible_role::set(fine, QAccessible::Button);
        fine->setAccessibleName(QStringLiteral("Monday 12"));
        for (QWidget *w : std::initializer_list<QWidget *>{pane, twoLines, unnamed, fine})
            layout->addWidget(w);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(testsupport::spokenFault(pane).startsWith(QStringLiteral("a container")));
        QVERIFY(testsupport::spokenFault(twoLines).startsWith(QStringLiteral("a line break")));
        QCOMPARE(testsupport::spokenFault(unnamed), QStringLiteral("no name"));
        QCOMPARE(testsupport::spokenFault(fine), QString());
        QCOMPARE(testsupport::spokenFaults(&window).size(), 3);
        fine->setAccessibleName(QStringLiteral("Monday\n12"));
        twoLines->setAccessibleName(QStringLiteral("Monday\n12"));
        QCOMPARE(testsupport::duplicateNames(&window).size(), 1);
    }

    // A name of signs alone says nothing: a glyph for a close button, an
    // arrow, a sign; a letter or a digit in any script does.
    void aNameOfSignsAloneIsNoName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fault");
        QTest::newRow("a cross") << QStringLiteral("\u2715") << true;
        QTest::newRow("a times sign") << QStringLiteral("\u00D7") << true;
        QTest::newRow("arrows") << QStringLiteral("\u2190 \u2192") << true;
        QTest::newRow("an ellipsis") << QStringLiteral("\u2026") << true;
        QTest::newRow("signs") << QStringLiteral("+ ?") << true;
        QTest::newRow("an emoji") << QStringLiteral("\U0001F5D1") << true;
        QTest::newRow("words and a sign") << QStringLiteral("Close \u2715") << false;
        QTest::newRow("a digit") << QStringLiteral("5") << false;
        QTest::newRow("an Arabic digit") << QStringLiteral("\u0661") << false;
        QTest::newRow("an Arabic word") << QStringLiteral("\u0625\u063A\u0644\u0627\u0642") << false;
        QTest::newRow("a letter beyond the first plane") << QStringLiteral("\U00020000") << false;
    }
    void aNameOfSignsAloneIsNoName()
    {
        QFETCH(QString, name);
        QFETCH(bool, fault);
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *button = new Tile;
        accessible_role::set(button, QAccessible::Button);
        button->setAccessibleName(name);
        layout->addWidget(button);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString found = testsupport::spokenFault(button);
        QVERIFY2(found.startsWith(QStringLiteral("a name of signs alone")) == fault, qPrintable(found));
        QCOMPARE(testsupport::spokenFaults(&window).size(), fault ? 1 : 0);
    }
};

QTEST_MAIN(TestAccessibleRole)
#include "test_accessible_role.moc"
