// The navigator's page stack: pop keeps the last page, replaceTop keeps the
// pages below, a result reaches its handler only when its page is popped
// with a result, and every page that leaves the stack is deleted.

#include "app/navigation/navigator.h"
#include "support/test_case.h"

#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using navigation::Navigator;

namespace {

QWidget *page(const QString &name)
{
    auto *widget = new QWidget;
    widget->setObjectName(name);
    return widget;
}

void deleteLeftPages()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class PageStackTest : public testsupport::TestCase {
    Q_OBJECT

    std::unique_ptr<QStackedWidget> _stack;
    std::unique_ptr<Navigator> _navigator;

    QStringList names() const
    {
        QStringList shown;
        for (int i = 0; i < _navigator->depth(); ++i)
            shown << _navigator->pageAt(i)->objectName();
        return shown;
    }

private slots:
    void init()
    {
        _stack = std::make_unique<QStackedWidget>();
        _navigator = std::make_unique<Navigator>(_stack.get());
    }

    void cleanup()
    {
        _navigator.reset();
        _stack.reset();
        deleteLeftPages();
        TestCase::cleanup();
    }

    void pushShowsThePageOnTop()
    {
        QSignalSpy changed(_navigator.get(), &Navigator::pageChanged);
        _navigator->replaceAll(page(QStringLiteral("root")));
        _navigator->push(page(QStringLiteral("a")));
        _navigator->push(page(QStringLiteral("b")));
        QCOMPARE(names(), (QStringList{"root", "a", "b"}));
        QCOMPARE(_navigator->current()->objectName(), QStringLiteral("b"));
        QCOMPARE(_stack->currentWidget(), _navigator->current());
        QCOMPARE(changed.size(), 3);
        QCOMPARE(changed.last().first().value<QWidget *>(), _navigator->current());
        QCOMPARE(_navigator->pageAt(3), nullptr);
    }

    // Neither kind of pop leaves the window without a page.
    void popKeepsTheLastPage()
    {
        QPointer<QWidget> root = page(QStringLiteral("root"));
        int results = 0;
        _navigator->replaceAll(root);
        _navigator->push(page(QStringLiteral("a")), [&](const QVariant &) { ++results; });
        QSignalSpy changed(_navigator.get(), &Navigator::pageChanged);
        _navigator->pop();
        _navigator->pop();
        _navigator->pop(QVariant(7));
        deleteLeftPages();
        QCOMPARE(names(), QStringList{"root"});
        QCOMPARE(_navigator->current(), root.data());
        QVERIFY(!root.isNull());
        QCOMPARE(changed.size(), 1); // only the pop that removed a page
        QCOMPARE(results, 0);
    }

    // replaceTop swaps the top page only; replaceAll leaves one page.
    void replaceTopKeepsThePagesBelow()
    {
        _navigator->replaceAll(page(QStringLiteral("root")));
        _navigator->push(page(QStringLiteral("a")));
        QPointer<QWidget> top = page(QStringLiteral("b"));
        _navigator->push(top);
        _navigator->replaceTop(page(QStringLiteral("c")));
        QCOMPARE(names(), (QStringList{"root", "a", "c"}));
        QCOMPARE(_navigator->current()->objectName(), QStringLiteral("c"));
        deleteLeftPages();
        QVERIFY(top.isNull());
        _navigator->pop();
        QCOMPARE(_navigator->current()->objectName(), QStringLiteral("a"));

        QList<QPointer<QWidget>> before{_navigator->pageAt(0), _navigator->pageAt(1)};
        _navigator->replaceAll(page(QStringLiteral("fresh")));
        QCOMPARE(names(), QStringList{"fresh"});
        deleteLeftPages();
        for (const auto &left : before)
            QVERIFY(left.isNull());
    }

    void resultReachesItsHandlerOnlyOnPopWithAResult_data()
    {
        QTest::addColumn<QString>("leaving"); // how the page with the handler leaves
        QTest::addColumn<bool>("delivered");
        QTest::newRow("popped with a result") << "pop result" << true;
        QTest::newRow("popped without one") << "pop" << false;
        QTest::newRow("replaced on top") << "replaceTop" << false;
        QTest::newRow("every page replaced") << "replaceAll" << false;
        QTest::newRow("the page above popped with a result") << "pop above" << false;
    }
    void resultReachesItsHandlerOnlyOnPopWithAResult()
    {
        QFETCH(QString, leaving);
        QFETCH(bool, delivered);
        _navigator->replaceAll(page(QStringLiteral("root")));
        QVariantList received;
        QWidget *withHandler = page(QStringLiteral("form"));
        _navigator->push(withHandler, [&](const QVariant &result) {
            // The page is gone from the stack by the time its result arrives.
            QVERIFY(_navigator->current() != withHandler);
            received << result;
        });
        if (leaving == QStringLiteral("pop result")) {
            _navigator->pop(QVariant(QStringLiteral("saved")));
        } else if (leaving == QStringLiteral("pop")) {
            _navigator->pop();
            _navigator->pop(QVariant(QStringLiteral("saved"))); // pops nothing: one page left
        } else if (leaving == QStringLiteral("replaceTop")) {
            _navigator->replaceTop(page(QStringLiteral("other")));
            _navigator->pop(QVariant(QStringLiteral("saved"))); // pops "other"
        } else if (leaving == QStringLiteral("replaceAll")) {
            _navigator->replaceAll(page(QStringLiteral("other")));
        } else {
            _navigator->push(page(QStringLiteral("above")));
            _navigator->pop(QVariant(QStringLiteral("for the page above")));
            QCOMPARE(_navigator->current(), withHandler);
        }
        deleteLeftPages();
        QCOMPARE(received, delivered ? QVariantList{QStringLiteral("saved")} : QVariantList{});
        // A handler runs at most once, also when the page is popped later.
        _navigator->pop(QVariant(QStringLiteral("again")));
        if (leaving == QStringLiteral("pop above"))
            QCOMPARE(received, QVariantList{QStringLiteral("again")});
        else
            QCOMPARE(received.size(), delivered ? 1 : 0);
    }

    // A page is deleted when it leaves the stack, not before.
    void poppedPagesAreDeleted()
    {
        _navigator->replaceAll(page(QStringLiteral("root")));
        QPointer<QWidget> first = page(QStringLiteral("a"));
        QPointer<QWidget> second = page(QStringLiteral("b"));
        _navigator->push(first);
        _navigator->push(second, [](const QVariant &) {});
        _navigator->pop(QVariant(1));
        QVERIFY(!second.isNull()); // deleted later: it may be the sender of the pop
        QVERIFY(second->isHidden());
        deleteLeftPages();
        QVERIFY(second.isNull());
        QVERIFY(!first.isNull());
        QCOMPARE(_navigator->current(), first.data());
        _navigator->pop();
        deleteLeftPages();
        QVERIFY(first.isNull());
        QCOMPARE(_stack->count(), 1);
    }
};

QTEST_MAIN(PageStackTest)
#include "test_page_stack.moc"
