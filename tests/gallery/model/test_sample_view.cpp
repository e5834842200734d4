/*
 * Follows a sample view through its life: first build, rebuilds, failures, asynchronous steps and
 * disposal. ScriptedState writes each call into a Script and throws when the Script says so, and
 * ScriptedView hands that same Script to the state it creates. The tests then compare the recorded
 * calls with what the label on screen shows. The Script is held by reference and written to during
 * disposal, so it must be declared before the view and outlive it.
 */
#include "gallery/model/model.h"
#include "gallery/model/sample_view.h"
#include "support/test_case.h"

#include <QCoroTimer>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <stdexcept>

namespace {

// What the test view's state did, and what it is told to fail at.
struct Script {
    // Keeps the order of calls as well as their number; whole lists are compared where the order
    // matters.
    QStringList calls;
    bool failInit = false;
    bool failBuild = false;
    int value = 0;
};

class ScriptedState : public SampleViewState {
public:
    explicit ScriptedState(Script &script) : _script(script) {}

    void initState() override
    {
        // Recorded before the throw, so a failed init still appears in the list. The base class's
        // init is not reached in that case.
        _script.calls << QStringLiteral("init");
        if (_script.failInit)
            throw std::runtime_error("no demo data");
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        _script.calls << QStringLiteral("build");
        // Throws before the label is allocated, so a failed build leaves no widget behind.
        if (_script.failBuild)
            throw std::runtime_error("bad series");
        auto *label = new QLabel(QString::number(_script.value));
        label->setObjectName(QStringLiteral("value"));
        return label;
    }
    void dispose() override
    {
        _script.calls << QStringLiteral("dispose");
        SampleViewState::dispose();
    }

private:
    Script &_script;
};

class ScriptedView : public SampleView {
public:
    ScriptedView(Script &script) : SampleView(QStringLiteral("scripted")), _script(script) {}
    // Null until the view is built, so call ensureBuilt() or show() before using it. The cast
    // holds because createState() makes no other type.
    ScriptedState *scripted() const { return static_cast<ScriptedState *>(state()); }

protected:
    std::unique_ptr<ViewState> createState() const override
    {
        return std::make_unique<ScriptedState>(_script);
    }

private:
    Script &_script;
};

// An empty result means that the content is missing or isn't a label.
QString shownValue(const SampleView &view)
{
    auto *label = qobject_cast<QLabel *>(view.content());
    return label ? label->text() : QString();
}

// The short sleep makes the function suspend first, so the exception comes out of the event loop
// later and not inside the call to runTask.
QCoro::Task<> failLater()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    throw std::runtime_error("disk full");
}

} // namespace

