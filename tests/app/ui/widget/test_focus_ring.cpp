// The focus held inside an area: its stops in the order they are laid out
// (not the order they were made in, a grid by row and column), hidden,
// disabled, click-only and proxied widgets passed over; Tab and Shift+Tab
// going round from the last to the first and back; from outside the area,
// the first (or last) stop; and an area without stops leaving the focus.

#include "app/ui/widget/focus_ring.h"
#include "support/test_case.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

QPushButton *button(const char *name, QWidget *parent)
{
    auto *made = new QPushButton(QString::fromLatin1(name), parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

QStringList names(const QList<QWidget *> &widgets)
{
    QStringList found;
    for (const QWidget *widget : widgets)
        found << widget->objectName();
    return found;
}

// A window with a button outside the area and an area of
// top / grid (a b over c d, made in another order) / late (made last,
// laid out second) / bottom, plus stops that Tab never reaches.
struct Fixture {
    QWidget window;
    QPushButton *outside;
    QWidget *area;

    Fixture()
    {
        auto *column = new QVBoxLayout(&window);
        outside = button("outside", &window);
        area = new QWidget(&window);
        column->addWidget(outside);
        column->addWidget(area);
        auto *inside = new QVBoxLayout(area);
        auto *bottom = button("bottom", area);
        auto *top = button("top", area);
        auto *gridHolder = new QWidget(area);
        auto *grid = new QGridLayout(gridHolder);
        QPushButton *d = button("d", gridHolder);
        QPushButton *c = button("c", gridHolder);
        QPushButton *b = button("b", gridHolder);
        QPushButton *a = button("a", gridHolder);
        grid->addWidget(d, 1, 1);
        grid->addWidget(b, 0, 1);
        grid->addWidget(c, 1, 0);
        grid->addWidget(a, 0, 0);
        button("hidden", area)->hide();
        button("disabled", area)->setEnabled(false);
        button("clickOnly", area)->setFocusPolicy(Qt::ClickFocus);
        auto *proxied = button("proxied", area);
        auto *edit = new QLineEdit(area);
        edit->setObjectName(QStringLiteral("edit"));
        proxied->setFocusProxy(edit);
        inside->addWidget(top);
        inside->addWidget(gridHolder);
        inside->addWidget(bottom);
        // Made last (as a part built again is), laid out after the top.
        auto *late = button("late", area);
        inside->insertWidget(1, late);
        window.show();
        window.activateWindow();
    }
};

} // namespace

class FocusRingTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void theStopsAreInLayoutOrder()
    {
        Fixture fixture;
        // The laid-out ones first, then the other children in the order made.
        QCOMPARE(names(focus_ring::stops(fixture.area)),
                 QStringList({"top", "late", "a", "b", "c", "d", "bottom", "edit"}));
    }

    void tabGoesRoundBothWays_data()
    {
        QTest::addColumn<bool>("next");
        QTest::addColumn<QStringList>("visited");
        QTest::newRow("Tab") << true
                             << QStringList({"late", "a", "b", "c", "d", "bottom", "edit", "top", "late"});
        QTest::newRow("Shift+Tab") << false
                                   << QStringList(
                                          {"edit", "bottom", "d", "c", "b", "a", "late", "top", "edit"});
    }
    void tabGoesRoundBothWays()
    {
        QFETCH(bool, next);
        QFETCH(QStringList, visited);
        Fixture fixture;
        QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
        fixture.area->findChild<QWidget *>(QStringLiteral("top"))->setFocus(Qt::OtherFocusReason);
        QStringList seen;
        for (int i = 0; i < visited.size(); ++i) {
            QVERIFY(focus_ring::step(fixture.area, next));
            QVERIFY(QApplication::focusWidget());
            seen << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(seen, visited);
    }

    void fromOutsideToTheFirstOrLast()
    {
        Fixture fixture;
        QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
        fixture.outside->setFocus(Qt::OtherFocusReason);
        QVERIFY(focus_ring::step(fixture.area, true));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("top"));
        fixture.outside->setFocus(Qt::OtherFocusReason);
        QVERIFY(focus_ring::step(fixture.area, false));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edit"));
        fixture.outside->setFocus(Qt::OtherFocusReason);
        QVERIFY(focus_ring::focusFirst(fixture.area));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("top"));
    }

    void anAreaWithoutStopsLeavesTheFocus()
    {
        Fixture fixture;
        QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
        auto *empty = new QWidget(&fixture.window);
        button("hiddenToo", empty)->hide();
        empty->show();
        fixture.outside->setFocus(Qt::OtherFocusReason);
        QVERIFY(!focus_ring::step(empty, true));
        QVERIFY(!focus_ring::focusFirst(empty));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(fixture.outside));
    }
};

QTEST_MAIN(FocusRingTest)
#include "test_focus_ring.moc"