class TestSampleView : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void firstShowRunsInitThenBuildWithTheModelSet()
    {
        Script script;
        ScriptedView view(script);
        QVERIFY(!view.state());
        view.show();
        QCOMPARE(script.calls, QStringList({"init", "build"}));
        QCOMPARE(view.scripted()->model, &SampleModel::instance());
        QVERIFY(view.scripted()->isCardView);
        QCOMPARE(shownValue(view), QStringLiteral("0"));
        view.ensureBuilt();
        // Still two calls: a view that is already built isn't built again.
        QCOMPARE(script.calls.size(), 2);
    }

    void severalStateChangesMakeOneRebuild()
    {
        Script script;
        ScriptedView view(script);
        view.ensureBuilt();
        view.scripted()->setState([&] { script.value = 1; });
        view.scripted()->setState([&] { script.value = 2; });
        QVERIFY(view.rebuildPending());
        QTRY_COMPARE(shownValue(view), QStringLiteral("2"));
        // One build from ensureBuilt() and one for both changes together. A rebuild per change
        // would make it 3.
        QCOMPARE(script.calls.count(QStringLiteral("build")), 2);
    }

    void aFailingBuildKeepsTheScreenAndShowsTheFailure()
    {
        Script script;
        ScriptedView view(script);
        view.ensureBuilt();
        QSignalSpy failed(&view, &SampleView::failed);
        script.failBuild = true;
        script.value = 5;
        view.rebuild();
        // The value is already 5, but the failed build left the old label showing 0. Once a build
        // succeeds, the new value appears and the message is cleared.
        QCOMPARE(shownValue(view), QStringLiteral("0"));
        QCOMPARE(failed.size(), 1);
        QVERIFY(view.failureMessage().contains(QStringLiteral("bad series")));

        script.failBuild = false;
        view.rebuild();
        QCOMPARE(shownValue(view), QStringLiteral("5"));
        QVERIFY(view.failureMessage().isEmpty());
    }

    void aFailingInitShowsTheFailureAndNeverBuilds()
    {
        Script script;
        script.failInit = true;
        {
            ScriptedView view(script);
            view.ensureBuilt();
            // Asking for a rebuild doesn't get round the failed init: no build is recorded.
            view.rebuild();
            QVERIFY(view.failureMessage().contains(QStringLiteral("no demo data")));
            QVERIFY(!view.content());
        }
        // The state was made, so it is disposed with the view.
        QCOMPARE(script.calls, QStringList({"init", "dispose"}));
    }

    void aThrowingHandlerLeavesTheScreenAsItWas()
    {
        Script script;
        ScriptedView view(script);
        view.ensureBuilt();
        auto *button = new QPushButton(&view);
        connect(button, &QPushButton::clicked, &view, [&] {
            view.scripted()->setState([&] {
                script.value = 9;
                throw std::runtime_error("handler broke");
            });
        });
        button->click();
        QVERIFY(!view.rebuildPending());
        // Gives a rebuild queued by mistake the chance to run before the screen is checked. The
        // handler's change to script.value stays at 9; it just isn't shown.
        QCoreApplication::processEvents();
        QCOMPARE(shownValue(view), QStringLiteral("0"));
        QVERIFY(view.failureMessage().contains(QStringLiteral("handler broke")));
        // An int is not a std::exception and carries no text, so the view falls back to a general
        // message, and runAction returns false.
        QVERIFY(!view.scripted()->runAction([] { throw 42; }));
        QVERIFY(view.failureMessage().contains(QStringLiteral("unknown error")));
    }

    void aFailedStepIsShownWhenItEnds()
    {
        Script script;
        ScriptedView view(script);
        view.ensureBuilt();
        QSignalSpy failed(&view, &SampleView::failed);
        view.scripted()->runTask(failLater());
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("disk full"));
        QCOMPARE(shownValue(view), QStringLiteral("0"));
    }

    void aStepEndingAfterTheViewIsGoneReportsToNoOne()
    {
        Script script;
        auto *view = new ScriptedView(script);
        view->ensureBuilt();
        view->scripted()->runTask(failLater());
        delete view;
        // The step sleeps for 1 ms, so 20 ms gives it time to end and throw with its view already
        // deleted.
        QTest::qWait(20);
        QCOMPARE(script.calls.count(QStringLiteral("dispose")), 1);
    }

    void disposeRunsOnceAndStopsFurtherBuilds()
    {
        Script script;
        auto view = std::make_unique<ScriptedView>(script);
        view->ensureBuilt();
        // The plain pointer stays usable after dispose(), because the state object lives on until
        // the view is reset.
        ScriptedState *state = view->scripted();
        state->setState([&] { script.value = 3; });
        view->dispose();
        QVERIFY(!state->mounted());
        state->setState([&] { script.value = 4; });
        QTest::qWait(10);
        view->rebuild();
        view.reset();
        // No second build: the rebuild pending from the first setState is dropped, and the
        // explicit one is ignored. Destroying the view doesn't dispose a second time.
        QCOMPARE(script.calls, QStringList({"init", "build", "dispose"}));
        // After disposal setState doesn't even run its function, so the 4 is never written.
        QCOMPARE(script.value, 3);
    }
};

QTEST_MAIN(TestSampleView)
#include "test_sample_view.moc"
